// The combination lock's picture, read back from a render texture: where each part sits, the
// digits the wheels show, the drop of the lock's parts once it has opened, and the skip button
// with its charge bar.
#include "tests/minigames/LockTestSupport.h"

namespace {

using locktest::LockTest;
using locktest::Near;
using testsupport::PixelAt;

uint32_t At(const TTextureRef& t, const TIntPoint& p, int dy = 0) { return PixelAt(t, p.x, p.y + dy); }

TEST_F(LockTest, AClosedLockShowsEveryPartInItsPlace) {
    lock.Start("");
    lock.OnMouseDown(locktest::Up(1));
    lock.OnMouseDown(locktest::Down(3));
    time.Advance(250);  // the presses' animations are over
    const TTextureRef screen = Render();
    ASSERT_TRUE(screen);
    EXPECT_PRED2(Near, PixelAt(screen, 2, 2), locktest::kBack) << "the back from the top-left corner";
    EXPECT_PRED2(Near, PixelAt(screen, 98, 98), locktest::kBack);
    EXPECT_EQ(PixelAt(screen, 101, 50), 0u);
    EXPECT_PRED2(Near, At(screen, locktest::kBodySpot), locktest::kBody);
    EXPECT_PRED2(Near, At(screen, locktest::kKnobCentre), locktest::kKnob);
    const int shown[] = {0, 1, 0, 9};
    for (int w = 0; w < TKAZ_MiniGameLock::kWheels; ++w) {
        EXPECT_PRED2(Near, At(screen, locktest::Up(w)), locktest::kUp) << w;
        EXPECT_PRED2(Near, At(screen, locktest::Down(w)), locktest::kDown) << w;
        EXPECT_PRED2(Near, At(screen, locktest::Wheel(w)), locktest::DigitColor(shown[w])) << "wheel " << w;
    }
    EXPECT_PRED2(Near, PixelAt(screen, 407, 83), locktest::kFrame) << "the title's frame";
}

TEST_F(LockTest, PressedButtonAndHoveredKnobShowTheirOtherFrames) {
    lock.Start("");
    lock.OnMouseDown(locktest::Up(2));
    lock.OnMouseMove(locktest::kKnobCentre);
    const TTextureRef screen = Render();
    EXPECT_PRED2(Near, At(screen, locktest::Up(2)), locktest::kPressed);
    EXPECT_PRED2(Near, At(screen, locktest::Up(1)), locktest::kUp);
    EXPECT_PRED2(Near, At(screen, locktest::kKnobCentre), locktest::kKnobHover);
}

// 0.2 s after the lock opened its parts drop by 78 pixels; they stay there while the ended lock
// fades out. The back, the skip button and the frame do not move.
TEST_F(LockTest, TheOpenedLockDropsItsPartsAfterAFifthOfASecond) {
    lock.Start("");
    DialCombination();
    time.Advance(250);
    lock.OnMouseDown(locktest::kKnobCentre);
    const int drop = TKAZ_MiniGameLock::kDropPixels;
    ASSERT_EQ(drop, 78);

    struct {
        float after;  // seconds since the lock opened
        int dy;
    } steps[] = {{0.0f, 0}, {0.18f, 0}, {0.25f, drop}, {1.0f, drop}, {2.0f, drop}};
    float elapsed = 0.0f;
    for (const auto& s : steps) {
        lock.Update(s.after - elapsed);
        elapsed = s.after;
        const TTextureRef screen = Render(1.0f);
        SCOPED_TRACE(testing::Message() << s.after << " s after opening");
        EXPECT_PRED2(Near, At(screen, locktest::kBodySpot, s.dy), locktest::kBody);
        EXPECT_PRED2(Near, At(screen, locktest::kKnobCentre, s.dy), locktest::kKnob);
        for (int w = 0; w < TKAZ_MiniGameLock::kWheels; ++w) {
            EXPECT_PRED2(Near, At(screen, locktest::Up(w), s.dy), locktest::kUp);
            EXPECT_PRED2(Near, At(screen, locktest::Wheel(w), s.dy),
                         locktest::DigitColor(TKAZ_MiniGameLock::kCombination[w]));
        }
        EXPECT_PRED2(Near, PixelAt(screen, 2, 2), locktest::kBack);
        EXPECT_PRED2(Near, PixelAt(screen, 407, 83), locktest::kFrame);
        EXPECT_PRED2(Near, At(screen, TIntPoint(406 - 90, 676)), locktest::kSkipBar);
    }
    EXPECT_FALSE(lock.active) << "2 s after opening";
}

// While locked, the charge bar lies over the normal image from its right edge, as wide as the
// part of the 90 s still to run, at full opacity whatever the lock's alpha.
TEST_F(LockTest, TheSkipButtonsChargeBarShrinksTowardsItsRightEdge) {
    lock.Start("");
    // Either side of the label in the middle.
    const int left = 406 - 95, right = 406 + 95, y = 676;
    TTextureRef screen = Render();
    EXPECT_PRED2(Near, PixelAt(screen, left, y), locktest::kSkipBar) << "the whole bar at first";
    EXPECT_PRED2(Near, PixelAt(screen, right, y), locktest::kSkipBar);

    for (int i = 0; i < 45; ++i) lock.Update(1.0f);  // half charged
    screen = Render();
    EXPECT_PRED2(Near, PixelAt(screen, left, y), locktest::kSkip);
    EXPECT_PRED2(Near, PixelAt(screen, 406 - 45, y), locktest::kSkip);
    EXPECT_PRED2(Near, PixelAt(screen, 406 + 45, y), locktest::kSkipBar) << "the right half";
    EXPECT_PRED2(Near, PixelAt(screen, right, y), locktest::kSkipBar);
    screen = Render(0.5f);
    EXPECT_NEAR(static_cast<int>(PixelAt(screen, 406 - 45, y) >> 24), 128, 3) << "the button at the lock's alpha";
    EXPECT_GE(static_cast<int>(PixelAt(screen, 406 + 45, y) >> 24), 252) << "the bar opaque";

    for (int i = 0; i < 45; ++i) lock.Update(1.0f);
    ASSERT_TRUE(lock.skipButton.button.enabled);
    screen = Render();
    EXPECT_PRED2(Near, PixelAt(screen, right, y), locktest::kSkip) << "no bar once charged";
    lock.OnMouseMove(locktest::kSkipCentre);
    screen = Render();
    EXPECT_PRED2(Near, PixelAt(screen, left, y), locktest::kSkipHover);
    EXPECT_PRED2(Near, PixelAt(screen, right, y), locktest::kSkipHover);
}

TEST_F(LockTest, ThePartsAreDrawnAtTheLocksAlpha) {
    lock.Start("");
    const TTextureRef screen = Render(0.5f);
    for (const TIntPoint& p : {TIntPoint(2, 2), locktest::kBodySpot, locktest::kKnobCentre, locktest::Up(0),
                               locktest::Wheel(0), TIntPoint(407, 83)})
        EXPECT_NEAR(static_cast<int>(At(screen, p) >> 24), 128, 3) << p.x << "," << p.y;
}

}  // namespace

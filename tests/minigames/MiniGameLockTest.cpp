// The combination lock played by presses: the wheels and their wrap-around, the knob refusing
// other digits and opening on the combination, the 2 s after opening in which presses do
// nothing, the skip button's 90 s, the pointer, releasing twice and starting afresh, and the
// lock in the registry under its name.
#include <boost/make_shared.hpp>

#include "frame/GameMain.h"
#include "minigames/MiniGameManager.h"
#include "tests/minigames/LockTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using locktest::Down;
using locktest::LockTest;
using locktest::Up;
using V = std::vector<int>;

// Sounds() hands over what was played since the last call and empties the list; otherwise the
// second press of a case would be compared with two clicks. Several tests call it only to drop the
// sounds of their own setup.
const std::vector<std::string> kOneClick = {locktest::kClick};
const V kCombination(TKAZ_MiniGameLock::kCombination, TKAZ_MiniGameLock::kCombination + TKAZ_MiniGameLock::kWheels);

// ------------------------------------------------------------------ wheels

struct SWheelCase {
    // Names the test through NamedBy, which reads it by member pointer, so no two cases may share
    // a text.
    const char* what;
    std::vector<TIntPoint> presses;
    V digits;
};

class LockWheels : public LockTest, public ::testing::WithParamInterface<SWheelCase> {};

// A press that turns a wheel still returns false, so the click and the digits are the only
// evidence that it landed. The sounds are checked inside the loop to tie one click to each press;
// the digits are compared once at the end.
TEST_P(LockWheels, EachButtonPressTurnsItsWheelByOneWithAClick) {
    const SWheelCase& c = GetParam();
    lock.Start("");
    for (const TIntPoint& p : c.presses) {
        EXPECT_FALSE(lock.OnMouseDown(p));
        EXPECT_EQ(Sounds(), kOneClick) << "one click per press";
    }
    EXPECT_EQ(Digits(), c.digits);
    EXPECT_FALSE(lock.IsOpened()) << "a wheel press never opens the lock";
}

// The digits are listed by wheel index and count from the zeros a start leaves. In the last case
// wheel 0 goes up to 1, wheel 1 goes down from 0 to 9, wheel 2 goes up twice to 2 and wheel 3 goes
// down to 9.
INSTANTIATE_TEST_SUITE_P(
    Presses, LockWheels,
    ::testing::Values(SWheelCase{"up turns its own wheel", {Up(1)}, {0, 1, 0, 0}},
                      SWheelCase{"down on 0 shows 9", {Down(0)}, {9, 0, 0, 0}},
                      SWheelCase{"up on 9 shows 0", {Down(3), Up(3)}, {0, 0, 0, 0}},
                      SWheelCase{"down twice from 0 shows 8", {Down(2), Down(2)}, {0, 0, 8, 0}},
                      SWheelCase{"ten ups come round to 0",
                                 std::vector<TIntPoint>(10, Up(2)),
                                 {0, 0, 0, 0}},
                      SWheelCase{"every wheel apart", {Up(0), Down(1), Up(2), Up(2), Down(3)}, {1, 9, 2, 9}}),
    testsupport::NamedBy<&SWheelCase::what>());

TEST_F(LockTest, APressedButtonPlaysItsAnimation) {
    lock.Start("");
    // The down buttons follow the four up buttons in the array, so wheel 1 has its up button at
    // index 1 and its down button at 1 + 4 = 5.
    ASSERT_TRUE(lock.buttons[5].sprite);
    lock.OnMouseDown(Down(1));
    EXPECT_TRUE(lock.buttons[5].sprite->IsPlaying());
    EXPECT_EQ(lock.buttons[5].sprite->GetCurrentFrame(), 1) << "pressed";
    EXPECT_FALSE(lock.buttons[1].sprite->IsPlaying()) << "the up button above it stays";
    // Only the clock moves here, with no lock.Update: the sprite returns to its rest frame by time
    // alone.
    time.Advance(250);
    EXPECT_EQ(lock.buttons[5].sprite->GetCurrentFrame(), 0) << "at rest again";
}

TEST_F(LockTest, PressesBesideTheButtonsTurnNothing) {
    lock.Start("");
    // The last point lies nine pixels to the side of an up button's centre, already off its
    // picture. The wheel's own digit takes no press either.
    for (const TIntPoint& p : {locktest::kNowhere, locktest::kBodySpot, locktest::Wheel(1),
                               TIntPoint(Up(0).x + 9, Up(0).y)})
        lock.OnMouseDown(p);
    EXPECT_EQ(Digits(), V({0, 0, 0, 0}));
    EXPECT_TRUE(Sounds().empty());
}

// ------------------------------------------------------------------ the knob

TEST_F(LockTest, TheKnobRefusesOtherDigitsAndChangesNothing) {
    lock.Start("");
    lock.OnMouseDown(Up(0));
    Sounds();
    // The second attempt shows that a refusal leaves the knob working and is heard again each
    // time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(lock.OnMouseDown(locktest::kKnobCentre));
        EXPECT_EQ(Sounds(), std::vector<std::string>({locktest::kError}));
    }
    EXPECT_EQ(Digits(), V({1, 0, 0, 0}));
    EXPECT_FALSE(lock.IsOpened());
    // Five seconds, well over the 2 s an opened lock lasts, so a refusal that had started the
    // closing timer would end the lock here.
    Run(0.5f, 10);
    EXPECT_TRUE(lock.active) << "the lock waits for the right digits";
    // The wheels still turn.
    lock.OnMouseDown(Down(0));
    EXPECT_EQ(Digits(), V({0, 0, 0, 0}));
}

TEST_F(LockTest, TheCombinationDialledByPressesOpensTheLockThroughTheKnob) {
    lock.Start("");
    DialCombination();
    ASSERT_EQ(Digits(), kCombination);
    EXPECT_TRUE(lock.ShowsCombination());
    EXPECT_FALSE(lock.IsOpened()) << "not before the knob is pressed";
    Sounds();
    // The hover puts the knob on frame 1 first. No move follows before the press, so the return to
    // frame 0 below comes from the opening itself.
    lock.OnMouseMove(locktest::kKnobCentre);
    EXPECT_EQ(lock.unlockAnim->GetCurrentFrame(), 1) << "hovered";
    lock.OnMouseDown(locktest::kKnobCentre);
    EXPECT_EQ(Sounds(), std::vector<std::string>({locktest::kOpen}));
    // The timer starts at 1 and loses half a unit per second, which gives the 2 s before the lock
    // ends.
    EXPECT_EQ(lock.closeTimer, 1.0f);
    EXPECT_EQ(lock.unlockAnim->GetCurrentFrame(), 0);
    EXPECT_TRUE(lock.active);
}

// The lock stays 2 s after it opened, taking no press, and then ends itself: cursor 0 and the
// HUD's modes back.
TEST_F(LockTest, AnOpenedLockIgnoresPressesForTwoSecondsAndThenEnds) {
    hud.SetMode(-1);
    lock.Start("");
    EXPECT_TRUE(hud.locked) << "the HUD keeps its task list during the game";
    EXPECT_FALSE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_FALSE(hud.buttons[kHudCameraButton].enabled);
    DialCombination();
    lock.OnMouseDown(locktest::kKnobCentre);
    Sounds();
    // A cursor other than 0, set once the lock is open. It must still be 5 after 1.9 s, so the 0
    // seen later can only come from the lock's end.
    cursors->SetCursor(5);

    Run(0.1f, 19);  // 1.9 s
    for (const TIntPoint& p : {Up(0), Down(3), locktest::kKnobCentre}) lock.OnMouseDown(p);
    EXPECT_EQ(Digits(), kCombination);
    EXPECT_TRUE(Sounds().empty()) << "no press is heard";
    // 19 steps of 0.1 s at half a unit per second take off 0.95 and leave 0.05. The tolerance
    // absorbs the rounding of repeated float subtraction.
    EXPECT_NEAR(lock.closeTimer, 0.05f, 1e-4);
    EXPECT_TRUE(lock.active);
    EXPECT_TRUE(hud.locked);
    EXPECT_EQ(cursors->currentCursor, 5);

    Run(0.1f, 1);  // 2.0 s
    EXPECT_FALSE(lock.active);
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_FALSE(hud.locked);
    EXPECT_TRUE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_TRUE(hud.buttons[kHudCameraButton].enabled);
    lock.OnMouseDown(Up(0));
    EXPECT_EQ(Digits(), kCombination) << "an ended lock takes no press either";
}

// ------------------------------------------------------------------ skip

TEST_F(LockTest, SkipDoesNothingForNinetySecondsThenOpensTheLockWithTheCombination) {
    lock.Start("");
    lock.OnMouseDown(Up(3));
    Sounds();
    // 89.9 s of 16 ms frames, with a press on the skip button now and then.
    for (int frame = 1; frame <= 5619; ++frame) {
        lock.Update(0.016f);
        // 625 frames of 0.016 s are 10 s, so the button is tried eight times, from 10 s to 80 s.
        // The whole loop covers 5619 x 0.016 = 89.904 s.
        if (frame % 625 == 0) {
            lock.OnMouseMove(locktest::kSkipCentre);
            lock.OnMouseDown(locktest::kSkipCentre);
        }
    }
    EXPECT_FALSE(lock.skipButton.button.enabled);
    // The last move left the pointer on the button, yet a button that is not enabled does not
    // light up.
    EXPECT_FALSE(lock.skipButton.button.hovered);
    EXPECT_FALSE(lock.IsOpened());
    EXPECT_EQ(Digits(), V({0, 0, 0, 1}));
    EXPECT_TRUE(Sounds().empty());

    // 5626 frames in all make 90.016 s, just past the limit.
    Run(0.016f, 7);  // past 90 s
    ASSERT_TRUE(lock.skipButton.button.enabled);
    lock.OnMouseMove(locktest::kSkipCentre);
    EXPECT_TRUE(lock.skipButton.button.hovered);
    lock.OnMouseMove(locktest::kNowhere);
    EXPECT_FALSE(lock.skipButton.button.hovered);
    // The pointer was last moved elsewhere, so the press goes by its own position and needs no
    // hover. It replaces the digits 0001 and then opens the lock with the same sound and timer as
    // the knob.
    lock.OnMouseDown(locktest::kSkipCentre);
    EXPECT_EQ(Digits(), kCombination) << "the wheels show the combination";
    EXPECT_EQ(Sounds(), std::vector<std::string>({locktest::kOpen}));
    EXPECT_EQ(lock.closeTimer, 1.0f);
    Run(0.25f, 8);
    EXPECT_FALSE(lock.active);
}

// ------------------------------------------------------------------ the pointer

TEST_F(LockTest, MovesShowTheDefaultCursorAndLightTheKnobUnderThePointer) {
    lock.Start("");
    cursors->SetCursor(2);
    EXPECT_FALSE(lock.OnMouseMove(locktest::kKnobCentre));
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_EQ(lock.unlockAnim->GetCurrentFrame(), 1);
    // The picture reaches 10 pixels to each side of its centre at (280, 530): 11 pixels away is
    // outside, 9 is inside.
    lock.OnMouseMove(TIntPoint(280 + 11, 530));  // just beside its 20 x 20 picture
    EXPECT_EQ(lock.unlockAnim->GetCurrentFrame(), 0);
    lock.OnMouseMove(TIntPoint(280, 530 + 9));
    EXPECT_EQ(lock.unlockAnim->GetCurrentFrame(), 1);
}

// ------------------------------------------------------------------ life

TEST_F(LockTest, ReleaseIsSafeTwiceAndBeforeAnyStart) {
    // Without a start this lock has no sprites or texts to work on, and every call below has to
    // cope with that.
    TKAZ_MiniGameLock fresh;
    fresh.Release();
    fresh.Release();
    fresh.Draw(1.0f);
    fresh.Update(0.1f);
    EXPECT_FALSE(fresh.OnMouseDown(locktest::kKnobCentre));
    EXPECT_FALSE(fresh.OnMouseMove(locktest::kKnobCentre));

    lock.Start("");
    // A second reference keeps the sprite alive after Release drops the lock's own, so the test
    // can still ask whether it was stopped.
    TAnimatedSpriteRef button = lock.buttons[0].sprite;
    lock.OnMouseDown(Up(0));
    ASSERT_TRUE(button->IsPlaying());
    lock.Release();
    EXPECT_FALSE(button->IsPlaying()) << "stopped";
    for (const SMiniGameButton& b : lock.buttons) EXPECT_FALSE(b.sprite);
    EXPECT_FALSE(lock.unlockAnim);
    EXPECT_FALSE(lock.skipText);
    EXPECT_FALSE(lock.titleText);
    EXPECT_TRUE(lock.backTexture && lock.bodyTexture && lock.frameTexture && lock.digitAnim)
        << "the pictures stay until the next start";
    lock.Release();
    lock.Draw(1.0f);
    lock.OnMouseDown(Up(0));
    lock.OnMouseMove(locktest::kKnobCentre);
}

TEST_F(LockTest, EveryStartIsAFreshLock) {
    lock.Start("");
    // 91 s charge the skip button, and the 2.5 s after its press outlast the closing. The first
    // game thus leaves the combination on the wheels and the button enabled, and the next start
    // must undo both.
    Run(1.0f, 91);
    lock.OnMouseDown(locktest::kSkipCentre);
    Run(0.5f, 5);
    ASSERT_FALSE(lock.active);

    lock.Start("Lock=1");
    EXPECT_TRUE(lock.active);
    EXPECT_EQ(Digits(), V({0, 0, 0, 0}));
    EXPECT_EQ(lock.closeTimer, 0.0f);
    EXPECT_FALSE(lock.skipButton.button.enabled) << "90 s again";
    EXPECT_EQ(lock.skipButton.lockLeft, 90.0f);
    EXPECT_TRUE(hud.locked);
    lock.OnMouseDown(Up(2));
    EXPECT_EQ(Digits(), V({0, 0, 1, 0})) << "it takes presses again";
}

// Start-up registers the lock as "Lock"; the registry starts it, passes it the pointer and
// fades it out once it has ended.
TEST_F(LockTest, TheRegistryRunsTheLockUnderItsName) {
    TQEMiniGameManager registry;
    RegisterMiniGames(registry);
    // Stays -1 when no game has the name, and the assertion below then stops the test before the
    // index is used.
    int index = -1;
    for (int i = 0; i < registry.GetGameCount(); ++i)
        if (registry.GameAt(i)->name == "Lock") index = i;
    ASSERT_GE(index, 0);
    TKAZ_MiniGameLock* game = dynamic_cast<TKAZ_MiniGameLock*>(registry.GameAt(index));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(TQEMiniGameManager::IsSmallGame("Lock"));

    registry.Start("Lock", false);
    EXPECT_TRUE(game->active);
    registry.OnMouseDown(Down(0));
    EXPECT_EQ(game->digits[0], 9);
    // The fade gains two units per second: 0.001 + 1.0 is capped at 1.
    registry.Update(0.5f);
    EXPECT_EQ(registry.fade, 1.0f);
    for (int i = 0; i < 91; ++i) registry.Update(1.0f);
    registry.OnMouseDown(locktest::kSkipCentre);
    // Four halves make the 2 s after opening. The lock ends in the fourth update, in which the
    // fade still counts as rising and stays at 1, so the name is still reported although no game
    // is current.
    for (int i = 0; i < 4; ++i) registry.Update(0.5f);
    EXPECT_FALSE(game->active);
    EXPECT_EQ(registry.current, -1);
    EXPECT_EQ(registry.GetCurrentName(), "Lock") << "fading out";
    registry.Update(0.5f);
    EXPECT_EQ(registry.fade, 0.0f);
    registry.Reset();
    EXPECT_FALSE(game->unlockAnim) << "released with the level";
}

}  // namespace

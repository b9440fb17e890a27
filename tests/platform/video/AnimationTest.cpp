/*
 * Checks animations read from XML and the sprite that plays them. The fixture writes a small sheet
 * and its description, loads them as a TAnimatedTexture and gives that to a sprite. Playback is
 * driven by a clock that the tests set by hand: they move it and ask which frame is shown, so each
 * expected frame follows from the step lengths. Later tests cover setting frames by hand, child
 * sprites, drawing and hit tests.
 */
#include "platform/core/Time.h"
#include "platform/video/TAnimatedSprite.h"
#include "tests/platform/video/VideoTestUtil.h"

using namespace videotest;

namespace {
// The frames element gives frames 0 to 2, side by side, and the single frame element adds frame 3:
// the same red square as frame 0, but held by its centre. DoAnim shows 0, 1, 2 for 100 ms each and
// ends after 300 ms. "act" shows frame 1 for 50 ms and frame 2 for 150 ms, and repeats every 200
// ms.
const char* kAnim = R"(<animation image="sheet.png">
  <frames width="10" height="10" count="3" originX="0" originY="0"/>
  <frame x="0" y="0" width="10" height="10" originX="5" originY="5"/>
  <sequence name="DoAnim" frames="0-2" ms="100"/>
  <sequence name="act" loop="1">
    <step frame="1" ms="50"/>
    <step frame="2" ms="150"/>
  </sequence>
</animation>)";
}  // namespace

class AnimationTest : public VideoTest {
protected:
    void SetUp() override {
        // The base comes first, because the files below are written with what it provides.
        VideoTest::SetUp();
        // Frames: red, green, blue with a transparent left half.
        WritePicture("anims/sheet.png", 30, 10, [](int x, int) {
            if (x < 10) return kRed;
            if (x < 20) return kGreen;
            return x < 25 ? 0u : kBlue;
        });
        // Both the picture and the description must exist before Get is called for them.
        dir.Write("anims/walk.xml", kAnim);
        anim = TAnimatedTexture::Get("anims/walk");  // ".xml" added
        ASSERT_TRUE(anim);
        TAnimatedSprite::CreateShared(sprite, 0);
        sprite->SetTexture(anim);
    }
    // Starts at 1000, so the times in the tables below are absolute: 1100 is 100 ms after a Play
    // at the start of a test.
    TManualTime time{1000};
    TAnimatedTextureRef anim;
    TAnimatedSpriteRef sprite;
};

TEST_F(AnimationTest, FileGivesFramesAndSequences) {
    // With and without the extension the same object comes back, not a second copy.
    EXPECT_EQ(TAnimatedTexture::Get("anims/walk.xml"), anim);
    ASSERT_EQ(anim->GetFrameCount(), 4);
    EXPECT_EQ(anim->GetFrame(2)->source, TIntRect(20, 0, 30, 10));
    // The origin (5, 5) becomes the zero point, so a 10 x 10 frame reaches from -5 to 5 on both
    // axes.
    EXPECT_EQ(anim->GetFrame(3)->FrameRect(), TIntRect(-5, -5, 5, 5));
    const TAnimSequence* act = anim->FindSequence("act");
    ASSERT_TRUE(act);
    EXPECT_TRUE(act->loop);
    ASSERT_EQ(act->steps.size(), 2u);
    EXPECT_EQ(act->steps[1].frame, 2);
    EXPECT_EQ(act->steps[1].durationMs, 150u);
    EXPECT_FALSE(anim->FindSequence("DoAnim")->loop);
    EXPECT_EQ(sprite->GetFrameCount(), 4);
    EXPECT_EQ(sprite->GetImage(), sprite->GetTexture());
}

TEST_F(AnimationTest, MissingIsQuietBrokenIsLogged) {
    testsupport::LogCapture log;
    EXPECT_FALSE(TAnimatedTexture::Get("anims/none"));
    EXPECT_FALSE(TAnimatedTexture::Get("items/key.png"));
    EXPECT_FALSE(TAnimatedTexture::Get(""));
    // Checked before the broken files are written: asking for something that is not there, or is
    // not an animation, is a normal question and logs nothing.
    EXPECT_TRUE(log.Lines().empty());
    dir.Write("anims/bad.xml", "<animation image=");
    EXPECT_FALSE(TAnimatedTexture::Get("anims/bad.xml"));
    EXPECT_EQ(log.Count("anims/bad.xml"), 1);
    // No count is given, so it comes from the sheet: 30 / 10 = 3 frames. Frame 7 does not exist,
    // so the sequence keeps only its step for frame 0.
    dir.Write("anims/wrong.xml", "<animation image=\"sheet.png\"><frames width=\"10\" height=\"10\"/>"
                                 "<sequence name=\"x\" frames=\"0,7\"/></animation>");
    const TAnimatedTextureRef wrong = TAnimatedTexture::Get("anims/wrong");
    ASSERT_TRUE(wrong);  // the good part stays
    EXPECT_EQ(wrong->GetFrameCount(), 3);
    EXPECT_EQ(wrong->FindSequence("x")->steps.size(), 1u);
    EXPECT_EQ(log.Count("anims/wrong"), 1);
}

TEST_F(AnimationTest, HugeFrameCountsAreCutNotAllocated) {
    testsupport::LogCapture log;
    dir.Write("anims/huge.xml", "<animation image=\"sheet.png\"><frames width=\"10\" height=\"10\" count=\"2000000000\"/>"
                                "<sequence name=\"x\" frames=\"0-2000000000\"/><sequence name=\"y\" frames=\"0-2\"/></animation>");
    const TAnimatedTextureRef huge = TAnimatedTexture::Get("anims/huge");
    ASSERT_TRUE(huge);
    // The count is cut to a limit, while the frame list of "x" is refused as a whole. Each must be
    // logged, and the sound sequence "y" still loads.
    EXPECT_EQ(huge->GetFrameCount(), 10000);
    EXPECT_FALSE(huge->FindSequence("x")) << "a frame list beyond any real animation is refused";
    ASSERT_TRUE(huge->FindSequence("y"));
    EXPECT_GE(log.Count("anims/huge"), 2);
}

TEST_F(AnimationTest, OnceStopsOnItsLastFrame) {
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_FALSE(sprite->Play("nothing"));
    EXPECT_FALSE(sprite->IsPlaying());
    ASSERT_TRUE(sprite->Play("DoAnim"));
    // A step ends exactly when its time is up: at 1099 frame 0 is shown, at 1100 frame 1. At 1300
    // the 300 ms are over, so playing ends but the last frame stays.
    const struct { uint32_t at; int frame; bool playing; } steps[] = {
        {1000, 0, true}, {1099, 0, true}, {1100, 1, true}, {1250, 2, true}, {1299, 2, true},
        {1300, 2, false}, {5000, 2, false}};
    for (const auto& s : steps) {
        time.Set(s.at);
        EXPECT_EQ(sprite->GetCurrentFrame(), s.frame) << s.at;
        EXPECT_EQ(sprite->IsPlaying(), s.playing) << s.at;
    }
    // Play restarts; an unknown name changes nothing.
    ASSERT_TRUE(sprite->Play("DoAnim"));
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    EXPECT_FALSE(sprite->Play("other"));
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetSequenceName(), TSharedString("DoAnim"));
}

TEST_F(AnimationTest, LoopsPausesAndStops) {
    ASSERT_TRUE(sprite->Play("act"));
    // The last entry jumps over 5000 rounds at once and lands 60 ms into the next, past the 50 ms
    // of frame 1. The frame must come from the time elapsed, not from how often the sprite was
    // asked.
    const struct { uint32_t at; int frame; } steps[] = {
        {1000, 1}, {1049, 1}, {1050, 2}, {1199, 2}, {1200, 1}, {1250, 2}, {1000 + 200 * 5000 + 60, 2}};
    for (const auto& s : steps) {
        time.Set(s.at);
        EXPECT_EQ(sprite->GetCurrentFrame(), s.frame) << s.at;
    }
    EXPECT_TRUE(sprite->IsPlaying());

    ASSERT_TRUE(sprite->Play("act"));  // frame 1 for 50 ms
    // Paused at 0 ms into the step. The second that passes is not counted, so after the resume
    // frame 1 still has its full 50 ms: 49 keep it and one more ends it.
    sprite->Pause(true);
    time.Advance(1000);
    // A paused sequence still counts as playing; IsPaused tells the two apart.
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_TRUE(sprite->IsPaused());
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    sprite->Pause(false);
    time.Advance(49);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    time.Advance(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);

    sprite->StopAnimation();
    time.Advance(1000);
    EXPECT_FALSE(sprite->IsPlaying());
    // Stopping keeps the frame that was on view and does not go back to the first.
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    sprite->Die();
    // A second call must do no harm.
    sprite->Die();
}

TEST_F(AnimationTest, CyclesPlayedCountsRoundsLoopOrNot) {
    EXPECT_EQ(sprite->GetCyclesPlayed(), 0);
    ASSERT_TRUE(sprite->Play("act"));  // 200 ms a round
    // A round counts once it is complete: 1199 is still 0 and 1200 is 1. Jumping ahead counts the
    // rounds that were skipped, 5000 of them in the last entry.
    const struct { uint32_t at; int cycles; } loop[] = {
        {1000, 0}, {1199, 0}, {1200, 1}, {1399, 1}, {1400, 2}, {1000 + 200 * 5000 + 60, 5000}};
    for (const auto& c : loop) {
        time.Set(c.at);
        EXPECT_EQ(sprite->GetCyclesPlayed(), c.cycles) << c.at;
    }
    ASSERT_TRUE(sprite->Play("DoAnim"));  // 300 ms, once; Play starts the count again
    EXPECT_EQ(sprite->GetCyclesPlayed(), 0);
    time.Advance(299);
    EXPECT_EQ(sprite->GetCyclesPlayed(), 0);
    time.Advance(1);
    EXPECT_EQ(sprite->GetCyclesPlayed(), 1);
    time.Advance(5000);
    EXPECT_EQ(sprite->GetCyclesPlayed(), 1) << "a sequence that ended counts once";
}

TEST_F(AnimationTest, SetCurrentFrameClampsAndChildrenCount) {
    // The four frames are 0 to 3, and numbers outside are moved to the nearer end.
    sprite->SetCurrentFrame(-5);
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    sprite->SetCurrentFrame(99);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
    sprite->SetCurrentFrame(2);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    EXPECT_FALSE(sprite->IsPlaying());

    TAnimatedSpriteRef bare;
    TAnimatedSprite::CreateShared(bare, 0);
    EXPECT_FALSE(bare->Play("DoAnim"));
    EXPECT_FALSE(bare->IsPlaying());
    bare->SetCurrentFrame(3);
    // Without a texture there are no frames, so the number stays 0 whatever is set.
    EXPECT_EQ(bare->GetCurrentFrame(), 0);
    bare->Die();

    // A playing child makes the parent "playing" unless depth is 0; Pause and Die reach it.
    TAnimatedSpriteRef child;
    TAnimatedSprite::CreateShared(child, 0);
    child->SetTexture(anim);
    // The parent has already been through Die and is used again, so Die must not make a sprite
    // unusable.
    bare->AttachChild(child);
    child->Play("act");
    // A depth of -1 includes the children, while 0 asks only about the sprite itself, which has
    // nothing to play.
    EXPECT_TRUE(bare->IsPlaying(-1));
    EXPECT_FALSE(bare->IsPlaying(0));
    bare->Pause(true, -1);
    EXPECT_TRUE(child->IsPaused());
    bare->Pause(false, -1);
    bare->Die();
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(AnimationTest, APlayingSequenceGoesOnFromTheFrameSet) {
    ASSERT_TRUE(sprite->Play("DoAnim"));  // frames 0, 1, 2, 100 ms each
    time.Advance(30);
    // The sequence moves to the step that shows frame 1 and starts its 100 ms now, at 30. Frame 2
    // is therefore due at 130 and the end at 230, not at 200 and 300.
    sprite->SetCurrentFrame(1);
    time.Advance(99);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1) << "the step's full time from when it was set";
    time.Advance(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2) << "on to the next step, not back to the first";
    time.Advance(100);
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);

    // Paused, the step starts its time at the resume; a frame no step shows changes no step.
    ASSERT_TRUE(sprite->Play("DoAnim"));
    sprite->Pause(true);
    time.Advance(500);
    // The 500 ms before this were spent paused and do not count. The step of frame 1 then has its
    // full 100 ms from the resume.
    sprite->SetCurrentFrame(1);
    sprite->Pause(false);
    time.Advance(99);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    time.Advance(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    ASSERT_TRUE(sprite->Play("act"));  // frames 1 and 2
    // No step of "act" shows frame 3, so it is only on view until the running step ends. That step
    // began at Play and still ends after 50 ms.
    sprite->SetCurrentFrame(3);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
    time.Advance(50);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2) << "the sequence went on from its own step";
}

TEST_F(AnimationTest, FramesDrawAtTheirRegistrationPointAndHitByPixel) {
    sprite->SetCurrentFrame(2);  // blue, left half transparent, registration at its top-left
    TIntRect source, frame;
    ASSERT_TRUE(sprite->GetCurrentFrameRects(source, frame));
    EXPECT_EQ(source, TIntRect(20, 0, 30, 10));
    EXPECT_EQ(frame, TIntRect(0, 0, 10, 10));
    const TDrawSpec at(TVec2(100, 100));
    // The frame covers 100 to 109. Point 102 falls on column 2, in the transparent left half, and
    // misses; 107 falls on column 7, which is blue, and hits; 110 is just outside.
    EXPECT_FALSE(sprite->TestHit(TIntPoint(102, 105), at, 1));
    EXPECT_TRUE(sprite->TestHit(TIntPoint(107, 105), at, 1));
    EXPECT_FALSE(sprite->TestHit(TIntPoint(110, 105), at, 1));
    // With -1 the transparent pixel counts too, so only the rectangle decides.
    EXPECT_TRUE(sprite->TestHit(TIntPoint(102, 105), at, -1));
    sprite->SetCurrentFrame(0);
    EXPECT_TRUE(sprite->TestHit(TIntPoint(102, 105), at, 1));
    EXPECT_FALSE(sprite->TestHit(TIntPoint(99, 105), at, 1));

    // The frame's pixels copied into a render texture (the hit test of animated pictures).
    TTextureRef copy = TTexture::CreateRenderTexture(10, 10, true);
    ASSERT_TRUE(anim->CopyFrameTo(2, copy));
    // The top byte is the alpha. Column 2 must stay fully transparent in the copy, so the hit test
    // gives the same answer there.
    EXPECT_EQ(PixelAt(copy, 2, 2) >> 24, 0u);
    EXPECT_TRUE(Near(PixelAt(copy, 7, 2), kBlue));

    // Drawn: frame 1 (green) with its top-left at (4, 4); frame 3 (red) centred at (16, 16).
    TTextureRef t = RenderInto(24, 24, kBlack, [&] {
        sprite->SetCurrentFrame(1);
        sprite->Draw(TDrawSpec(TVec2(4, 4)));
        sprite->SetCurrentFrame(3);
        sprite->Draw(TDrawSpec(TVec2(16, 16)));
    });
    EXPECT_TRUE(Near(PixelAt(t, 4, 4), kGreen));
    EXPECT_TRUE(Near(PixelAt(t, 13, 10), kGreen));
    EXPECT_TRUE(Near(PixelAt(t, 3, 3), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 11, 11), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 20, 20), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 21, 21), kBlack));
}

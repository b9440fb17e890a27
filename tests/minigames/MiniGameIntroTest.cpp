// The introduction on a driven engine timer: its captions at 10, 20 and 30 s (strictly after,
// from its own start, across the timer's wrap), clicks that move them on at once and later
// thresholds that only act when the step still matches, the room's sound at its end, and the
// layers that fade in over half a second while the prompt shows at once.
#include "minigames/MiniGameIntro.h"
#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

using scenetest::SceneWorld;

// One thing happening at `ms` after the start: an update or a click, and the caption step and
// active flag that must hold afterwards.
struct SMoment {
    uint32_t ms;
    bool click;
    int step;
    bool active;
};
struct SIntroCase {
    const char* what;
    std::vector<SMoment> moments;
};

class IntroTimeline : public SceneWorld, public ::testing::WithParamInterface<SIntroCase> {};

TEST_P(IntroTimeline, CaptionsMoveOnAtTheirTimesOrAtClicks) {
    for (uint32_t start : scenetest::kStartTimes) {
        TKAZ_MiniGameIntro intro;
        At(start, 0);
        intro.Start("");
        ASSERT_EQ(intro.captionStep, 0);
        for (const SMoment& m : GetParam().moments) {
            At(start, m.ms);
            if (m.click)
                EXPECT_FALSE(intro.OnMouseDown(TIntPoint(500, 400)));
            else
                intro.Update(0.016f);
            EXPECT_EQ(intro.captionStep, m.step) << "at " << m.ms << " ms, start " << start;
            EXPECT_EQ(intro.active, m.active) << "at " << m.ms << " ms, start " << start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, IntroTimeline,
    ::testing::Values(
        SIntroCase{"without clicks at 10 s, 20 s and just after 30 s",
                   {{10000, false, 0, true}, {10001, false, 1, true}, {20000, false, 1, true},
                    {20001, false, 2, true}, {30000, false, 2, true}, {30001, false, 3, false}}},
        SIntroCase{"three quick clicks end it",
                   {{100, true, 1, true}, {200, true, 2, true}, {300, true, 3, false}}},
        SIntroCase{"a click at 15 s, then the end after 30 s",
                   {{10001, false, 1, true}, {15000, true, 2, true}, {20001, false, 2, true},
                    {30000, false, 2, true}, {30001, false, 3, false}}},
        SIntroCase{"a click at 5 s, then the third caption after 20 s",
                   {{5000, true, 1, true}, {10001, false, 1, true}, {20000, false, 1, true},
                    {20001, false, 2, true}}}),
    testsupport::NamedBy<&SIntroCase::what>());

TEST_F(SceneWorld, TheIntroductionHandsOverToTheRoomsSoundAtItsEnd) {
    LoadRooms();
    gSoundChannels.StopAll();
    TKAZ_MiniGameIntro* intro = Scene<TKAZ_MiniGameIntro>("Intro");
    ASSERT_NE(intro, nullptr);
    Registry().Start("Intro", false);
    EXPECT_TRUE(AmbiencePlays("assets/audio/snd_tracks/track7.ogg")) << "the rain";
    EXPECT_FALSE(MusicPlays("assets/audio/bg/level1.ogg"));
    Registry().OnMouseDown(TIntPoint(1, 1));
    Registry().OnMouseDown(TIntPoint(1, 1));
    EXPECT_FALSE(MusicPlays("assets/audio/bg/level1.ogg")) << "not before the end";
    Registry().OnMouseDown(TIntPoint(1, 1));
    EXPECT_FALSE(intro->active);
    EXPECT_TRUE(MusicPlays("assets/audio/bg/level1.ogg")) << "the room's own";
    EXPECT_TRUE(AmbiencePlays("assets/audio/snd_tracks/wind.ogg"));

    // Without a room the end still comes.
    gSoundChannels.StopAll();
    rooms.UnloadRooms();
    intro->Start("");
    for (int i = 0; i < 3; ++i) intro->OnMouseDown(TIntPoint(1, 1));
    EXPECT_FALSE(intro->active);
    EXPECT_FALSE(MusicPlays("assets/audio/bg/level1.ogg"));
}

TEST_F(SceneWorld, TheIntroductionsLayersFadeInOverHalfASecondAndDrift) {
    data.Write("assets/locations/minigames/intro/back.png", testpng::Solid(1024, 688, 0xFF0000FFu));
    data.Write("assets/interface/black.png", testpng::Solid(16, 16, 0xFF000000u));
    TKAZ_MiniGameIntro intro;
    const uint32_t start = 5000;
    At(start, 0);
    intro.Start("");
    ASSERT_TRUE(intro.background && intro.blackPicture);
    auto blue = [&]() { return testsupport::PixelAt(Render(intro), 100, 300) & 0xFF; };
    EXPECT_EQ(blue(), 0u) << "only the black cover at the start";
    At(start, 250);
    EXPECT_NEAR(static_cast<int>(blue()), 128, 4) << "half way";
    At(start, 501);
    EXPECT_EQ(blue(), 255u);
    // After 30 s layer 1 has drifted 54 pixels, layer 2 126 and layers 3 to 5 198.
    At(start, 30000);
    EXPECT_FLOAT_EQ(intro.Layer1X(), 530.0f - 54.0f);
    EXPECT_FLOAT_EQ(intro.Layer2X(), 570.0f - 126.0f);
    EXPECT_FLOAT_EQ(intro.Layer3X(), 240.0f - 198.0f);
}

TEST_F(SceneWorld, TheIntroductionsReleaseIsSafeTwiceAndBeforeAnyStart) {
    TKAZ_MiniGameIntro intro;
    intro.Release();
    intro.Draw(1.0f);
    intro.Start("");
    TAnimatedSpriteRef girl = intro.girl;
    ASSERT_TRUE(girl && intro.caption && intro.rain.sprite);
    intro.Release();
    EXPECT_FALSE(intro.girl || intro.caption || intro.rain.sprite || intro.clickPrompt || intro.background);
    EXPECT_FALSE(girl->IsPlaying());
    intro.Release();
    intro.Draw(1.0f);
    intro.Update(0.1f);
}

}  // namespace

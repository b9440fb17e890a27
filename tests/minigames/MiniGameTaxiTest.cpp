// The taxi ride: where its strips lie after a time (2 x speed pixels a second, repeating every
// 1024), drawn twice to close the gap; the strips standing on their bottom edges; captions
// moved on by clicks only, with no time-out; the room's sound at the third click.
#include "minigames/MiniGameTaxi.h"
#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

using scenetest::SceneWorld;

// One moment of a strip's scrolling: after `ms` milliseconds at `speed`, the strip has to stand at
// x = `offset`.
struct SScrollCase {
    const char* what;
    float speed;
    uint32_t ms;
    // Whole pixels, zero or negative: the strip moves left from 0 to -1023 and then starts again
    // at 0.
    int offset;
};

class TaxiScroll : public ::testing::TestWithParam<SScrollCase> {};

// The offset is the distance 2 x speed x seconds, wrapped at 1024, cut to whole pixels and
// negated. For speed 30 after 20 s that is 1200 pixels, 176 past one full strip, so -176. At speed
// 180, 2844 ms give 1023.84, cut to 1023, while 2845 ms give 1024.2, which wraps to 0.
TEST_P(TaxiScroll, StripsMoveLeftTwiceTheirSpeedAndRepeatEvery1024Pixels) {
    const SScrollCase& c = GetParam();
    EXPECT_EQ(TKAZ_MiniGameTaxi::ScrollOffset(c.speed, c.ms), c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, TaxiScroll,
    ::testing::Values(SScrollCase{"the road after one second", 180.0f, 1000, -360},
                      SScrollCase{"the foreground after one second", 200.0f, 1000, -400},
                      SScrollCase{"the far buildings after one second", 5.0f, 1000, -10},
                      SScrollCase{"the road just before its wrap", 180.0f, 2844, -1023},
                      SScrollCase{"the road wrapped after 2.845 s", 180.0f, 2845, 0},
                      SScrollCase{"the close buildings after 20 s", 30.0f, 20000, -176},
                      SScrollCase{"the background never moves", 0.0f, 999999, 0}),
    testsupport::NamedBy<&SScrollCase::what>());

const uint32_t kRoad = 0xFF404040u;
const uint32_t kMark = 0xFFFF0000u;

// The road strip with a red mark on its first four columns, drawn at its place after a time.
TEST_F(SceneWorld, TheRoadIsDrawnWhereItHasScrolledAndAgainToItsRight) {
    // The picture has to be there before Start, which sets up the layers. The mark depends on x
    // alone, so one row of pixels is enough to tell how far the strip has moved.
    data.Write("assets/locations/minigames/taxi/museumentrance/road.png",
               testpng::Encode(1024, 110, [](int x, int) { return x < 4 ? kMark : kRoad; }));
    // Repeated from several clock values, since the scrolling has to count from the ride's start
    // and not from the clock's zero.
    for (uint32_t start : scenetest::kStartTimes) {
        TKAZ_MiniGameTaxi taxi;
        At(start, 0);
        taxi.Start("");
        ASSERT_EQ(taxi.layers.size(), 5u);
        // The layer's y is the middle of the strip: 110 pixels high with its bottom at 673, it is
        // centred on 618 and reaches up to 563, so row 620 lies inside it.
        EXPECT_EQ(taxi.layers[3].y, 673 - 55) << "on its bottom edge";
        EXPECT_EQ(taxi.layers[0].y, 699) << "a missing picture counts 0 high";
        const int y = 620;
        TTextureRef shot = Render(taxi);
        EXPECT_EQ(testsupport::PixelAt(shot, 1, y), kMark) << "at rest";
        EXPECT_EQ(testsupport::PixelAt(shot, 1023, y), kRoad);
        At(start, 1000);  // 360 pixels to the left: the next copy's mark at 1024 - 360
        shot = Render(taxi);
        EXPECT_EQ(testsupport::PixelAt(shot, 1, y), kRoad);
        // Column 663 is the last one of the first copy, and 664 to 667 are the four marked columns
        // of the second.
        EXPECT_EQ(testsupport::PixelAt(shot, 663, y), kRoad);
        EXPECT_EQ(testsupport::PixelAt(shot, 664, y), kMark);
        EXPECT_EQ(testsupport::PixelAt(shot, 667, y), kMark);
        EXPECT_EQ(testsupport::PixelAt(shot, 1023, y), kRoad) << "no gap on the right";
    }
}

TEST_F(SceneWorld, TheTaxiRideEndsAtTheThirdClickOnlyAndHandsOverTheRoomsSound) {
    LoadRooms();
    gSoundChannels.StopAll();
    TKAZ_MiniGameTaxi* taxi = Scene<TKAZ_MiniGameTaxi>("Taxi");
    ASSERT_NE(taxi, nullptr);
    const uint32_t start = scenetest::kStartTimes[1];
    At(start, 0);
    Registry().Start("Taxi", false);
    EXPECT_TRUE(MusicPlays("audio/bg/minigame_taxi.ogg"));
    EXPECT_TRUE(AmbiencePlays("audio/snd_tracks/taxi.ogg"));
    // Each time is measured from the start, not from the previous step.
    for (uint32_t ms : {10001u, 30001u, 50001u, 120000u}) {
        At(start, ms);
        Registry().Update(0.016f);
        EXPECT_TRUE(taxi->active) << "no time-out at " << ms;
        EXPECT_EQ(taxi->captionStep, 0) << "the captions wait for clicks";
    }
    Registry().OnMouseDown(TIntPoint(1, 1));
    Registry().OnMouseDown(TIntPoint(1, 1));
    EXPECT_EQ(taxi->captionStep, 2);
    EXPECT_EQ(taxi->caption->GetText(), "T2");
    EXPECT_FALSE(MusicPlays("assets/audio/bg/level1.ogg")) << "the room waits";
    Registry().OnMouseDown(TIntPoint(1, 1));
    EXPECT_FALSE(taxi->active);
    EXPECT_TRUE(MusicPlays("assets/audio/bg/level1.ogg")) << "the room's own music";
    EXPECT_TRUE(AmbiencePlays("assets/audio/snd_tracks/wind.ogg"));
    // The third click ended the ride itself; after this update the registry has no current game,
    // though its fade is still running.
    Registry().Update(0.016f);
    EXPECT_EQ(Registry().current, -1);
    EXPECT_GT(Registry().fade, 0.0f) << "fading out";
}

TEST_F(SceneWorld, TheTaxisReleaseIsSafeTwiceAndBeforeAnyStart) {
    TKAZ_MiniGameTaxi taxi;
    taxi.Release();
    taxi.Draw(1.0f);
    taxi.Start("");
    // Without these being set first, the checks after Release would pass on a ride that had loaded
    // nothing.
    ASSERT_TRUE(taxi.wheel1 && taxi.caption && taxi.particles.sprite && taxi.clouds.sprite);
    taxi.Release();
    EXPECT_FALSE(taxi.wheel1 || taxi.wheel2 || taxi.reflections || taxi.caption || taxi.particles.sprite ||
                 taxi.clouds.sprite || taxi.clickPrompt);
    EXPECT_TRUE(taxi.layers.empty());
    taxi.Release();
    taxi.Draw(1.0f);
}

}  // namespace

// The closing picture and the three-hours caption: the picture's button (its whole rectangle,
// transparent corners too) quits through QuitGame, the hover, the time-out at the first update
// after 50 s; the caption ignores presses and enters "joysoffice" at once, one time, at the
// first update after 4 s (also across the timer's wrap).
#include "frame/AppCommands.h"
#include "minigames/MiniGameFinalDemo.h"
#include "minigames/MiniGameThreeHours.h"
#include "play/GameRoom.h"
#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using scenetest::SceneWorld;

int gQuits = 0;
void CountQuit() { ++gQuits; }

// A 100 x 40 button, opaque but for its four 10 x 10 corners.
std::string Button() {
    return testpng::Encode(100, 40, [](int x, int y) {
        const bool corner = (x < 10 || x >= 90) && (y < 10 || y >= 30);
        return corner ? 0x00000000u : 0xFFFFFFFFu;
    });
}

struct SPressCase {
    const char* what;
    TIntPoint point;
    bool quits;
};

class ClosingPictureButton : public SceneWorld, public ::testing::WithParamInterface<SPressCase> {};

TEST_P(ClosingPictureButton, APressInItsRectangleQuits) {
    data.Write("assets/locations/minigames/outro/images/buttom.png", Button());
    gQuits = 0;
    TKAZ_MiniGameFinalDemo demo(&CountQuit);
    demo.Start("");
    EXPECT_FALSE(demo.OnMouseMove(GetParam().point));
    EXPECT_EQ(demo.hovered, GetParam().quits);
    EXPECT_FALSE(demo.OnMouseDown(GetParam().point));
    EXPECT_EQ(gQuits, GetParam().quits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, ClosingPictureButton,
                         ::testing::Values(SPressCase{"its middle", TIntPoint(512, 559), true},
                                           SPressCase{"a transparent corner", TIntPoint(463, 540), true},
                                           SPressCase{"just left of it", TIntPoint(461, 559), false},
                                           SPressCase{"just below it", TIntPoint(512, 580), false},
                                           SPressCase{"far away", TIntPoint(100, 100), false}),
                         testsupport::NamedBy<&SPressCase::what>());

// Start-up's closing picture quits through QuitGame: the quit message is posted.
TEST_F(SceneWorld, TheRegisteredClosingPictureQuitsThroughQuitGame) {
    data.Write("assets/locations/minigames/outro/images/buttom.png", Button());
    Registry().Start("FinalDemo", true);
    ASSERT_EQ(Registry().GetCurrentName(), "FinalDemo");
    Registry().OnMouseDown(TIntPoint(100, 100));
    EXPECT_FALSE(manager->IsQuitRequested());
    Registry().OnMouseDown(TIntPoint(512, 559));
    EXPECT_TRUE(manager->IsQuitRequested());
}

TEST_F(SceneWorld, TheClosingPictureEndsItselfAtTheFirstUpdateAfter50Seconds) {
    for (uint32_t start : scenetest::kStartTimes) {
        TKAZ_MiniGameFinalDemo demo(&CountQuit);
        At(start, 0);
        demo.Start("");
        At(start, 50000);
        demo.Update(0.016f);
        EXPECT_TRUE(demo.active) << start;
        At(start, 50001);
        demo.Update(0.016f);
        EXPECT_FALSE(demo.active) << start;
    }
    // Without a button picture there is nothing to press, and the end still comes.
    TKAZ_MiniGameFinalDemo bare(&CountQuit);
    gQuits = 0;
    At(1000, 0);
    bare.Start("");
    bare.OnMouseDown(TIntPoint(512, 559));
    EXPECT_EQ(gQuits, 0);
    At(1000, 50001);
    bare.Update(0.016f);
    EXPECT_FALSE(bare.active);
    bare.Release();
    bare.Release();
}

TEST_F(SceneWorld, TheThreeHoursCaptionEntersJoysOfficeOnceAfterFourSeconds) {
    LoadRooms();
    TKAZ_MiniGameThreeHours* caption = Scene<TKAZ_MiniGameThreeHours>("ThreeHours");
    ASSERT_NE(caption, nullptr);
    for (uint32_t start : scenetest::kStartTimes) {
        rooms.SwitchRoomByName("street", true);
        const int changes = gGameContext.GetStat("SceneChanges").ToInt();
        At(start, 0);
        Registry().Start("ThreeHours", false);
        At(start, 2000);
        Registry().OnMouseDown(TIntPoint(500, 400));
        Registry().OnMouseMove(TIntPoint(500, 400));
        At(start, 4000);
        Registry().Update(0.016f);
        EXPECT_TRUE(caption->active) << start;
        EXPECT_EQ(rooms.GetCurrentRoom()->name, "street");
        At(start, 4001);
        Registry().Update(0.016f);
        EXPECT_FALSE(caption->active) << start;
        EXPECT_EQ(rooms.GetCurrentRoom()->name, "joysoffice") << "at once";
        EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
        EXPECT_EQ(gGameContext.GetStat("SceneChanges").ToInt(), changes) << "no cross-fade";
        rooms.SwitchRoomByName("street", true);
        caption->Update(0.016f);
        EXPECT_EQ(rooms.GetCurrentRoom()->name, "street") << "the switch happens once";
        for (int i = 0; i < 40; ++i) Registry().Update(0.016f);
        EXPECT_EQ(Registry().fade, 0.0f);
    }
    // Without the room the caption still ends.
    rooms.UnloadRooms();
    At(0, 0);
    caption->Start("");
    At(0, 4001);
    caption->Update(0.016f);
    EXPECT_FALSE(caption->active);
    caption->Release();
    caption->Release();
}

}  // namespace

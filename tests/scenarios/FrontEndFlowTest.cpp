// The game's front end as a player meets it, on the repository's data folder and a hand-driven
// clock: the two logos clicked away, the main menu; a player made on the player-choice screen,
// the options and the credits opened and closed; "Play" loads level one behind the loading
// screen; the pause menu's way back ends the level on the main menu again.
#include <string>

#include "platform/windows/TText.h"
#include "play/GameRoom.h"
#include "tests/scenarios/FrontEndSupport.h"

namespace {

using FrontEndFlow = scenariotest::FrontEnd;

TEST_F(FrontEndFlow, FromTheLogosThroughTheMenuIntoLevelOneAndBack) {
    testsupport::LogCapture log;
    ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
    for (int logo = 0; logo < 2; ++logo) {
        ASSERT_TRUE(Until([&] { return Shown("logo"); })) << logo;
        Click(TIntPoint(500, 400));
        ASSERT_TRUE(Until([&] { return !Shown("logo"); })) << logo;
    }
    ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));

    // A new player.
    ClickWindow("menuplayers");
    ASSERT_TRUE(Until([&] { return Shown("chooseplayer"); }));
    ClickWindow("nameedit");
    Type("Velmora");
    ClickWindow("okbutton");
    EXPECT_EQ(gProfileManager.GetProfileCount(), 1);
    EXPECT_EQ(TQESettings::GetInstance()->currentProfileName, "Velmora");
    ClickWindow("playersdone");
    ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));
    TText* welcome = WindowCast<TText>(Find("layer2"));
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetText(), "Velmora") << "the menu greets the new player";

    // The options and the credits, each closed again.
    ClickWindow("menuoptions");
    ASSERT_TRUE(Until([&] { return Shown("options"); }));
    ClickWindow("optionsback");
    ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));
    ClickWindow("menucredits");
    ASSERT_TRUE(Until([&] { return Shown("credits"); }));
    ClickWindow("creditsclose");
    ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));

    // The story, and the way back.
    ClickWindow("menuplay");
    ASSERT_TRUE(Until([&] {
        TGUI_FadeWindow* game = WindowCast<TGUI_FadeWindow>(Find("GameWindow"));
        return game && game->IsFullyShown();
    }));
    EXPECT_EQ(gGameContext.loadStep, TQEGameContext::kLevelLoaded);
    ASSERT_NE(rooms.GetCurrentRoom(), nullptr);
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "hall");
    // The level opens with the introduction, under which the pause menu waits: three clicks end it.
    ASSERT_TRUE(Until([&] { return gGameContext.miniGames.fade == 1.0f; }));
    EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Intro");
    for (int click = 0; click < 3; ++click) {
        Click(TIntPoint(400, 400));
        Idle();
    }
    ASSERT_TRUE(Until([&] { return gGameContext.miniGames.fade == 0.0f; }));
    OpenPauseMenu();
    ASSERT_TRUE(Until([&] { return Shown("PauseWindow"); }));
    ClickWindow("pausemenu");
    ASSERT_TRUE(Until([&] { return Shown("YesNoMenu"); }));
    ClickWindow("YesNoMenuyes");
    ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));
    EXPECT_EQ(Find("GameWindow"), nullptr);
    EXPECT_EQ(Find("loading"), nullptr);
    EXPECT_EQ(gGameContext.loadStep, 0);
    for (const std::string& line : log.Lines())
        if (line.find("Lua error") != std::string::npos) ADD_FAILURE() << line;
}

}  // namespace

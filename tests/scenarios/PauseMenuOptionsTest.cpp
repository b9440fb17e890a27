// The pause menu's way to the options during a level: the options screen opens over the pause
// menu, its changes are kept, and "Back" or Escape leads back to the pause menu with the game
// still standing; "Resume" then lets it go on.
#include <string>

#include "gui/FadeWindow.h"
#include "tests/scenarios/FrontEndSupport.h"

namespace {

class PauseMenuOptions : public scenariotest::FrontEnd {
protected:
    // From the first screen into level one with a new player, past the introduction, and the
    // pause menu opened over the game.
    void PauseLevelOne() {
        ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
        for (int logo = 0; logo < 2; ++logo) {
            ASSERT_TRUE(Until([&] { return Shown("logo"); }));
            Click(TIntPoint(500, 400));
            ASSERT_TRUE(Until([&] { return !Shown("logo"); }));
        }
        ASSERT_TRUE(Until([&] { return Shown("mainmenu"); }));
        ClickWindow("menuplay");  // no player yet: the player choice comes first
        ASSERT_TRUE(Until([&] { return Shown("chooseplayer"); }));
        ClickWindow("nameedit");
        Type("Velmora");
        ClickWindow("okbutton");
        ClickWindow("playersdone");
        ASSERT_TRUE(Until([&] { return GameShown(); }));
        ASSERT_TRUE(Until([&] { return gGameContext.miniGames.fade == 1.0f; }));
        for (int click = 0; click < 3; ++click) {
            Click(TIntPoint(400, 400));
            Idle();
        }
        ASSERT_TRUE(Until([&] { return gGameContext.miniGames.fade == 0.0f; }));
        OpenPauseMenu();
        ASSERT_TRUE(Until([&] { return Shown("PauseWindow"); }));
    }
    // The scene paused ("PauseGame"), and the game window not the top modal window.
    bool GameStandsStill() { return hud.paused && manager->TopModal() != Game(); }
};

TEST_F(PauseMenuOptions, OptionsOpenOverThePauseMenuAndLeadBackToIt) {
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(PauseLevelOne());
    const bool mute = TQESettings::GetInstance()->mute;

    // "Back" and Escape both close the options onto the pause menu, the game still paused.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Back");
        ClickWindow("pauseoptions");
        ASSERT_TRUE(Until([&] { return Shown("options"); }));
        EXPECT_NE(Find("PauseWindow"), nullptr) << "the pause menu waits under the options";
        EXPECT_TRUE(GameStandsStill());
        ClickWindow("mutebox");
        if (escape) {
            TPlatformEvent e;
            e.type = kEventCharacter;
            e.code = 27;
            manager->DispatchEvent(e);
        } else {
            ClickWindow("optionsback");
        }
        ASSERT_TRUE(Until([&] { return Shown("PauseWindow"); }));
        EXPECT_EQ(Find("options"), nullptr);
        EXPECT_TRUE(GameStandsStill());
    }
    EXPECT_EQ(TQESettings::GetInstance()->mute, mute) << "the box was switched twice";

    ClickWindow("pauseresume");
    ASSERT_TRUE(Until([&] { return Find("PauseWindow") == nullptr; }));
    EXPECT_TRUE(GameShown());
    EXPECT_FALSE(GameStandsStill()) << "the level goes on";
    for (const std::string& line : log.Lines())
        if (line.find("Lua error") != std::string::npos || line.find("cannot") != std::string::npos)
            ADD_FAILURE() << line;
}

}  // namespace

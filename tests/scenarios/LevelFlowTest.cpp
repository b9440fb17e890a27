// From the start script to the menu again, on a hand-driven clock: "scripts/mainloop.lua"
// opens the main menu under the logo screens; a click on each logo uncovers the menu, whose
// "Play" opens the loading screen; level one loads behind it and its game window fades in; a
// timed "QuitLevel:level2" task ends it, the same loading screen loads level two under the game
// window; level two's "QuitLevel:" (no next level) returns to the main menu.
#include <string>

#include "frame/AppCommands.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "play/GameRoom.h"
#include "platform/text/TTextLayout.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

class LevelFlow : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        // The game's own scripts, over a small level pair of the test's.
        for (const char* script : {"scripts/mainloop.lua", "scripts/mainmenu.lua", "scripts/logo.lua",
                                   "scripts/loading.lua", "scripts/game.lua", "audio/bg/menu.ogg"}) {
            const std::string text = testsupport::ReadSourceData(script);
            ASSERT_FALSE(text.empty()) << script;
            data.Write(script, text);
        }
        RegisterWindowTypes();
        RegisterScriptFunctions();
        // The menu's "Play" starts the current player's level: a player of the test's own.
        SetUserFolder(user.Path());
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.AddProfile("Tester"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Tester"));
        TQESettings::Create();
        data.Write("texts/texts.txt", "gametitle = Test\nLoad_text = Loading\nlevel1_loading = One\nlevel2_loading = Two\n");
        roomstest::WriteAnimation(data, "assets/menu/anims/loading.xml", 25);
        data.Write("levels/level1/level.cfg", "hall\nassets/hall\n\n\n\n\nstreet\nassets/street\n\n\n\n\n");
        data.Write("levels/level1/logic.cfg", "finish,StartTimer=500\n\nQuitLevel:level2\n\n\n\n");
        data.Write("levels/level1/objects.cfg", "");
        data.Write("levels/level2/level.cfg", "yard\nassets/yard\n\n\n\n\n");
        data.Write("levels/level2/logic.cfg", "the_end,StartTimer=500\n\nQuitLevel:\n\n\n\n");
        data.Write("levels/level2/objects.cfg", "");
        TPlatform::Instance()->LoadTextTable();
    }
    void TearDown() override {
        TQESettings::Destroy();
        PlayWorld::TearDown();
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }
    // The menu's own PlayMenuMusic replaced by a counter, once the menu has registered it.
    void CountMenuMusic() {
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("menuMusic = 0; function PlayMenuMusic() menuMusic = menuMusic + 1 end; function MenuMusicCount() return menuMusic end"));
    }
    bool MenuMusicPlays() {
        for (int c = TQESoundChannels::kFirstMusic; c <= TQESoundChannels::kLastMusic; ++c)
            if (TSoundRef sound = gSoundChannels.GetChannelSound(c))
                if (sound->GetName().Find("audio/bg/menu.ogg") >= 0) return true;
        return false;
    }
    testsupport::TempDir user;
    std::string MenuMusicCount() {
        TSharedString calls;
        EXPECT_TRUE(manager->WindowScript()->CallFunction("MenuMusicCount", {}, &calls));
        return calls.Str();
    }
    void Click(int x = 500, int y = 400) {
        TPlatformEvent e;
        e.x = x;
        e.y = y;
        e.type = kEventLeftDown;
        manager->DispatchEvent(e);
        e.type = kEventLeftUp;
        manager->DispatchEvent(e);
    }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
    TSharedString RoomName() {
        TQEGameRoom* room = rooms.GetCurrentRoom();
        return room ? room->name : TSharedString("-");
    }
};

TEST_F(LevelFlow, StartScriptPlaysBothLevelsAndReturnsToTheTitle) {
    ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
    TWindow* title = Find("mainmenu");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(Find("logo"), nullptr);
    EXPECT_TRUE(MenuMusicPlays());
    CountMenuMusic();

    // Nothing loads while the logos lie above the menu; a click on each shown logo closes it.
    for (int logo = 0; logo < 2; ++logo) {
        TGUI_FadeWindow* shown = WindowCast<TGUI_FadeWindow>(manager->TopModal());
        ASSERT_TRUE(shown && shown->GetName() == "logo") << logo;
        ASSERT_TRUE(IdleUntil([&] { return shown->IsFullyShown(); }, 100));
        Click();
        ASSERT_TRUE(IdleUntil([&] { return manager->TopModal() != shown; }, 100)) << "the click closes the logo";
    }
    EXPECT_EQ(manager->TopModal(), title);
    EXPECT_EQ(gGameContext.loadStep, 0);
    ASSERT_TRUE(IdleUntil([&] { return WindowCast<TGUI_FadeWindow>(title)->IsFullyShown(); }, 100));
    Click(512, 384);  // "Play"
    TKAZ_LoadingWindow* loading = WindowCast<TKAZ_LoadingWindow>(Find("loading"));
    ASSERT_NE(loading, nullptr);

    // Level one.
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    TQEGameWindow* first = Game();
    EXPECT_EQ(gGameContext.loadStep, 18);
    EXPECT_EQ(RoomName(), "hall");
    EXPECT_EQ(rooms.GetRoomCount(), 2);
    EXPECT_TRUE(first->snapshot) << "it fades in from the loading screen's picture";

    // The timed exit names level two: the game window fades out over its own picture, and the
    // loading screen under it loads the next level.
    ASSERT_TRUE(IdleUntil([&] { return gGameContext.levelLogic.levelFinished; }, 100));
    EXPECT_EQ(gGameContext.GetLevelName(), "level2");
    ASSERT_EQ(Game(), first);
    EXPECT_TRUE(first->snapshot);
    EXPECT_EQ(first->targetAlpha, 0.0f) << "fading out";
    ASSERT_TRUE(IdleUntil([&] { return Game() == nullptr; }, 100));
    EXPECT_EQ(manager->TopModal(), loading);

    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    EXPECT_EQ(WindowCast<TKAZ_LoadingWindow>(Find("loading")), loading) << "not made again";
    EXPECT_EQ(RoomName(), "yard");
    EXPECT_EQ(rooms.GetRoomCount(), 1);
    loading->RenderSelf();
    EXPECT_EQ(loading->levelName, "level2");

    // Level two ends the story: back to the title screen behind the fading loading screen.
    ASSERT_TRUE(IdleUntil([&] { return Find("loading") == nullptr; }, 200));
    EXPECT_EQ(Game(), nullptr);
    EXPECT_EQ(manager->TopModal(), title);
    EXPECT_EQ(gGameContext.loadStep, 0) << "the level was reset with its window";
    EXPECT_EQ(rooms.currentRoom, -1);
    EXPECT_EQ(MenuMusicCount(), "1") << "the menu music starts again on the way back";
}

// The game's own level one, from the repository's data folder, behind the game's loading screen.
TEST_F(LevelFlow, LevelOneOfTheGameDataLoadsBehindTheLoadingScreen) {
    SetDataFolder(testsupport::SourceDataDir());
    TPlatform::Instance()->LoadTextTable();
    testsupport::LogCapture log;
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
    TKAZ_LoadingWindow* loading = WindowCast<TKAZ_LoadingWindow>(Find("loading"));
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->loadingAnim->GetAnimatedTexture()) << "assets/menu/anims/loading.xml";
    ASSERT_TRUE(loading->blackTexture);
    ASSERT_TRUE(loading->backgroundTexture);
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    EXPECT_EQ(RoomName(), "hall");
    EXPECT_GT(rooms.GetRoomCount(), 1);
    EXPECT_GT(gGameContext.levelLogic.GetTaskCount(), 0);
    EXPECT_EQ(log.Count("Loading screen"), 0);
    loading->RenderSelf();
    EXPECT_NE(loading->titleText->GetText().Find("Chapter One"), -1);
}

TEST_F(LevelFlow, QuitGamePostsTheQuitMessage) {
    ASSERT_FALSE(manager->IsQuitRequested());
    QuitGame();
    EXPECT_TRUE(manager->IsQuitRequested());
}

}  // namespace

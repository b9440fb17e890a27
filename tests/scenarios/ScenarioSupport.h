#pragma once
// What the scenarios that play the repository's levels share. PlayedLevel: clicks through the
// window manager, waits on the hand-driven clock, the level's tasks and stats, the registered
// mini-games. RestartedProgram: a player of the test's own in a user folder of its own, whose
// program is quit and started again over the same profiles file, and the player's level loaded
// behind the real loading screen.
#include <filesystem>
#include <string>

#include "frame/AppCommands.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/support/Events.h"

namespace scenariotest {

// A copy: gtest takes its values by reference, and the class constant has no definition.
const int kLoaded = TQEGameContext::kLevelLoaded;

class PlayedLevel : public roomstest::PlayWorld {
protected:
    void Send(int type, const TIntPoint& p, int code = 0) { testsupport::SendEvent(manager, type, p.x, p.y, code); }
    // A move there, then a press and a release, as a player's click arrives.
    void Click(const TIntPoint& p) { testsupport::SendClick(manager, p.x, p.y); }
    // Frames of `ms` until `done` holds, at most `limit`.
    template <typename F>
    bool RunUntil(F done, uint32_t ms = 100, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) Idle(ms);
        return done();
    }
    int Stat(const char* key) const { return gGameContext.GetStat(key).ToInt(); }
    int TaskState(const char* name) const {
        const int index = gGameContext.levelLogic.FindTask(name);
        EXPECT_GE(index, 0) << name;
        return index >= 0 ? gGameContext.levelLogic.tasks[static_cast<size_t>(index)].state : -1;
    }
    // The room shown, or "-".
    TSharedString RoomName() const {
        TQEGameRoom* room = rooms.GetCurrentRoom();
        return room ? room->name : TSharedString("-");
    }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
    // The game window fully faded in: it takes input now.
    bool GameShown() {
        TQEGameWindow* game = Game();
        return game && game->GetCurrentAlpha() == 1.0f && !game->snapshot;
    }
    // The mini-game registered under `name`, as a T; null when there is none of that type.
    template <typename T>
    T* MiniGame(const char* name) {
        for (int i = 0; i < gGameContext.miniGames.GetGameCount(); ++i)
            if (gGameContext.miniGames.GameAt(i)->name == name)
                return dynamic_cast<T*>(gGameContext.miniGames.GameAt(i));
        return nullptr;
    }
};

class RestartedProgram : public PlayedLevel {
protected:
    // The player starts at `level`; null leaves a new profile's first level.
    explicit RestartedProgram(const char* level = nullptr) : mLevel(level) {}

    // Ann, without tutorial notes: they hold the tasks while they show, and have a play-through
    // of their own. The flag and the level are stored with her profile.
    void SetUp() override {
        SetUserFolder(user.Path());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // The profiles of this test's own user folder (none), not those an earlier test left.
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        gProfileManager.Current().tutorial = 0;
        if (mLevel) gGameContext.SetLevelName(mLevel);
        ASSERT_TRUE(gProfileManager.SaveProfiles());
    }
    void TearDown() override {
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        std::filesystem::remove(user.Path() + "/profiles.dat");
        gProfileManager.LoadProfiles();  // no profiles again
        SetUserFolder("");
    }

    // What the program's start gives the level: a fresh window manager, the sample data.
    void StartProgram() {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        cursors->RegisterCursor(8, "assets/interface/cursor/penalty.xml", 13, 30);
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("PlayMenuMusic = function() end"));
        gGameContext.miniGames.games.clear();
        RegisterMiniGames(gGameContext.miniGames);
    }
    // The player closes the window: QuitGame, and the program ends (its windows close, which
    // ends the level, and the main function releases the HUD). Then it starts again, reads the
    // profiles file and makes the settings' profile current.
    void QuitAndStartAgain() {
        QuitGame();
        ASSERT_TRUE(manager->IsQuitRequested());
        TWindowManager::DestroyInstance();
        gGameContext.ResetLevel();
        hud.Release();
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        cursors = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
    }

    // The profile's level behind the loading screen. `loaded` runs once the loader has done
    // its last step, before the game window has stepped the level once. The sample data is
    // clean: no file the loader reads complains.
    template <typename F>
    void LoadLevel(F loaded) {
        testsupport::LogCapture log;
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return gGameContext.loadStep == kLoaded; }, 16, 100));
        ASSERT_EQ(Game(), nullptr);
        loaded();
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }, 16, 200));
        EXPECT_EQ(log.Count("levels/"), 0);
        EXPECT_EQ(log.Count("cannot"), 0);
    }
    void LoadLevel() {
        LoadLevel([] {});
    }

    testsupport::TempDir user;

private:
    const char* mLevel;
};

}  // namespace scenariotest

// A player leaves level three while the clock face puzzle shows and comes back: a profile of the
// test's own at level three in a user folder of its own, QuitGame, the program started again and
// the level loaded behind the real loading screen on a hand-driven clock. The puzzle is started
// again from its layout while the loading screen is on top, dealt afresh, and its effects move
// to the game window's clock once that is set up; hints then finish it and the level goes on.
#include <cstdio>
#include <string>

#include "frame/AppCommands.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "minigames/MiniGamePuzzle.h"
#include "play/FxSprite.h"
#include "play/LevelLogic.h"
#include "play/LoadingWindow.h"
#include "platform/files/VirtualFs.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

const int kLoaded = TQEGameContext::kLevelLoaded;
const TIntPoint kClockScraps(180, 400);  // level three's torn clock face (tools/make_puzzle_art.py)

class PuzzleSavedGame : public PlayWorld {
protected:
    void SetUp() override {
        SetUserFolder(user.Path());
        StartProgram();
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        gProfileManager.Current().tutorial = 0;
        gProfileManager.Current().SetLevelName("level3");
        ASSERT_TRUE(gProfileManager.SaveProfiles());
    }
    void TearDown() override {
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        std::remove((user.Path() + "/profiles.dat").c_str());
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }
    void StartProgram() {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("PlayMenuMusic = function() end"));
        gGameContext.miniGames.games.clear();
        RegisterMiniGames(gGameContext.miniGames);
    }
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
    void Click(const TIntPoint& p) {
        for (int type : {kEventMotion, kEventLeftDown, kEventLeftUp}) {
            TPlatformEvent e;
            e.type = type;
            e.x = p.x;
            e.y = p.y;
            manager->DispatchEvent(e);
        }
    }
    template <typename F>
    bool RunUntil(F done, uint32_t ms = 100, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) Idle(ms);
        return done();
    }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
    bool GameShown() {
        TQEGameWindow* game = Game();
        return game && game->GetCurrentAlpha() == 1.0f && !game->snapshot;
    }
    TKAZ_MiniGamePuzzle* Puzzle() {
        for (int i = 0; i < gGameContext.miniGames.GetGameCount(); ++i)
            if (gGameContext.miniGames.GameAt(i)->name == "Puzzle")
                return dynamic_cast<TKAZ_MiniGamePuzzle*>(gGameContext.miniGames.GameAt(i));
        return nullptr;
    }
    int TaskState(const char* name) const {
        const int index = gGameContext.levelLogic.FindTask(name);
        return index >= 0 ? gGameContext.levelLogic.tasks[static_cast<size_t>(index)].state : -1;
    }
    // Whether every closing effect steps on that clock.
    bool EffectsOn(TClock* clock) {
        for (const TSpriteRef& effect : Puzzle()->closingEffects) {
            const TFxSpriteRef fx = TFxSprite::Cast(effect);
            if (!fx || !fx->animTask || fx->animTask->GetClock() != clock) return false;
        }
        return true;
    }
    template <typename F>
    void LoadLevel(F loaded) {
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return gGameContext.loadStep == kLoaded; }, 16, 100));
        loaded();
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }, 16, 200));
    }
    bool AnyMoving() {
        for (const SPuzzlePart& p : Puzzle()->parts)
            if (p.IsMoving()) return true;
        return false;
    }

    testsupport::TempDir user;
};

TEST_F(PuzzleSavedGame, APuzzleLeftOnTheScreenComesBackDealtAfreshOnTheGameWindowsClock) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel([] {}));
    Click(kClockScraps);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
    ASSERT_TRUE(Puzzle()->active);
    EXPECT_TRUE(EffectsOn(Game()->GetClock()));

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Puzzle");
        EXPECT_EQ(gGameContext.miniGames.GetStartText(),
                  "Puzzle=assets/locations/minigames/puzzle/clockface/puzzle.xml");
        ASSERT_TRUE(Puzzle()->active);
        TWindow* loading = Find("loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(EffectsOn(loading->GetClock())) << "started while the loading screen is on top";
    }));
    TKAZ_MiniGamePuzzle* puzzle = Puzzle();
    ASSERT_TRUE(puzzle->active);
    ASSERT_EQ(puzzle->parts.size(), 9u);
    EXPECT_TRUE(EffectsOn(Game()->GetClock())) << "moved to the game window's clock";
    EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
    EXPECT_EQ(TaskState("mend_clock_face"), kTaskDone) << "not started a second time";
    EXPECT_FALSE(puzzle->skipButton.button.enabled) << "the skip button is locked again";

    // Hints alone finish it: each sends one piece home.
    for (int hint = 0; hint < 9 && !puzzle->IsClosing(); ++hint) {
        ASSERT_TRUE(puzzle->Hint());
        ASSERT_TRUE(RunUntil([&] { return !AnyMoving(); }, 16, 100));
        Idle();
    }
    ASSERT_TRUE(puzzle->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 50));
    EXPECT_FALSE(hud.locked);
    EXPECT_EQ(TaskState("read_letter"), kTaskActive) << "the letter waits";
}

}  // namespace

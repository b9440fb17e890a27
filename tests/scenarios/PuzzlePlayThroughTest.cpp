// The repository's level three played by hand: the loading screen loads it, and synthetic
// pointer events through the window manager, on a hand-driven clock, click the torn clock face
// on the workshop's bench, which starts its picture puzzle; the pieces are swapped by clicks
// until the face is whole, the light shows and the game ends. The torn letter beside it starts
// the second layout, whose scraps also turn with the right button; the HUD's hint brings one
// home. The mended letter then shows on the HUD's panel for 4 s. Once both are done the door
// shows, and leaving through it ends the level on to the next. Another case leaves the clock
// face to the skip button after 90 s.
#include <string>
#include <vector>

#include "frame/WindowSnapshot.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGamePuzzle.h"
#include "play/FxSprite.h"
#include "play/GameRoom.h"
#include "platform/files/VirtualFs.h"
#include "tests/scenarios/ScenarioSupport.h"
#include "tests/support/Pixels.h"

namespace {

// Screen points on opaque pixels of level three's objects (tools/make_puzzle_art.py).
const TIntPoint kClockScraps(180, 400);
const TIntPoint kLetterScraps(345, 405);
const TIntPoint kWorkshopDoor(705, 380);
const TIntPoint kWorkshopWall(700, 150);  // above the door, clear of the puzzles
const TIntPoint kSkipButton(406, 686);
const TIntPoint kHintButton(881, 517);
const char kClockLayout[] = "assets/locations/minigames/puzzle/clockface/puzzle.xml";
const char kLetterLayout[] = "assets/locations/minigames/puzzle/letter/puzzle.xml";

class PuzzlePlayThrough : public scenariotest::PlayedLevel {
protected:
    void SetUp() override {
        PlayedLevel::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        SetUserFolder(user.Path());
        TPlatform::Instance()->LoadTextTable();
        RegisterMiniGames(gGameContext.miniGames);
        gProfileManager.Current().tutorial = 0;
        gGameContext.SetLevelName("level3");
    }
    void TearDown() override {
        PlayedLevel::TearDown();
        gGameContext.miniGames.games.clear();
        gProfileManager.Current().tutorial = 1;
    }

    void RightClick(const TIntPoint& p) {
        Send(kEventMotion, p);
        Send(kEventOtherMouse, p, kMouseRightDown);
        Send(kEventOtherMouse, p, kMouseRightUp);
    }
    TKAZ_MiniGamePuzzle* Puzzle() { return MiniGame<TKAZ_MiniGamePuzzle>("Puzzle"); }
    TIntPoint At(const SPuzzlePart& p) const {
        return TIntPoint(static_cast<int>(p.position.x), static_cast<int>(p.position.y));
    }
    bool AnyMoving() {
        for (const SPuzzlePart& p : Puzzle()->parts)
            if (p.IsMoving()) return true;
        return false;
    }

    void LoadLevelThree() {
        testsupport::LogCapture log;
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
        ASSERT_EQ(rooms.GetCurrentRoom()->name, "workshop");
        ASSERT_EQ(gGameContext.levelLogic.GetTaskCount(), 7);
        EXPECT_EQ(log.Count("levels/"), 0) << "the sample data is clean";
        EXPECT_EQ(log.Count("cannot"), 0);
        ASSERT_TRUE(RunUntil([&] { return !gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 10));
    }
    // A click on the scraps: their task starts the puzzle with its layout, over the workshop.
    void StartPuzzleFrom(const TIntPoint& scraps, const char* task, const char* layout, int trayHalfWidth) {
        ASSERT_EQ(TaskState(task), kTaskActive);
        const int correct = Stat("CorrectClicks");
        Click(scraps);
        EXPECT_EQ(Stat("CorrectClicks"), correct + 1);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
        EXPECT_EQ(TaskState(task), kTaskDone);
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Puzzle");
        EXPECT_EQ(gGameContext.miniGames.GetStartText(), TSharedString("Puzzle=") + layout);
        ASSERT_TRUE(Puzzle() && Puzzle()->active);
        EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
        // The effects run on the game window's clock.
        for (const TSpriteRef& effect : Puzzle()->closingEffects) {
            const TFxSpriteRef fx = TFxSprite::Cast(effect);
            ASSERT_TRUE(fx && fx->animTask);
            EXPECT_EQ(fx->animTask->GetClock(), Game()->GetClock());
        }
        // The puzzle's board lies over the room: the dark rim of its tray.
        const uint32_t rim = testsupport::PixelAt(TakeWindowSnapshot(Game()), 405 - trayHalfWidth + 3, 390);
        EXPECT_NEAR(testsupport::Red(rim), 74, 3);
        EXPECT_NEAR(testsupport::Green(rim), 46, 3);
        // The room takes no click while the puzzle shows.
        const int clicks = Stat("NumofClicks");
        Click(kWorkshopWall);
        EXPECT_EQ(Stat("NumofClicks"), clicks);
    }
    void SettleMoves() { ASSERT_TRUE(RunUntil([&] { return !AnyMoving(); }, 16, 200)); }
    // Every part turned upright with right clicks, then each place given its part by two clicks.
    void SolveByClicks() {
        TKAZ_MiniGamePuzzle* puzzle = Puzzle();
        for (SPuzzlePart& p : puzzle->parts)
            while (p.quarterTurns != 0) {
                const int before = p.quarterTurns;
                RightClick(At(p));
                ASSERT_EQ(p.quarterTurns, (before + 1) % 4);
            }
        for (size_t place = 0; place < puzzle->parts.size(); ++place) {
            const TIntPoint home(puzzle->parts[place].homeX, puzzle->parts[place].homeY);
            int on = -1;
            for (size_t i = 0; i < puzzle->parts.size(); ++i)
                if (At(puzzle->parts[i]) == home) on = static_cast<int>(i);
            ASSERT_GE(on, 0);
            if (static_cast<size_t>(on) == place) continue;
            Click(At(puzzle->parts[place]));
            ASSERT_EQ(puzzle->selectedPart, static_cast<int>(place));
            Click(home);
            ASSERT_TRUE(puzzle->parts[place].IsMoving());
            ASSERT_NO_FATAL_FAILURE(SettleMoves());
        }
    }
    // Won: the light for 3 1/3 s, then the game ends and fades out; the HUD has its modes back.
    void WaitForThePuzzleToEnd() {
        ASSERT_TRUE(Puzzle()->IsClosing());
        ASSERT_TRUE(RunUntil([&] { return !Puzzle()->active; }, 100, 40));
        EXPECT_FALSE(hud.locked);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 8));
    }

    testsupport::TempDir user;
};

TEST_F(PuzzlePlayThrough, BothPuzzlesOfLevelThreeArePlayedThroughToTheLevelsEnd) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelThree());
    std::srand(3);

    // The clock face: nine pieces, none turned.
    ASSERT_NO_FATAL_FAILURE(StartPuzzleFrom(kClockScraps, "mend_clock_face", kClockLayout, 170));
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("clock_scraps")->visible) << "taken off the bench";
    ASSERT_EQ(Puzzle()->parts.size(), 9u);
    EXPECT_FALSE(Puzzle()->rotationEnabled);
    ASSERT_NO_FATAL_FAILURE(SolveByClicks());
    ASSERT_TRUE(RunUntil([&] { return Puzzle()->IsClosing(); }, 16, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForThePuzzleToEnd());
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("exit_door")->visible) << "the letter is still torn";
    EXPECT_FALSE(hud.overlayShown);

    // The letter: four scraps that turn; the HUD's hint sends one home upright.
    ASSERT_NO_FATAL_FAILURE(StartPuzzleFrom(kLetterScraps, "read_letter", kLetterLayout, 160));
    TKAZ_MiniGamePuzzle* letter = Puzzle();
    ASSERT_EQ(letter->parts.size(), 4u);
    EXPECT_TRUE(letter->rotationEnabled);
    ASSERT_EQ(hud.hintTimer, 0);
    Click(kHintButton);
    int moving = 0;
    for (const SPuzzlePart& p : letter->parts) moving += p.IsMoving() ? 1 : 0;
    EXPECT_EQ(moving, 2) << "the hint swaps two scraps";
    EXPECT_GT(hud.hintTimer, 0) << "the hint was spent";
    ASSERT_NO_FATAL_FAILURE(SettleMoves());
    int home = 0;
    for (const SPuzzlePart& p : letter->parts) home += At(p) == TIntPoint(p.homeX, p.homeY) ? 1 : 0;
    EXPECT_GE(home, 1);
    ASSERT_NO_FATAL_FAILURE(SolveByClicks());
    ASSERT_TRUE(RunUntil([&] { return letter->IsClosing(); }, 16, 2));
    EXPECT_FALSE(hud.overlayShown) << "not while the puzzle shows";
    ASSERT_NO_FATAL_FAILURE(WaitForThePuzzleToEnd());

    // The mended letter on the HUD's panel, for 4 s.
    ASSERT_TRUE(RunUntil([&] { return hud.overlayShown; }, 16, 3));
    ASSERT_EQ(hud.overlays.size(), 1u);
    EXPECT_EQ(hud.overlays[0].name, "assets/locations/level3/letter_note.png");
    EXPECT_TRUE(hud.overlays[0].image) << "its picture is shipped";
    EXPECT_EQ(hud.overlays[0].x, 920);
    EXPECT_EQ(hud.overlays[0].y, 260);
    for (int i = 0; i < 35; ++i) Idle(100);
    EXPECT_TRUE(hud.overlayShown) << "still read after 3.5 s";
    ASSERT_TRUE(RunUntil([&] { return !hud.overlayShown; }, 100, 10));
    EXPECT_EQ(TaskState("hide_letter"), kTaskDone);
    ASSERT_TRUE(RunUntil([&] { return hud.overlays.empty(); }, 100, 10)) << "faded out";

    // Both done: the door shows, and leaving through it goes on to the next level.
    ASSERT_TRUE(RunUntil([&] { return gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 10));
    EXPECT_EQ(TaskState("show_exit"), kTaskDone);
    Click(kWorkshopDoor);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.levelLogic.levelFinished; }, 16, 10));
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
    EXPECT_EQ(gGameContext.GetLevelName(), "level4");
    EXPECT_EQ(gProfileManager.Current().GetLevelName(), "level4") << "the player's progress";
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }, 100, 20)) << "the level's window closes";
}

TEST_F(PuzzlePlayThrough, TheClockFaceIsSkippedAfterNinetySeconds) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelThree());
    ASSERT_NO_FATAL_FAILURE(StartPuzzleFrom(kClockScraps, "mend_clock_face", kClockLayout, 170));
    TKAZ_MiniGamePuzzle* puzzle = Puzzle();
    Click(kSkipButton);
    EXPECT_FALSE(puzzle->IsClosing()) << "locked at first";
    ASSERT_TRUE(RunUntil([&] { return puzzle->skipButton.button.enabled; }, 100, 1000));
    EXPECT_EQ(puzzle->skipButton.lockLeft, 0.0f);
    EXPECT_FALSE(puzzle->IsClosing());
    Click(kSkipButton);
    for (const SPuzzlePart& p : puzzle->parts) EXPECT_TRUE(At(p) == TIntPoint(p.homeX, p.homeY));
    ASSERT_TRUE(RunUntil([&] { return puzzle->IsClosing(); }, 16, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForThePuzzleToEnd());
    EXPECT_EQ(TaskState("read_letter"), kTaskActive) << "the letter waits";
}

}  // namespace

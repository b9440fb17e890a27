// A player leaves level three while the clock face puzzle shows and comes back: a profile of the
// test's own at level three in a user folder of its own, QuitGame, the program started again and
// the level loaded behind the real loading screen on a hand-driven clock. The puzzle is started
// again from its layout while the loading screen is on top, dealt afresh, and its effects move
// to the game window's clock once that is set up; hints then finish it and the level goes on.
#include <string>

#include "minigames/MiniGamePuzzle.h"
#include "play/FxSprite.h"
#include "play/LoadingWindow.h"
#include "platform/files/VirtualFs.h"
#include "tests/scenarios/ScenarioSupport.h"

namespace {

const TIntPoint kClockScraps(180, 400);  // level three's torn clock face (tools/make_puzzle_art.py)

class PuzzleSavedGame : public scenariotest::RestartedProgram {
protected:
    PuzzleSavedGame() : RestartedProgram("level3") {}

    TKAZ_MiniGamePuzzle* Puzzle() { return MiniGame<TKAZ_MiniGamePuzzle>("Puzzle"); }
    // Whether every closing effect steps on that clock.
    bool EffectsOn(TClock* clock) {
        for (const TSpriteRef& effect : Puzzle()->closingEffects) {
            const TFxSpriteRef fx = TFxSprite::Cast(effect);
            if (!fx || !fx->animTask || fx->animTask->GetClock() != clock) return false;
        }
        return true;
    }
    bool AnyMoving() {
        for (const SPuzzlePart& p : Puzzle()->parts)
            if (p.IsMoving()) return true;
        return false;
    }
};

TEST_F(PuzzleSavedGame, APuzzleLeftOnTheScreenComesBackDealtAfreshOnTheGameWindowsClock) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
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

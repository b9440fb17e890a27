// Level four, the telephone exchange, played by clicks behind the real loading screen on a
// hand-driven clock, for a profile of the test's own: the left switchboard's lights put out,
// the right one's lit after its dialog (whose clicks do not reach the board under it), the
// wiretap between them found, then the door out, which moves the profile on to level five. And
// the level left during the second board's dialog: it comes back with the board and the dialog
// at the block it showed, and with the wiretap found before.
#include <string>
#include <vector>

#include "minigames/MiniGameSwitch.h"
#include "platform/files/TTextTable.h"
#include "platform/text/TTextLayout.h"
#include "play/DialogPlayer.h"
#include "play/GameRoom.h"
#include "tests/scenarios/ScenarioSupport.h"

namespace {

using Lights = std::vector<bool>;

// Opaque pixels of level four's objects (tools/make_switch_art.py): the faces of the two
// boards, the door; and the wall between them.
const TIntPoint kLeftBoard(220, 360);
const TIntPoint kRightBoard(500, 360);
const TIntPoint kDoor(730, 420);
const TIntPoint kWiretap(372, 470);
const TIntPoint kWall(360, 200);
// The switchboard's buttons.
const TIntPoint kButton[5] = {{322, 174}, {627, 511}, {533, 504}, {371, 564}, {464, 510}};

class SwitchboardLevel : public scenariotest::RestartedProgram {
protected:
    SwitchboardLevel() : RestartedProgram("level4") {}

    TKAZ_MiniGameSwitch* Board() { return MiniGame<TKAZ_MiniGameSwitch>("Switch"); }
    bool Shows(const char* object) { return gGameContext.sceneObjects.FindObject(object)->visible; }
    Lights Shown() { return Lights(Board()->lights, Board()->lights + TKAZ_MiniGameSwitch::kLights); }

    // A click on a board: its task starts the switchboard, which fades in over the exchange.
    void StartBoard(const TIntPoint& board, const char* task) {
        ASSERT_EQ(TaskState(task), kTaskActive);
        const int correct = Stat("CorrectClicks");
        Click(board);
        EXPECT_EQ(Stat("CorrectClicks"), correct + 1);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
        EXPECT_EQ(TaskState(task), kTaskDone);
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Switch");
        ASSERT_TRUE(Board() && Board()->active);
        EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
    }
    void PressButtons(const std::vector<int>& buttons) {
        for (int b : buttons) {
            Click(kButton[b]);
            Idle();
        }
    }
    // The won board ends and fades out; the HUD has its modes back.
    void WaitForTheBoardToEnd() {
        ASSERT_TRUE(RunUntil([&] { return !Board()->active; }, 100, 10));
        EXPECT_FALSE(hud.locked);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 8));
    }
    // The board's dialog clicked through, each block once it is fully shown, with the clicks on
    // the board's buttons.
    void ClickThroughTheDialog() {
        const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
        int block = dialog.currentBlock;
        while (dialog.active) {
            ASSERT_TRUE(RunUntil([&] { return !dialog.active || (dialog.currentBlock == block && dialog.fade == 1.0f); },
                                 16, 120));
            if (!dialog.active) break;
            Click(kButton[block % 5]);
            ASSERT_TRUE(RunUntil([&] { return !dialog.active || dialog.currentBlock == block + 1; }, 16, 120));
            ++block;
        }
    }
};

TEST_F(SwitchboardLevel, BothBoardsAreWonAndTheDoorLeadsOnToLevelFive) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "exchange");
    ASSERT_EQ(gGameContext.levelLogic.GetTaskCount(), 8);
    ASSERT_TRUE(RunUntil([&] { return !gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 5))
        << "no way out before the boards are done";
    Click(kRightBoard);
    EXPECT_EQ(Stat("IncorrectClicks"), 1) << "the right board waits for the left";

    // The left board, lights out: its lamp lit, no dialog; the first and fourth buttons.
    ASSERT_NO_FATAL_FAILURE(StartBoard(kLeftBoard, "lights_out"));
    EXPECT_FALSE(Board()->variantB);
    EXPECT_FALSE(gGameContext.dialogPlayer.active);
    EXPECT_EQ(Shown(), Lights(5, true));
    const int clicks = Stat("NumofClicks");
    PressButtons({0});
    EXPECT_EQ(Shown(), Lights({false, false, true, true, true}));
    PressButtons({3});
    EXPECT_EQ(Shown(), Lights(5, false));
    EXPECT_EQ(Stat("NumofClicks"), clicks) << "the board's presses are no clicks in the room";
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoardToEnd());
    EXPECT_EQ(TaskState("lights_on"), kTaskActive);
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("exit_door")->visible);

    // The right board, lights on, after its dialog: the clicks that move the dialog on land on
    // the buttons and flip nothing.
    ASSERT_NO_FATAL_FAILURE(StartBoard(kRightBoard, "lights_on"));
    EXPECT_TRUE(Board()->variantB);
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(dialog.active);
    EXPECT_EQ(dialog.GetFileName(), TKAZ_MiniGameSwitch::kDialogFile);
    ASSERT_EQ(dialog.GetBlockCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog());
    EXPECT_EQ(Shown(), Lights(5, false)) << "the dialog's clicks reached no button";
    EXPECT_TRUE(Board()->active);
    PressButtons({0, 1, 2, 3});
    EXPECT_EQ(Shown(), Lights({false, true, true, false, false}));
    EXPECT_TRUE(Board()->active);
    PressButtons({4});
    EXPECT_TRUE(Board()->ShowsGoal());
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoardToEnd());

    // The door waits for the wiretap: a bug, whose click takes it off the wire and shows its
    // mark in the corner; the HUD keeps its task list.
    for (int i = 0; i < 5; ++i) Idle();
    EXPECT_FALSE(Shows("exit_door")) << "the wiretap is still to find";
    EXPECT_FALSE(Shows("bug_mark"));
    const int correct = Stat("CorrectClicks");
    Click(kWiretap);
    EXPECT_EQ(Stat("CorrectClicks"), correct + 1);
    EXPECT_FALSE(Shows("wiretap"));
    ASSERT_TRUE(RunUntil([&] { return Shows("bug_mark"); }, 16, 5));
    EXPECT_EQ(TaskState("find_wiretap"), kTaskDone);
    ASSERT_TRUE(RunUntil([&] { return TaskState("sweep_bugs") == kTaskDone; }, 16, 3));
    EXPECT_EQ(hud.currentState, kHudTaskList) << "\"Bugs\" switches nothing";

    // The door shows; through it the level ends and names level five.
    ASSERT_TRUE(RunUntil([&] { return gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 5));
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished);
    Click(kDoor);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.levelLogic.levelFinished; }, 16, 3));
    EXPECT_EQ(TaskState("leave"), kTaskDone);
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
    EXPECT_EQ(gGameContext.GetLevelName(), "level5");
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u) << "the next level from its start";
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->GetTargetAlpha(), 0.0f) << "fading out";
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }));
    EXPECT_EQ(manager->TopModal(), Find("loading")) << "the loading screen under it goes on";
}

// Left during the second board's dialog at its second block: the board comes back at once
// under the dialog, which shows that block, and the board is won afresh.
TEST_F(SwitchboardLevel, TheSecondBoardComesBackWithItsDialogAtItsBlock) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    Click(kWiretap);
    ASSERT_TRUE(RunUntil([&] { return Shows("bug_mark"); }, 16, 5));
    ASSERT_NO_FATAL_FAILURE(StartBoard(kLeftBoard, "lights_out"));
    PressButtons({1, 4});
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoardToEnd());
    ASSERT_NO_FATAL_FAILURE(StartBoard(kRightBoard, "lights_on"));
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 120));
    Click(kWall);
    ASSERT_TRUE(RunUntil([&] { return dialog.currentBlock == 1 && dialog.fade == 1.0f; }, 16, 120));

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_EQ(gProfileManager.Current().GetLevelName(), "level4");
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_EQ(gGameContext.miniGames.GetStartText(), "Switch=1");
        EXPECT_EQ(gGameContext.miniGames.fade, 1.0f);
        EXPECT_TRUE(dialog.active);
        EXPECT_EQ(dialog.GetFileName(), TKAZ_MiniGameSwitch::kDialogFile);
        EXPECT_EQ(dialog.currentBlock, 1) << "not sent back to its first block";
    }));
    EXPECT_EQ(TaskState("find_wiretap"), kTaskDone);
    EXPECT_FALSE(Shows("wiretap")) << "taken before";
    EXPECT_TRUE(Shows("bug_mark"));
    ASSERT_TRUE(Board()->active);
    EXPECT_TRUE(Board()->variantB);
    EXPECT_EQ(Shown(), Lights(5, false)) << "a fresh board";
    EXPECT_EQ(dialog.GetUpperText()->GetText(), TPlatform::Instance()->TextTable()->GetString("dlg_switch_3"));
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog());
    PressButtons({0, 1, 2, 3, 4});
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoardToEnd());
    EXPECT_EQ(TaskState("lights_on"), kTaskDone) << "not started a second time";
    ASSERT_TRUE(RunUntil([&] { return gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 5));
}

}  // namespace

// A player leaves in the middle of a sample level and comes back: a profile of the test's own
// in a user folder of its own, the level played by clicks behind the real loading screen on a
// hand-driven clock, QuitGame, then the program started again (profiles read from the file)
// and the level loaded again, which must go on where the player left off.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hud/TaskListState.h"
#include "minigames/MiniGameLock.h"
#include "platform/files/TTextTable.h"
#include "platform/text/TTextLayout.h"
#include "play/DialogPlayer.h"
#include "play/GameRoom.h"
#include "play/SavedGame.h"
#include "tests/scenarios/ScenarioSupport.h"

namespace {

// Opaque pixels of the sample objects (tools/make_level_art.py), as the sample play-through
// clicks them.
const TIntPoint kHallKey(225, 390);
const TIntPoint kHallCog(535, 600);
const TIntPoint kHallCoin(400, 650);
const TIntPoint kHallDoor(660, 410);
const TIntPoint kGardenSwitch(290, 440);
const TIntPoint kGardenCrate(300, 560);
const TIntPoint kHallStrongbox(310, 590);
// The combination lock (tools/make_lock_art.py): a wheel's up and down buttons, the knob.
TIntPoint LockUp(int wheel) { return TIntPoint(194 + 55 * wheel, 395); }
TIntPoint LockDown(int wheel) { return TIntPoint(194 + 55 * wheel, 475); }
const TIntPoint kLockKnob(280, 530);
// The telephone on the hall's wall and the HUD phone's keys (tools/make_phone_art.py).
const TIntPoint kHallTelephone(190, 262);
TIntPoint PhoneKey(char c) {
    if (c == '0') return TIntPoint(919, 276);
    const int k = c - '1';
    return TIntPoint(860 + 59 * (k % 3), 150 + 42 * (k / 3));
}
const TIntPoint kPhoneCall(876, 313);
const TIntPoint kStreetEmpty(400, 150);
const TIntPoint kStreetOilcan(150, 560);
const TIntPoint kStreetClock(470, 245);
const TIntPoint kBagSlot0(190, 718);

typedef std::vector<uint8_t> TBytes;

class SavedGamePlayThrough : public scenariotest::RestartedProgram {
protected:
    bool SettledIn(const char* room) const {
        return rooms.state == TQEGameRoomManager::kStateNormal && RoomName() == room;
    }
    SSceneObject& Object(const char* name) { return *gGameContext.sceneObjects.FindObject(name); }
    TKAZ_MiniGameLock* Lock() { return MiniGame<TKAZ_MiniGameLock>("Lock"); }
    // A fresh level opens with its story scenes, which hold its tasks: the scene of that name
    // shown, then `clicks` clicks on it, and the scene faded out.
    void PassScene(const char* name, int clicks) {
        TQEMiniGameManager& games = gGameContext.miniGames;
        ASSERT_TRUE(RunUntil([&] { return games.fade == 1.0f && games.GetCurrentName() == name; }, 16, 400)) << name;
        for (int i = 0; i < clicks; ++i) {
            Click(TIntPoint(400, 150));
            Idle();
        }
        // Faded out, or followed at once by the next scene.
        ASSERT_TRUE(RunUntil([&] { return games.fade == 0.0f || games.GetCurrentName() != name; }, 16, 400)) << name;
    }
    // Level one's introduction.
    void PassLevelOneOpening() { ASSERT_NO_FATAL_FAILURE(PassScene("Intro", 3)); }
    // Level two's taxi ride and three-hours caption, until the clockmaker's dialog begins.
    void PassLevelTwoOpening() {
        ASSERT_NO_FATAL_FAILURE(PassScene("Taxi", 3));
        ASSERT_NO_FATAL_FAILURE(PassScene("ThreeHours", 0));
        ASSERT_TRUE(RunUntil([&] { return gGameContext.dialogPlayer.active; }, 16, 10));
    }

    // The running level's record; an animation's frame and whether it plays are left out,
    // since the engine clock runs on while the program is started again.
    static TBytes Record() {
        SSavedGame game;
        CollectSavedGame(game);
        for (SSavedObject& object : game.objects) {
            object.frame = 0;
            object.playing = false;
        }
        TBytes bytes;
        EXPECT_TRUE(WriteSavedGame(game, bytes));
        return bytes;
    }
    // The tasks of the task list's rows that are not leaving.
    std::set<int> ListedTasks() {
        std::set<int> tasks;
        for (const STaskRow& row : hud.GetTaskState()->rows)
            if (row.state != STaskRow::kLeaving) tasks.insert(row.task);
        return tasks;
    }
};

// Level one left in the garden, in the dark: the room, its darkness, the tasks, the objects
// taken, the task list and the crate's link that a task added come back, and the level goes on
// from there.
TEST_F(SavedGamePlayThrough, LevelOneGoesOnWhereThePlayerLeft) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    ASSERT_NO_FATAL_FAILURE(PassLevelOneOpening());
    EXPECT_EQ(RoomName(), "hall") << "a new profile starts at the beginning";
    Click(kHallKey);
    Click(kHallCog);
    Click(kHallCoin);
    for (int i = 0; i < 3; ++i) Idle();
    ASSERT_EQ(TaskState("arm_crate"), kTaskDone) << "the crate got its click link";
    Click(kHallDoor);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("garden"); }));
    ASSERT_TRUE(RunUntil([&] { return rooms.GetCurrentRoom()->darkness == TQEGameRoom::kDarkSpotlight; }, 16, 5));
    for (int i = 0; i < 10; ++i) Idle(100);  // the task list's rows settle
    const TBytes before = Record();
    const std::set<int> listed = ListedTasks();

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_EQ(gProfileManager.Current().GetLevelName(), "level1");
    ASSERT_GT(gProfileManager.Current().stateLength, 0u);
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_EQ(Record(), before) << "the level as it was left";
        EXPECT_EQ(RoomName(), "garden");
        EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
        EXPECT_EQ(rooms.GetCurrentRoom()->darkness, TQEGameRoom::kDarkSpotlight);
    }));
    EXPECT_FALSE(Object("key").active) << "taken";
    EXPECT_FALSE(Object("cog").active);
    EXPECT_TRUE(Object("crate").visible);
    EXPECT_TRUE(hud.bagEnabled) << "the first coin showed the bag";
    for (int i = 0; i < 10; ++i) Idle(100);
    EXPECT_EQ(ListedTasks(), listed) << "the task list's rows";
    EXPECT_EQ(hud.GetTaskState()->FindRow(gGameContext.levelLogic.FindTask("find_key")), -1) << "done before";

    // The lamp lights the garden, and the crate answers through the link its task added
    // before the quit.
    Click(kGardenSwitch);
    ASSERT_TRUE(RunUntil([&] { return rooms.GetCurrentRoom()->darkness == TQEGameRoom::kDarkLit; }, 16, 60));
    Click(kGardenCrate);
    Idle();
    EXPECT_EQ(TaskState("open_crate"), kTaskDone);
    EXPECT_EQ(gGameContext.GetStat("IncorrectClicks"), "0");
}

// Level two left in the clockmaker's dialog at its second block, and later with the oil can in
// the bag: the dialog comes back at that block, fully shown, and the oil can is used from the bag.
TEST_F(SavedGamePlayThrough, LevelTwoComesBackInItsDialogAndWithItsBag) {
    gGameContext.SetLevelName("level2");
    ASSERT_TRUE(gProfileManager.SaveProfiles());
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    ASSERT_NO_FATAL_FAILURE(PassLevelTwoOpening());
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(dialog.active);
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 120));
    Click(kStreetEmpty);
    ASSERT_TRUE(RunUntil([&] { return dialog.currentBlock == 1 && dialog.fade == 1.0f; }, 16, 120));

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_EQ(gProfileManager.Current().GetLevelName(), "level2");
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_TRUE(dialog.active);
        EXPECT_EQ(dialog.GetFileName(), "assets/levels/dialogs/level2_clockmaker.cfg");
        EXPECT_EQ(dialog.currentBlock, 1);
        EXPECT_EQ(dialog.fade, 1.0f) << "shown at once";
    }));
    EXPECT_EQ(TaskState("meet_clockmaker"), kTaskDone) << "not started again from its first block";
    EXPECT_EQ(dialog.GetUpperText()->GetText(), TPlatform::Instance()->TextTable()->GetString("dlg_l2_shop_3"));
    Click(kStreetEmpty);
    ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 60));

    // The oil can into the bag, then away again.
    Click(kStreetOilcan);
    ASSERT_TRUE(RunUntil([&] { return bag.GetItemCount() == 1 && bag.hidden == 0.0f; }, 16, 120));
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    EXPECT_FALSE(dialog.active);
    ASSERT_EQ(bag.GetItemCount(), 1);
    EXPECT_EQ(bag.GetItem(0)->id, "oilcan");
    EXPECT_EQ(bag.GetItem(0)->holdOffsetX, -20);
    EXPECT_FALSE(Object("oilcan").active);
    EXPECT_TRUE(hud.bagOpen) << "the bag was open";

    // Used on the street clock from the restored bag.
    ASSERT_TRUE(RunUntil([&] { return bag.hidden == 0.0f && bag.GetItem(0)->appear == 1.0f; }, 16, 120));
    Click(kBagSlot0);
    ASSERT_TRUE(bag.GetSelectedItem());
    Click(kStreetClock);
    Idle();
    EXPECT_EQ(TaskState("oil_clock"), kTaskDone);
    EXPECT_EQ(bag.GetItemCount(), 0);
}

// Level one left with the strongbox's lock on the screen: the lock is there at once after the
// restart, holds the HUD on its task list, and opens on the note's digits.
TEST_F(SavedGamePlayThrough, TheLockComesBackOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    ASSERT_NO_FATAL_FAILURE(PassLevelOneOpening());
    Click(kHallStrongbox);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
    ASSERT_TRUE(Lock()->active);

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_EQ(gGameContext.miniGames.fade, 1.0f) << "at full visibility at once";
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Lock");
        EXPECT_EQ(gGameContext.miniGames.GetStartText(), "Lock");
    }));
    ASSERT_TRUE(Lock()->active);
    EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
    EXPECT_EQ(TaskState("open_strongbox"), kTaskDone) << "not started a second time";

    const TIntPoint dial[] = {LockUp(0), LockUp(0), LockDown(1), LockDown(3), LockDown(3), LockDown(3)};
    for (const TIntPoint& p : dial) {
        Click(p);
        Idle();
    }
    Click(kLockKnob);
    EXPECT_TRUE(Lock()->IsOpened());
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 40));
    EXPECT_FALSE(hud.locked);
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished) << "the rest of the level is still to do";
}

// The phone game left with the clockmaker's numbers on the screen comes back with the HUD on its
// phone, and the number dialled after the start ends it.
TEST_F(SavedGamePlayThrough, ThePhoneGameComesBackWithTheHudOnItsPhone) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    ASSERT_NO_FATAL_FAILURE(PassLevelOneOpening());
    Click(kHallTelephone);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 12));
    ASSERT_EQ(gGameContext.miniGames.GetCurrentName(), "Phone");

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(LoadLevel([&] {
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Phone");
        EXPECT_EQ(gGameContext.miniGames.GetStartText(), "Phone=24187-3306,assets/locations/level1/phone_note");
    }));
    EXPECT_EQ(hud.currentState, kHudPhone);
    EXPECT_TRUE(hud.locked) << "the HUD stays on its phone";
    EXPECT_EQ(TaskState("call_clockmaker"), kTaskDone) << "not started a second time";

    for (char c : std::string("3306")) {
        Click(PhoneKey(c));
        Idle();
    }
    Click(kPhoneCall);
    EXPECT_EQ(hud.dialledNumber, "3306");
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 40));
    EXPECT_FALSE(hud.locked);
    EXPECT_EQ(hud.currentState, kHudTaskList);
    EXPECT_FALSE(gGameContext.dialogPlayer.active) << "the right number";
}

// The end of level one, written by the level logic, is not overwritten by the quit: the next
// start opens level two afresh.
TEST_F(SavedGamePlayThrough, QuittingAFinishedLevelKeepsTheNextLevelFresh) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    ASSERT_NO_FATAL_FAILURE(PassLevelOneOpening());
    Click(kHallKey);
    Idle();
    // The level ends as its last task ends it, and the player quits while its window fades.
    gGameContext.levelLogic.ExecuteTask(gGameContext.levelLogic.FindTask("end_level"));
    ASSERT_TRUE(gGameContext.levelLogic.levelFinished);
    Idle();
    ASSERT_NE(Game(), nullptr) << "fading out";
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    EXPECT_EQ(gProfileManager.Current().GetLevelName(), "level2");
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u);
}

}  // namespace

// Judging clicks against the active tasks, and tasks activating, counting down, firing in a
// later update and re-arming.
#include <gtest/gtest.h>

#include "tests/play/LevelLogicTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

using logictest::Block;

// Builds tiny levels from task text and hand-made objects, then checks what a click or an update
// does to them. OnObjectClicked judges a click and changes the object at once, while tasks fire
// only in Update, which Frames runs in steps of 16 ms. Objects with links go in before LoadTasks,
// because that call also resolves the link names to task indexes. All tests share the global game
// context, which the fixture resets before and after each one.
class LevelLogicClick : public logictest::LevelFixture {};

// One row of the click table: a single object gets the links, the tasks are loaded and the verdict
// is compared. The text in what also names the generated test.
struct SClickCase {
    const char* what;
    std::string tasks;
    std::vector<const char*> links;
    int result;
};

class LevelLogicClickTable : public logictest::LevelFixture, public ::testing::WithParamInterface<SClickCase> {};

// No update runs before the click, so the rows rely on tasks without prerequisites being active as
// soon as they are loaded.
TEST_P(LevelLogicClickTable, Judges) {
    const SClickCase& c = GetParam();
    AddObject("thing", c.links);
    LoadTasks(c.tasks);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("thing")), c.result) << c.what;
}

// The verdict comes from all links of the object together, not from the first match. With links
// "f" and "door", the room switch makes the click neutral although "f" is an active plain task;
// with "find" and "use", the undone UseInventory turns the click wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLogicClickTable,
    ::testing::Values(
        SClickCase{"active plain task", Block("find", "", "Find"), {"find"}, kClickCorrect},
        SClickCase{"no links", Block("find", "", "Find"), {}, kClickWrong},
        SClickCase{"waiting task", Block("find", "other", "") + Block("other", "", "Find"), {"find"}, kClickWrong},
        SClickCase{"link naming no task", Block("find", "", ""), {"ghost"}, kClickWrong},
        SClickCase{"room switch", Block("door", "", "SwitchRoom:garden"), {"door"}, kClickNeutral},
        SClickCase{"close-up", Block("spot", "", "SwitchPlace:desk"), {"spot"}, kClickNeutral},
        SClickCase{"room switch with a plain task", Block("door", "", "SwitchRoom:garden") + Block("f", "", ""),
                   {"f", "door"}, kClickNeutral},
        SClickCase{"photo task outside the camera", Block("shot", "", "Shot"), {"shot"}, kClickWrong},
        SClickCase{"plain task behind an undone UseInventory",
                   Block("find", "", "") + Block("use", "", "UseInventory:key"), {"find", "use"}, kClickWrong},
        SClickCase{"UseInventory without a held item", Block("use", "", "UseInventory:key"), {"use"}, kClickWrong},
        SClickCase{"AddInventory without a held item", Block("take", "", "AddInventory:key,key.png"), {"take"},
                   kClickCorrect},
        SClickCase{"QuitLevel", Block("end", "", "QuitLevel"), {"end"}, kClickCorrect}),
    testsupport::NamedBy<&SClickCase::what>());

TEST_F(LevelLogicClick, NullObjectIsWrong) {
    LoadTasks(Block("find", "", ""));
    EXPECT_EQ(Logic().OnObjectClicked(nullptr), kClickWrong);
}

TEST_F(LevelLogicClick, LinkIndexOutOfTheTableIsSkipped) {
    AddObject("thing", {"find"});
    LoadTasks(Block("find", "", ""));
    // The table holds one task, so 0 is the only valid index.
    Object("thing").MouseClick[0].taskIndex = 7;  // a stale or damaged index
    EXPECT_EQ(Logic().OnObjectClicked(&Object("thing")), kClickWrong);
    EXPECT_TRUE(Object("thing").active);
}

TEST_F(LevelLogicClick, PlainTaskUnblocksOnceTheUseInventoryTaskIsDone) {
    AddObject("thing", {"find", "use"});
    LoadTasks(Block("find", "", "") + Block("use", "", "UseInventory:key"));
    // Setting the state by hand stands for a used item, so the test needs no bag. "find" is then
    // the only active task among the links.
    Task("use").state = kTaskDone;
    EXPECT_EQ(Logic().OnObjectClicked(&Object("thing")), kClickCorrect);
}

TEST_F(LevelLogicClick, CorrectClickTakesTheObjectButChangesNoTask) {
    AddObject("coin", {"find"});
    AddObject("door", {"go"}, false);
    LoadTasks(Block("find", "", "") + Block("go", "", "SwitchRoom:hall"));

    EXPECT_EQ(Logic().OnObjectClicked(&Object("coin")), kClickCorrect);
    EXPECT_FALSE(Object("coin").active);
    EXPECT_FALSE(Object("coin").visible);
    // A value just above zero marks the taking as begun; the door below, which is not taken, stays
    // at exactly 0.
    EXPECT_FLOAT_EQ(Object("coin").takeProgress, 0.001f);
    EXPECT_EQ(Task("find").state, kTaskActive);

    // A door stays in the scene and is not taken.
    EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral);
    // The door is inactive after its click although it is still visible. The task's firing makes
    // it active again.
    EXPECT_FALSE(Object("door").active);
    EXPECT_TRUE(Object("door").visible);
    EXPECT_FLOAT_EQ(Object("door").takeProgress, 0.0f);
}

TEST_F(LevelLogicClick, WrongClickLeavesTheObjectAlone) {
    AddObject("coin", {"find"});
    // "find" waits for "x", which cannot be done yet because no update has run.
    LoadTasks(Block("find", "x", "") + Block("x", "", ""));
    EXPECT_EQ(Logic().OnObjectClicked(&Object("coin")), kClickWrong);
    EXPECT_TRUE(Object("coin").active);
    EXPECT_TRUE(Object("coin").visible);
}

class LevelLogicUpdate : public logictest::LevelFixture {};

// A task holds back while any object linked to it is still active. Each click deactivates one
// object, so the count of pending ones goes from 2 to 1 to 0, and the update after that fires the
// task.
TEST_F(LevelLogicUpdate, FoundTaskFiresInTheNextUpdate) {
    AddObject("a", {"find"});
    AddObject("b", {"find"});
    LoadTasks(Block("find", "", ""));
    Frames(3);
    EXPECT_EQ(Task("find").state, kTaskActive);  // two items pending
    Logic().OnObjectClicked(&Object("a"));
    Frames(1);
    EXPECT_EQ(Task("find").state, kTaskActive);  // one left
    Logic().OnObjectClicked(&Object("b"));
    EXPECT_EQ(Task("find").state, kTaskActive);  // the click itself fires nothing
    Frames(1);
    EXPECT_EQ(Task("find").state, kTaskDone);
}

// Update walks the table once from top to bottom, so a task's place decides when it sees a
// prerequisite done. "early" stands above "a" and was already passed when "a" fires; "late" stands
// below and is reached afterwards.
TEST_F(LevelLogicUpdate, PrerequisitesLaterInTheTableReleaseOneFrameLater) {
    AddObject("coin", {"a"});
    LoadTasks(Block("early", "a", "") + Block("a", "", "") + Block("late", "a", ""));
    Frames(1);
    EXPECT_EQ(Task("early").state, kTaskWaiting);
    Logic().OnObjectClicked(&Object("coin"));
    Frames(1);  // "a" fires; "late" is released in the same pass
    EXPECT_EQ(Task("a").state, kTaskDone);
    EXPECT_EQ(Task("early").state, kTaskWaiting);
    EXPECT_EQ(Task("late").state, kTaskActive);
    Frames(1);  // "early" is released; "late" fires (nothing pending)
    EXPECT_EQ(Task("early").state, kTaskActive);
    EXPECT_EQ(Task("late").state, kTaskDone);
    Frames(1);
    EXPECT_EQ(Task("early").state, kTaskDone);
}

// Every listed prerequisite must be done. "a" has no objects to wait for and fires, but no task is
// called "ghost", so "b" never leaves the waiting state.
TEST_F(LevelLogicUpdate, UnknownPrerequisiteKeepsTheTaskWaiting) {
    LoadTasks(Block("a", "", "") + Block("b", "a,ghost", ""));
    Frames(5);
    EXPECT_EQ(Task("a").state, kTaskDone);
    EXPECT_EQ(Task("b").state, kTaskWaiting);
}

TEST_F(LevelLogicUpdate, StartTimerCountsDownBeforeTheTaskMayFire) {
    LoadTasks(Block("wait,StartTimer=1500", "", ""));
    // 93 updates of 16 ms make 1488 of the 1500 ms, leaving 12. The next one would overshoot to
    // -4, so the timer is held at exactly 0, and firing takes one update more.
    Frames(93);
    EXPECT_GT(Task("wait").startTimer, 0.0f);
    Frames(1);  // the 94th update reaches 0
    EXPECT_EQ(Task("wait").startTimer, 0.0f);
    EXPECT_EQ(Task("wait").state, kTaskActive);
    Frames(1);
    EXPECT_EQ(Task("wait").state, kTaskDone);
}

TEST_F(LevelLogicUpdate, RoomSwitchTaskRearmsItsDoor) {
    AddObject("door", {"go"}, false);
    LoadTasks(Block("go", "", "SwitchRoom:garden"));
    EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral);
    Frames(1);  // fires: the door is active again, so the task comes back
    EXPECT_EQ(Task("go").state, kTaskDone);
    // The counter of 1 runs out in the next update, which sets the task active again.
    EXPECT_EQ(Task("go").counter, 1);
    EXPECT_TRUE(Object("door").active);
    Frames(1);
    EXPECT_EQ(Task("go").state, kTaskActive);
    EXPECT_EQ(Task("go").counter, 0);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral);
}

// With no door to make active again, the counter stays 0 and the task is not repeated, so a switch
// without objects cannot fire in every update.
TEST_F(LevelLogicUpdate, RoomSwitchWithoutObjectsFiresOnceAndStaysDone) {
    LoadTasks(Block("go", "", "SwitchRoom:garden"));
    Frames(5);
    EXPECT_EQ(Task("go").state, kTaskDone);
    EXPECT_EQ(Task("go").counter, 0);
}

TEST_F(LevelLogicUpdate, UseTaskIsActiveAgainAfterItsTime) {
    AddObject("well", {"use"}, false);
    LoadTasks(Block("use", "", "Use:3000"));
    Logic().OnObjectClicked(&Object("well"));
    Frames(1);
    EXPECT_EQ(Task("use").state, kTaskDone);
    EXPECT_EQ(Task("use").counter, 3000);
    // The object is ready again at once; it is the done task that makes the click below wrong
    // until the counter runs out.
    EXPECT_TRUE(Object("well").active);
    // Meanwhile the well matches nothing.
    EXPECT_EQ(Logic().OnObjectClicked(&Object("well")), kClickWrong);
    // 187 updates of 16 ms leave 8 of the 3000 ms, so the 188th brings the task back.
    Frames(187);  // 2992 ms
    EXPECT_EQ(Task("use").state, kTaskDone);
    Frames(1);
    EXPECT_EQ(Task("use").state, kTaskActive);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("well")), kClickCorrect);
}

TEST_F(LevelLogicUpdate, PhoneGameWaitsForTheHudPhone) {
    // Without a HUD there is no phone to call from, so the call never comes.
    LoadTasks(Block("call", "", "StartGame:Phone=5550123") + Block("lock", "", "StartGame:Lock=1"));
    // The waiting call does not hold up the tasks below it: "lock" is done even though the fixture
    // has emptied the list of mini-games.
    Frames(10);
    EXPECT_EQ(Task("call").state, kTaskActive);
    EXPECT_EQ(Task("lock").state, kTaskDone);
}

TEST_F(LevelLogicUpdate, QuitLevelStopsEveryLaterTaskInTheSamePass) {
    testsupport::LogCapture log;
    LoadTasks(Block("end", "", "QuitLevel:level2") + Block("after", "", "SetUnvisible:coin") +
              Block("next", "end", ""));
    AddObject("coin", {});
    Frames(3);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(Task("end").state, kTaskDone);
    EXPECT_EQ(Task("after").state, kTaskActive);
    EXPECT_EQ(Task("next").state, kTaskActive);  // released, but it never fires
    // The coin would be hidden had "after" fired in any of the three updates.
    EXPECT_TRUE(Object("coin").visible);
}

TEST_F(LevelLogicUpdate, NothingHappensWithoutTasksOrForStrangeStates) {
    Frames(3);  // empty table
    LoadTasks(Block("odd", "", ""));
    Task("odd").state = 7;  // a damaged saved game
    // An update passes over a state it does not know and leaves the value as it is.
    Frames(3);
    EXPECT_EQ(Task("odd").state, 7);
}

TEST_F(LevelLogicUpdate, ExecuteTaskOutOfRangeIsLoggedOnly) {
    testsupport::LogCapture log;
    LoadTasks(Block("a", "", ""));
    // Index 5 lies past the single task and -1 before it; each call logs one line.
    Logic().ExecuteTask(5);
    Logic().ExecuteTask(-1);
    EXPECT_EQ(log.Count("no task"), 2);
    EXPECT_EQ(Task("a").state, kTaskActive);
}

}  // namespace

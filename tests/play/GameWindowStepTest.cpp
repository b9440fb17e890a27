// The game window's 16 ms step: the order in which it drives the level, the five-second
// autosave, the end of the cross-fade and the intro gate.
#include "GameWindowFixture.h"

#include "play/LevelLogic.h"
#include "tests/support/ParamNames.h"

using namespace gamewindowtest;

namespace {

std::string Block(const std::string& name, const std::string& command) {
    return name + "\n\n" + command + "\n\n\n-\n";
}

SLogicTask Task(const char* name, int state) {
    SLogicTask t;
    t.name = name;
    t.state = static_cast<uint8_t>(state);
    return t;
}

}  // namespace

TEST_F(GameWindowTest, TheRunningGameStepsBeforeTheRoomsSoAGameStartedByATaskWaitsOneFrame) {
    LoadRooms();
    // A task with nothing to find fires in the first logic update and starts the game.
    gGameContext.levelLogic.LoadFromText("test", Block("play", "StartGame:Disguise=abc"), "test logic");
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);

    Step(window, 16);
    EXPECT_EQ((std::vector<std::string>{"Disguise:start:abc"}), log);
    Step(window, 16);
    EXPECT_EQ((std::vector<std::string>{"Disguise:start:abc", "Disguise:update"}), log);
}

TEST_F(GameWindowTest, AGameIsSteppedOnlyWhileItIsShownAndTheRoomsWaitMeanwhile) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    disguise->endInUpdate = true;
    StartGame("Disguise", false);
    log.clear();
    // Ended in its first update; still faded out over the next frames, never stepped again.
    for (int i = 0; i < 5; ++i)
        Step(window, 100);
    EXPECT_EQ((std::vector<std::string>{"Disguise:update"}), log);
    EXPECT_EQ(gGameContext.miniGames.fade, 0.0f);

    // With the game gone the rooms run again: a pending switch ends after its 600 ms.
    data.Write("levels/two/level.cfg", "hall\nassets/bg\n\n\n\n-\nstreet\nassets/bg\n\n\n\n-\n");
    rooms.LoadLevel("two");
    rooms.SwitchRoom(1, false);
    StartGame("Lock", true);
    Step(window, 700);
    EXPECT_EQ(rooms.currentRoom, 0) << "frozen under the game";
    lock->endInUpdate = true;
    for (int i = 0; i < 8; ++i)
        Step(window, 100);
    EXPECT_EQ(rooms.currentRoom, 1);
}

TEST_F(GameWindowTest, AutosavesMoreThanFiveSecondsApartOnlyWhileTheLevelRuns) {
    TQEGameWindow* window = OpenGameWindow();  // at 1000 ms
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lastAutosaveTime, 1000u);
    gGameContext.loadStep = 18;

    Step(window, 5000);  // exactly 5000 ms later: not yet
    EXPECT_EQ(window->GetAutosaveCount(), 0);
    Step(window, 1);
    EXPECT_EQ(window->GetAutosaveCount(), 1);
    EXPECT_EQ(window->lastAutosaveTime, 6001u);
    Step(window, 4000);
    EXPECT_EQ(window->GetAutosaveCount(), 1);
    Step(window, 1001);
    EXPECT_EQ(window->GetAutosaveCount(), 2);

    // Never once the level logic has finished the level...
    gGameContext.levelLogic.levelFinished = true;
    Step(window, 6000);
    EXPECT_EQ(window->GetAutosaveCount(), 2);
    // ...nor while no level is loaded.
    gGameContext.levelLogic.levelFinished = false;
    gGameContext.loadStep = 17;
    Step(window, 6000);
    EXPECT_EQ(window->GetAutosaveCount(), 2);
    gGameContext.loadStep = 18;
    Step(window, 16);
    EXPECT_EQ(window->GetAutosaveCount(), 3);
}

TEST_F(GameWindowTest, AutosaveTimingSurvivesTheTimerWrappingAround) {
    time.Set(0xFFFFF000u);
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    gGameContext.loadStep = 18;
    Step(window, 0x1000 + 1000);  // the timer wrapped: 5096 ms have passed
    EXPECT_EQ(window->GetAutosaveCount(), 1);
}

TEST_F(GameWindowTest, TheSnapshotIsReleasedOnceTheWindowIsFullyShown) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    window->SetSnapshot(TTexture::CreateRenderTexture(16, 16, true));
    Step(window, 100);
    ASSERT_LT(window->GetCurrentAlpha(), 1.0f);
    EXPECT_TRUE(window->GetSnapshot());
    ShowFully(window);
    EXPECT_FALSE(window->GetSnapshot());
}

struct SGateCase {
    const char* what;
    const char* gamename;
    std::vector<SLogicTask> tasks;
    bool shown;
};

void PrintTo(const SGateCase& c, std::ostream* os) { *os << c.what; }

class GameWindowGate : public GameWindowTest, public ::testing::WithParamInterface<SGateCase> {};

TEST_P(GameWindowGate, OpensTheRoomWhenTheIntroAndTheTaskAfterItAreDone) {
    const SGateCase& c = GetParam();
    // Without rooms the level logic does not run, so the tasks keep their states.
    gGameContext.roomManager = nullptr;
    SetConfig("gamename", c.gamename);
    gGameContext.levelLogic.tasks = c.tasks;
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IsRoomShown(), c.shown) << c.what << " (at Configure)";
    Step(window, 16);
    EXPECT_EQ(window->IsRoomShown(), c.shown) << c.what << " (in the step)";
}

INSTANTIATE_TEST_SUITE_P(
    Editions, GameWindowGate,
    ::testing::Values(
        SGateCase{"this edition, no tasks", "Velmora. Brasswick", {}, true},
        SGateCase{"no gamename", "", {Task("StartIntro", 0), Task("next", 0)}, true},
        SGateCase{"Fernlow, no tasks", "Fernlow", {}, false},
        SGateCase{"Fernlow, intro and next done", "Fernlow",
                  {Task("a", 0), Task("StartIntro", 2), Task("next", 2), Task("b", 0)}, true},
        SGateCase{"Fernlow, next still active", "Fernlow", {Task("StartIntro", 2), Task("next", 1)}, false},
        SGateCase{"Fernlow, intro not done", "Fernlow", {Task("StartIntro", 1), Task("next", 2)}, false},
        SGateCase{"Fernlow, a later intro pair done", "Fernlow",
                  {Task("StartIntro", 2), Task("x", 0), Task("StartIntro", 2), Task("y", 2)}, true},
        // Nothing follows the last task: the gate stays shut (and reads nothing past the table).
        SGateCase{"Fernlow, intro is the last task", "Fernlow", {Task("a", 2), Task("StartIntro", 2)}, false},
        SGateCase{"name matched exactly", "fernlow", {}, true}),
    testsupport::NamedBy<&SGateCase::what>());

TEST_F(GameWindowTest, TheGateOpensInTheStepAfterTheTaskAfterTheIntroIsDone) {
    gGameContext.roomManager = nullptr;
    SetConfig("gamename", "Fernlow");
    gGameContext.levelLogic.tasks = {Task("StartIntro", 2), Task("next", 1)};
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    Step(window, 16);
    EXPECT_FALSE(window->IsRoomShown());
    gGameContext.levelLogic.tasks[1].state = kTaskDone;
    Step(window, 16);
    EXPECT_TRUE(window->IsRoomShown());
}

// The game window's life: its class, what its construction and Configure set up, and the end
// of the level when it is destroyed (statistics, then the level reset).
#include "GameWindowFixture.h"

#include <algorithm>

#include "gui/FadeWindow.h"
#include "platform/core/Task.h"
#include "play/LoadingWindow.h"

using namespace gamewindowtest;

// The script names the class 'QEGameWindow', which the fixture registered in SetUp. The tags must
// hold for the whole chain up to TWindow, while the loading window's tag must be refused.
TEST_F(GameWindowTest, IsAFadeWindowOfItsOwnClass) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TypeName(), "TQEGameWindow");
    EXPECT_EQ(window->GetName(), "GameWindow");
    EXPECT_TRUE(window->HasTypeTag(TQEGameWindow::TypeTag()));
    EXPECT_TRUE(window->HasTypeTag(TGUI_FadeWindow::TypeTag()));
    EXPECT_TRUE(window->HasTypeTag(TWindow::TypeTag()));
    EXPECT_FALSE(window->HasTypeTag(TQELoadingWindow::TypeTag()));
    // The tag is the one MakeTypeTag builds from the class's own Create function, the same tag
    // SetUp registers the script name under.
    EXPECT_EQ(TQEGameWindow::TypeTag(), MakeTypeTag(&TQEGameWindow::Create));
}

// Both vsync and the clock get values that opening must replace or pick up: "0" turns into "1",
// and 4321 differs from the fixture's starting 1000. The log is cleared after StartGame, so only
// what opening sends to the game is left in it.
TEST_F(GameWindowTest, OpeningStartsTheLevelClockAndTellsTheRunningGame) {
    SetConfig("vsync", "0");
    StartGame("Lock", true);  // restored from a saved game before the window opens
    log.clear();
    time.Set(4321);
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetConfig("vsync"), "1");
    EXPECT_TRUE(window->HasFlag(kWindowFocusable));
    EXPECT_EQ(gGameContext.levelStartTime, 4321u);
    EXPECT_EQ(window->lastAutosaveTime, 4321u);
    EXPECT_EQ((std::vector<std::string>{"Lock:init"}), log);
    ASSERT_NE(window->GetWindowAnim(), nullptr);
    EXPECT_TRUE(window->GetWindowAnim()->IsScheduled());
    EXPECT_EQ(window->GetWindowAnim()->GetClock(), manager->GetModalClock(window));
    // It runs on its own: the manager's idle pass steps it every 16 ms.
    TPlatformEvent idle;
    idle.type = kEventIdle;
    // 30 passes of 16 ms make 480 ms. At 0.3 alpha per 100 ms the fade needs about 334 ms, so
    // alpha has reached its end and must be exactly 1.
    for (int i = 0; i < 30; ++i) {
        time.Advance(16);
        manager->DispatchEvent(idle);
    }
    EXPECT_EQ(window->GetCurrentAlpha(), 1.0f);
}

// A count of zero or less gives 0 instead of a division. 1001 / 2 is cut to 500, and 0xFFFFFFF0 /
// 2 is 0x7FFFFFF8, where a signed division would see -16 and give -8.
TEST_F(GameWindowTest, AverageClickIntervalIsAnUnsignedDivisionAndZeroWithoutIntervals) {
    struct {
        uint32_t total;
        int count;
        uint32_t expected;
    } cases[] = {
        {0, 0, 0}, {1234, 0, 0}, {1234, -3, 0}, {700, 1, 700}, {1001, 2, 500}, {0xFFFFFFF0u, 2, 0x7FFFFFF8u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQEGameWindow::AverageClickInterval(c.total, c.count), c.expected)
            << c.total << " / " << c.count;
}

// RecordLevelEnd adds to the statistics already there: 10 + (4500 - 1000) = 3510 for the time, and
// 0 + 2500 / 2 = 1250 for the interval. It returns false while CompletedYN is not "Y".
TEST_F(GameWindowTest, TheLevelEndAddsTheLevelTimeAndTheAverageClickInterval) {
    gGameContext.levelStartTime = 1000;
    gGameContext.clickIntervalTotal = 2500;
    gGameContext.clickCount = 2;
    gGameContext.SetStat("LevelTime", "10");
    gGameContext.SetStat("AvgTimeBetwClicks", "0");
    EXPECT_FALSE(TQEGameWindow::RecordLevelEnd(4500));
    EXPECT_EQ(gGameContext.GetStat("LevelTime"), "3510");
    EXPECT_EQ(gGameContext.GetStat("AvgTimeBetwClicks"), "1250");

    // One judged click made no interval yet: nothing is added.
    gGameContext.clickCount = 0;
    gGameContext.clickIntervalTotal = 0;
    TQEGameWindow::RecordLevelEnd(4500);
    EXPECT_EQ(gGameContext.GetStat("AvgTimeBetwClicks"), "1250");

    gGameContext.SetStat("CompletedYN", "Y");
    EXPECT_TRUE(TQEGameWindow::RecordLevelEnd(4500)) << "the completion hooks run";
}

// Each value checked for its reset is first moved off its resting state, so a reset that leaves
// one out shows up.
TEST_F(GameWindowTest, ClosingTheWindowEndsTheLevel) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    gGameContext.loadStep = 18;
    gGameContext.clickIntervalTotal = 900;
    gGameContext.clickCount = 3;
    gGameContext.lastClickTime = 1500;
    gGameContext.SetStat("NumofClicks", "4");
    gGameContext.levelLogic.tasks.resize(2);
    StartGame("Disguise", true);
    window->SetSnapshot(TTexture::CreateRenderTexture(4, 4, true));
    ASSERT_EQ(rooms.GetRoomCount(), 1);
    log.clear();

    // CloseWindow leaves the deletion to FlushClosedWindows, and it is the window's destruction
    // that ends the level. The checks therefore come after both calls.
    manager->CloseWindow(window);
    manager->FlushClosedWindows();

    EXPECT_EQ(manager->TopModal(), nullptr);
    EXPECT_EQ(gGameContext.loadStep, 0);
    EXPECT_EQ(gGameContext.levelStartTime, 0u);
    EXPECT_EQ(gGameContext.clickIntervalTotal, 0u);
    EXPECT_EQ(gGameContext.clickCount, 0);
    // The last click time rests at -1, unlike the counters and the start time, which go back to 0.
    EXPECT_EQ(gGameContext.lastClickTime, -1);
    EXPECT_EQ(gGameContext.GetStat("NumofClicks"), "0");
    // The level time is recorded first and the reset wipes it afterwards, hence "0" here.
    EXPECT_EQ(gGameContext.GetStat("LevelTime"), "0");
    EXPECT_TRUE(gGameContext.levelLogic.tasks.empty());
    EXPECT_EQ(rooms.GetRoomCount(), 0);
    EXPECT_EQ(rooms.currentRoom, -1);
    EXPECT_EQ(gGameContext.miniGames.fade, 0.0f);
    // The reset releases both registered games in the order of registration, including Lock, which
    // was never started.
    EXPECT_EQ((std::vector<std::string>{"Lock:release", "Disguise:release"}), log);
}

TEST_F(GameWindowTest, ClosingFromItsOwnStepIsSafe) {
    // The way a quit-level task ends the level: from inside the window's step.
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    gGameContext.loadStep = 18;
    // With this flag a single update would end the game, but the closing step must not even reach
    // that update.
    disguise->endInUpdate = true;
    StartGame("Disguise", false);
    // CloseNow only hands over the script. Nothing closes until the next step runs it.
    window->CloseNow("CloseWindow('GameWindow')");
    Step(window, 16);  // runs the close script; the window goes after the step
    manager->FlushClosedWindows();
    EXPECT_EQ(manager->TopModal(), nullptr);
    EXPECT_EQ(gGameContext.loadStep, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Disguise:update"), 0) << "the closing step drives nothing";
}

// The game window's input: the keyboard focus, the order in which presses and moves reach the
// running mini-game and the rooms, and Escape only while the game is the top modal window; the
// pause menu asked for on Escape and away from the foreground.
#include "GameWindowFixture.h"

#include "platform/system/TPlatform.h"
#include "platform/windows/TPlatformEvent.h"
#include "play/PauseMenuRequest.h"

using namespace gamewindowtest;

TEST_F(GameWindowTest, APressReachesTheRoomsWhenNoGameIsShown) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    manager->SetFocusWindow(nullptr);

    EXPECT_FALSE(window->HandleLeftButtonDown(TIntPoint(100, 120)));
    EXPECT_EQ(manager->GetFocusWindow(), window);
    EXPECT_EQ(rooms.wrongClickCount, 1) << "a press on no object is judged wrong";
    EXPECT_TRUE(log.empty());
}

TEST_F(GameWindowTest, APressGoesToTheShownGameAndTheRoomsRefuseItThemselves) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    StartGame("Lock", true);
    log.clear();

    // The game reports the press taken; the window offers it on and reports it unhandled.
    EXPECT_FALSE(window->HandleLeftButtonDown(TIntPoint(100, 120)));
    EXPECT_EQ((std::vector<std::string>{"Lock:down(100,120)"}), log);
    EXPECT_EQ(rooms.wrongClickCount, 0);
}

TEST_F(GameWindowTest, EveryOtherPointerEventReachesTheShownGame) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    StartGame("Disguise", true);
    log.clear();
    manager->SetFocusWindow(nullptr);

    EXPECT_FALSE(window->HandleMouseMotion(TIntPoint(5, 6)));
    EXPECT_EQ(manager->GetFocusWindow(), window);
    EXPECT_FALSE(window->HandleLeftButtonUp(TIntPoint(7, 8)));
    EXPECT_FALSE(window->HandleOtherMouseEvent(TIntPoint(9, 10), 1));
    EXPECT_FALSE(window->HandleMouseExit());
    EXPECT_EQ((std::vector<std::string>{"Disguise:move(5,6)", "Disguise:up(7,8)", "Disguise:button1(9,10)",
                                        "Disguise:leave"}),
              log);
    EXPECT_EQ(rooms.pointerPos, TIntPoint(0, 0)) << "the rooms wait under the game";
}

TEST_F(GameWindowTest, WithoutAGameMovesReachTheRooms) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    window->HandleMouseMotion(TIntPoint(300, 200));
    window->HandleLeftButtonUp(TIntPoint(1, 1));
    window->HandleMouseExit();
    EXPECT_EQ(rooms.pointerPos, TIntPoint(300, 200));
    EXPECT_TRUE(log.empty()) << "nothing reaches a game that is not shown";
}

TEST_F(GameWindowTest, PressesReachTheWindowThroughTheManager) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    StartGame("Lock", true);
    log.clear();
    TPlatformEvent e;
    e.type = kEventLeftDown;
    e.x = 40;
    e.y = 50;
    manager->DispatchEvent(e);
    EXPECT_EQ((std::vector<std::string>{"Lock:down(40,50)"}), log);
}

TEST_F(GameWindowTest, KeysActOnlyWhileTheGameIsTheTopModalWindow) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);

    // The pause menu (another modal window) lies on top: the game window ignores the key.
    TWindow* pause = new TWindow;
    pause->SetName("PauseWindow");
    manager->PushModal(pause);
    manager->SetFocusWindow(nullptr);
    EXPECT_FALSE(window->HandleKeyPress(kKeyEscape, 0));
    EXPECT_EQ(manager->GetFocusWindow(), nullptr);

    manager->CloseWindow(pause);
    manager->FlushClosedWindows();
    ASSERT_EQ(manager->TopModal(), window);
    EXPECT_FALSE(window->HandleKeyPress('a', 0));
    EXPECT_EQ(manager->GetFocusWindow(), window);
    EXPECT_FALSE(window->HandleKeyPress(kKeyEscape, 0));
}

namespace {

int gPauseRequests = 0;
void CountPauseRequest() { ++gPauseRequests; }

// The pause menu is start-up's; the game window only asks for it, through the opener start-up sets.
class GameWindowPause : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        gPauseRequests = 0;
        SetPauseMenuOpener(&CountPauseRequest);
    }
    void TearDown() override {
        SetPauseMenuOpener(nullptr);
        TPlatform::Instance()->SetForeground(true);
        GameWindowTest::TearDown();
    }
};

}  // namespace

TEST_F(GameWindowPause, EscapeAsksForThePauseMenuOnlyWhileTheGameIsOnTop) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HandleKeyPress('a', 0));
    EXPECT_EQ(gPauseRequests, 0);
    EXPECT_FALSE(window->HandleKeyPress(kKeyEscape, 0));
    EXPECT_EQ(gPauseRequests, 1);

    // With the pause menu (another modal window) on top, Escape is the menu's.
    TWindow* pause = new TWindow;
    pause->SetName("PauseWindow");
    manager->PushModal(pause);
    EXPECT_FALSE(window->HandleKeyPress(kKeyEscape, 0));
    EXPECT_EQ(gPauseRequests, 1);

    // Without an opener (before start-up has set it) Escape does nothing.
    manager->CloseWindow(pause);
    manager->FlushClosedWindows();
    SetPauseMenuOpener(nullptr);
    EXPECT_FALSE(window->HandleKeyPress(kKeyEscape, 0));
    EXPECT_EQ(gPauseRequests, 1);
}

TEST_F(GameWindowPause, EveryStepAwayFromTheForegroundAsksForThePauseMenu) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    Step(window, 16);
    EXPECT_EQ(gPauseRequests, 0);
    TPlatform::Instance()->SetForeground(false);
    Step(window, 16);
    Step(window, 16);
    EXPECT_EQ(gPauseRequests, 2) << "the pause menu refuses to open twice by itself";
    TPlatform::Instance()->SetForeground(true);
    Step(window, 16);
    EXPECT_EQ(gPauseRequests, 2);
}

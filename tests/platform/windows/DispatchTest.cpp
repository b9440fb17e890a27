// Input dispatch: the window under the pointer, bubbling, local points, focus, keys, tracking.
#include "WindowTestSupport.h"

using namespace wintest;

namespace {

// Builds a three-level tree, screen, panel and button, on a fresh manager and sends it events. The
// probe windows append what they receive to one shared log, so the order of its strings shows
// which windows an event reached and in what sequence. Tests switch a probe's handles or takesText
// flag, or give it an onEvent callback, to stop or disturb the way up the tree.
class DispatchTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // With the root shifted by 128, the button's corner lies at screen x 128 + 100 + 50 = 278,
        // y 100 + 50 = 150. Expected local points come out wrong if the offset is left out
        // anywhere.
        manager->SetRootOffset(128, 0);
        screen = new ProbeWindow("screen", &log);
        PushScreen("screen", screen);
        panel = Add(screen, "panel", 100, 100, 400, 300);
        button = Add(panel, "button", 50, 50, 100, 40);
    }
    // The place is relative to the parent, so offsets add up along the tree.
    ProbeWindow* Add(TWindow* parent, const char* name, int x, int y, int w, int h) {
        ProbeWindow* p = new ProbeWindow(name, &log);
        p->MoveTo(x, y);
        p->Resize(w, h);
        parent->AttachChild(p);
        return p;
    }

    // The probes are given the address of this one vector, which keeps entries from different
    // windows in order of arrival.
    std::vector<std::string> log;
    ProbeWindow* screen = nullptr;
    ProbeWindow* panel = nullptr;
    ProbeWindow* button = nullptr;
};

}  // namespace

// Each step up adds the child's place to the point: (7,3) + (50,50) = (57,53) in the panel, and +
// (100,100) = (157,153) in the screen.
TEST_F(DispatchTest, UnhandledPressBubblesUpWithLocalPoints) {
    // Screen point (128 + 100 + 50 + 7, 100 + 50 + 3) is (7, 3) inside the button.
    Send(kEventLeftDown, 285, 153);
    EXPECT_EQ((std::vector<std::string>{"button:down(7,3)", "panel:down(57,53)", "screen:down(157,153)"}), log);
}

TEST_F(DispatchTest, TheFirstWindowThatHandlesStopsTheEvent) {
    // The handling window still logs the event; only its ancestors miss it, so no screen entry
    // appears.
    panel->handles = true;
    Send(kEventLeftUp, 285, 153);
    Send(kEventOtherMouse, 285, 153, kMouseRightDown);
    EXPECT_EQ((std::vector<std::string>{"button:up(7,3)", "panel:up(57,53)", "button:other1(7,3)",
                                        "panel:other1(57,53)"}),
              log);
}

TEST_F(DispatchTest, AWindowThatOverridesNothingPassesEverythingToItsParent) {
    TWindow* plain = new TWindow;
    plain->MoveTo(0, 0);
    plain->Resize(20, 20);
    button->AttachChild(plain);
    Send(kEventLeftDown, 278, 150);  // inside the plain window
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("button:down(0,0)", log.front());
}

TEST_F(DispatchTest, HiddenAndDisabledWindowsLetThePointerThroughToTheirParent) {
    button->Show(false);
    Send(kEventLeftDown, 285, 153);
    // Shown again before being disabled, so that the second press tests the disabled state alone.
    button->Show(true);
    button->Enable(false);
    Send(kEventLeftDown, 285, 153);
    EXPECT_EQ((std::vector<std::string>{"panel:down(57,53)", "screen:down(157,153)", "panel:down(57,53)",
                                        "screen:down(157,153)"}),
              log);
}

TEST_F(DispatchTest, OnlyTheTopModalWindowGetsInput) {
    ProbeWindow* dialog = new ProbeWindow("dialog", &log);
    dialog->MoveTo(300, 300);
    dialog->Resize(200, 100);
    // The dialog shifts with the root too: its left edge is at 128 + 300 = 428, so a press at
    // (438,310) is (10,10) inside it. Bubbling ends there and never crosses to the screen below.
    manager->PushModal(dialog);
    Send(kEventLeftDown, 285, 153);   // over the button below: nobody
    Send(kEventLeftDown, 428 + 10, 310);  // inside the dialog
    EXPECT_EQ((std::vector<std::string>{"dialog:down(10,10)"}), log);
}

TEST_F(DispatchTest, APressFocusesTheNearestFocusableWindowOrAncestor) {
    panel->SetFlag(kWindowFocusable);
    Send(kEventLeftDown, 285, 153);  // on the button, not focusable: its parent takes the focus
    EXPECT_EQ(panel, manager->GetFocusWindow());
    // The focus notice comes before the press itself, which is why it is the first entry.
    EXPECT_EQ("panel:focus<-none", log.front());
    log.clear();
    Send(kEventLeftDown, 285, 153);  // no change, no second notice
    // The press is still logged, so the test counts focus notices instead of expecting an empty
    // log.
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "panel:focus<-none"));

    button->SetFlag(kWindowFocusable);
    log.clear();
    Send(kEventLeftDown, 285, 153);
    EXPECT_EQ(button, manager->GetFocusWindow());
    EXPECT_EQ("button:focus<-panel", log.front());

    log.clear();
    // This is (2,5) in the screen's own coordinates, well outside the panel that begins at
    // (100,100).
    Send(kEventLeftDown, 130, 5);  // on the screen alone: nothing focusable, the focus stays
    EXPECT_EQ(button, manager->GetFocusWindow());
}

TEST_F(DispatchTest, KeysAndCharactersGoToTheFocusWindowAndBubble) {
    manager->SetFocusWindow(button);
    Send(kEventKeyDown, 0, 0, kKeyEscape, kModShift);
    Send(kEventKeyUp, 0, 0, kKeyEscape);
    // Set only after both key events, so those climb to the screen while the character stops at
    // the panel.
    panel->handles = true;
    Send(kEventCharacter, 0, 0, 27);
    EXPECT_EQ((std::vector<std::string>{"button:key27/1", "panel:key27/1", "screen:key27/1", "button:release27",
                                        "panel:release27", "screen:release27", "button:char27", "panel:char27"}),
              log);

    // Without a focus window in the top modal window, keys go to the top modal window.
    log.clear();
    manager->SetFocusWindow(nullptr);
    Send(kEventKeyDown, 0, 0, 65);
    EXPECT_EQ((std::vector<std::string>{"screen:key65/0"}), log);
}

TEST_F(DispatchTest, TextInputFallsBackToACharacterWhenNobodyTakesTheText) {
    manager->SetFocusWindow(button);
    // The handles flag does not stop text, only the character that follows: the text climbs all
    // the way to the screen first, then the character starts again from the button.
    panel->handles = true;
    // The code point arrives as the two UTF-8 bytes C3 A9 when sent as text, and as the number 233
    // when sent as a character.
    Send(kEventTextInput, 0, 0, 0xE9);  // é
    EXPECT_EQ((std::vector<std::string>{"button:text:\xC3\xA9", "panel:text:\xC3\xA9", "screen:text:\xC3\xA9",
                                        "button:char233", "panel:char233"}),
              log);
    log.clear();
    panel->takesText = true;
    Send(kEventTextInput, 0, 0, 'a');
    EXPECT_EQ((std::vector<std::string>{"button:text:a", "panel:text:a"}), log);
}

TEST_F(DispatchTest, TrackedWindowsGetAnExitWhenThePointerLeavesThem) {
    manager->TrackMouseOver(button);
    manager->TrackMouseOver(button);  // once only
    Send(kEventMotion, 285, 153);
    EXPECT_EQ(button, manager->GetHoverWindow());
    log.clear();
    // In the button's coordinates this is (22,50), below its height of 40; in the panel's it is
    // (72,100), still inside.
    Send(kEventMotion, 300, 200);  // out of the button, still in the panel
    EXPECT_EQ("button:exit", log.front());
    // The exit uses up the tracking, so a window that wants another exit has to ask again.
    EXPECT_FALSE(manager->IsTracked(button));
    log.clear();
    Send(kEventMotion, 301, 200);
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "button:exit"));

    // The pointer leaving the program window ends every tracking.
    manager->TrackMouseOver(panel);
    log.clear();
    Send(kEventPointerLeft);
    EXPECT_EQ((std::vector<std::string>{"panel:exit"}), log);
    EXPECT_EQ(nullptr, manager->GetHoverWindow());
}

TEST_F(DispatchTest, PointersToADeadWindowAreDropped) {
    manager->SetFocusWindow(button);
    manager->TrackMouseOver(button);
    Send(kEventMotion, 285, 153);
    ASSERT_EQ(button, manager->GetHoverWindow());
    // Deleted directly, without CloseWindow, and with focus, hover and tracking all pointing at
    // it. The manager must forget all three before the next event.
    delete button;
    EXPECT_EQ(nullptr, manager->GetFocusWindow());
    EXPECT_EQ(nullptr, manager->GetHoverWindow());
    log.clear();
    Send(kEventMotion, 300, 300);
    Send(kEventKeyDown, 0, 0, 13);
    // The motion lands at 300 - 128 - 100 = 72 in the panel, with no exit entry for the dead
    // button. The key goes to the top modal window because the focus is gone.
    EXPECT_EQ((std::vector<std::string>{"panel:move(72,200)", "screen:move(172,300)", "screen:key13/0"}), log);
}

TEST_F(DispatchTest, AWindowClosedOnTheWayUpIsSkippedAndDeletedAfterTheDispatch) {
    bool panelGone = false;
    panel->destroyed = &panelGone;
    // Closes an ancestor from inside its child's handler. Deleting the panel at once would also
    // destroy the button whose callback is still running.
    button->onEvent = [this, &panelGone](ProbeWindow*) {
        manager->CloseWindow(panel);
        EXPECT_FALSE(panelGone);  // the button inside it is still running
    };
    Send(kEventLeftDown, 285, 153);
    EXPECT_EQ((std::vector<std::string>{"button:down(7,3)", "screen:down(157,153)"}), log);
    EXPECT_TRUE(panelGone);
    // The closed panel has also left its parent's child list, so the screen keeps no pointer to
    // it.
    EXPECT_EQ(0, screen->ChildCount());
}

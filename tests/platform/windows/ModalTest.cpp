// The modal stack: clocks per modal window, window animations, closing and deferred deletion.
#include "WindowTestSupport.h"

#include "platform/core/Task.h"
#include "platform/script/TScript.h"

using namespace wintest;

TEST_F(ManagerTest, EachModalClockStartsAtZeroAndPausesWhileCovered) {
    TWindow* game = PushScreen("game");
    TClock* gameClock = game->GetClock();
    ASSERT_NE(nullptr, gameClock);
    EXPECT_EQ(0u, gameClock->Now());
    time.Advance(500);
    EXPECT_EQ(500u, gameClock->Now());

    TWindow* pause = PushScreen("pause");
    TClock* pauseClock = pause->GetClock();
    EXPECT_EQ(0u, pauseClock->Now());
    EXPECT_EQ(pause, manager->TopModal());
    time.Advance(300);
    EXPECT_EQ(500u, gameClock->Now());  // frozen under the pause menu
    EXPECT_EQ(300u, pauseClock->Now());

    manager->CloseWindow(pause);
    EXPECT_EQ(game, manager->TopModal());  // off the stack at once
    time.Advance(100);
    EXPECT_EQ(600u, gameClock->Now());
    EXPECT_EQ(game->GetClock(), gameClock);
    EXPECT_EQ(nullptr, manager->GetModalClock(pause));
}

TEST_F(ManagerTest, TheModalBelowHearsOfTheCloseAfterTheStep) {
    std::vector<std::string> log;
    ProbeWindow* game = new ProbeWindow("game", &log);
    PushScreen("game", game);
    TWindow* dialog = PushScreen("dialog");
    manager->CloseWindow(dialog);
    EXPECT_TRUE(log.empty());
    Idle();
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "game:modalclosed"));
    EXPECT_EQ(1, manager->ModalCount());
}

TEST_F(ManagerTest, OnlyTheTopModalWindowsAnimationsRunOnItsClock) {
    std::vector<std::string> log;
    ProbeWindow* game = new ProbeWindow("game", &log);
    PushScreen("game", game);
    ProbeWindow* sprite = new ProbeWindow("sprite", &log);
    game->AttachChild(sprite);
    sprite->StartWindowAnim(16, true, true, false);
    ASSERT_NE(nullptr, sprite->GetWindowAnim());
    EXPECT_EQ(game->GetClock(), static_cast<TAnimTask*>(sprite->GetWindowAnim())->GetClock());

    time.Advance(16);
    Idle();
    EXPECT_EQ(1, sprite->steps);
    time.Advance(16);
    Idle();
    EXPECT_EQ(2, sprite->steps);

    TWindow* pause = PushScreen("pause");
    for (int i = 0; i < 5; ++i) {
        time.Advance(16);
        Idle();
    }
    EXPECT_EQ(2, sprite->steps);  // held still under the pause menu
    manager->CloseWindow(pause);
    Idle();  // the close takes effect; the game clock has not moved since
    EXPECT_EQ(2, sprite->steps);
    time.Advance(16);
    Idle();
    EXPECT_EQ(3, sprite->steps);
}

TEST_F(ManagerTest, StartingTheAnimationAgainReschedulesTheSameTask) {
    std::vector<std::string> log;
    ProbeWindow* w = new ProbeWindow("w", &log);
    PushScreen("w", w);
    w->StartWindowAnim(16, true, true, false);
    TAnimTask* task = w->GetWindowAnim();
    w->StartWindowAnim(10, true, true, false);
    EXPECT_EQ(task, w->GetWindowAnim());
    time.Advance(10);
    Idle();
    EXPECT_EQ(1, w->steps);  // a single task, on the new interval
    time.Advance(10);
    Idle();
    EXPECT_EQ(2, w->steps);
}

TEST_F(ManagerTest, AStepReturningFalseStopsTheAnimation) {
    std::vector<std::string> log;
    ProbeWindow* w = new ProbeWindow("w", &log);
    PushScreen("w", w);
    w->onStep = [](ProbeWindow*) { return false; };
    w->StartWindowAnim(16, true, true, false);
    for (int i = 0; i < 3; ++i) {
        time.Advance(16);
        Idle();
    }
    EXPECT_EQ(1, w->steps);
}

TEST_F(ManagerTest, AnAnimationStartedBeforeAttachingMovesToTheModalClock) {
    std::vector<std::string> log;
    TWindow* game = PushScreen("game");
    time.Advance(1000);
    TWindow* dialog = PushScreen("dialog");  // clock 0, game clock paused at 1000
    ProbeWindow* w = new ProbeWindow("w", &log);
    w->StartWindowAnim(16, true, true, false);  // not in the tree yet: takes the top modal's clock
    game->AttachChild(w);                       // ... and moves to the game's when it lands there
    EXPECT_EQ(game->GetClock(), w->GetWindowAnim()->GetClock());
    manager->CloseWindow(dialog);
    Idle();
    time.Advance(16);
    Idle();
    EXPECT_EQ(1, w->steps);
}

TEST_F(ManagerTest, AWindowClosingItselfInItsOwnStepDiesAfterTheStep) {
    std::vector<std::string> log;
    bool gone = false;
    TWindow* below = PushScreen("below");
    ProbeWindow* fade = new ProbeWindow("fade", &log);
    fade->destroyed = &gone;
    PushScreen("fade", fade);
    fade->onStep = [this, &gone](ProbeWindow* self) {
        // What a close script does: drop the task, then close the window.
        self->DetachWindowAnim();
        manager->CloseWindow(self);
        EXPECT_FALSE(gone);
        self->SetName("still-here");  // the window may still be touched until the step ends
        return true;
    };
    fade->StartWindowAnim(16, true, true, false);
    time.Advance(16);
    Idle();
    EXPECT_TRUE(gone);
    EXPECT_EQ(below, manager->TopModal());
    EXPECT_EQ(1, manager->GetRoot()->ChildCount());
}

TEST_F(ManagerTest, AWindowClosingItselfWithoutDetachingItsTaskIsSafeToo) {
    std::vector<std::string> log;
    bool gone = false;
    PushScreen("below");
    ProbeWindow* w = new ProbeWindow("w", &log);
    w->destroyed = &gone;
    PushScreen("w", w);
    w->onStep = [this](ProbeWindow* self) {
        manager->CloseWindow(self);
        return true;  // stays scheduled on a task that dies with the window
    };
    w->StartWindowAnim(16, true, true, false);
    time.Advance(16);
    Idle();
    EXPECT_TRUE(gone);
    time.Advance(16);
    Idle();
}

TEST_F(ManagerTest, AWindowClosingItselfInItsClickHandlerDiesAfterTheDispatch) {
    std::vector<std::string> log;
    bool gone = false;
    PushScreen("menu");
    ProbeWindow* dialog = new ProbeWindow("dialog", &log);
    dialog->Resize(1024, 768);
    dialog->destroyed = &gone;
    manager->PushModal(dialog);
    ProbeWindow* ok = new ProbeWindow("ok", &log);
    ok->Resize(100, 50);
    dialog->AttachChild(ok);
    manager->SetFocusWindow(ok);
    manager->TrackMouseOver(ok);
    const TWindow* okAddress = ok;
    ok->onEvent = [this, &gone, dialog](ProbeWindow*) {
        manager->CloseWindow(dialog);
        EXPECT_FALSE(gone);
    };
    Send(kEventLeftDown, 10, 10);
    EXPECT_TRUE(gone);
    EXPECT_EQ(nullptr, manager->GetFocusWindow());
    EXPECT_FALSE(manager->IsTracked(okAddress));
    EXPECT_EQ((std::vector<std::string>{"ok:down(10,10)"}), log);  // the closing dialog is skipped
}

TEST_F(ManagerTest, WindowsClosedOutsideADispatchWaitForTheNextOne) {
    std::vector<std::string> log;
    bool gone = false;
    PushScreen("menu");
    ProbeWindow* w = new ProbeWindow("w", &log);
    w->destroyed = &gone;
    PushScreen("w", w);
    EXPECT_TRUE(manager->CloseWindow(w));
    EXPECT_TRUE(manager->CloseWindow(w));  // twice is harmless
    EXPECT_FALSE(manager->CloseWindow(nullptr));
    EXPECT_FALSE(manager->CloseWindow(manager->GetRoot()));
    EXPECT_FALSE(gone);
    Send(kEventMotion, 5, 5);
    EXPECT_TRUE(gone);
}

TEST_F(ManagerTest, ADestructorThatClosesAnotherWindowIsFollowedThrough) {
    std::vector<std::string> log;
    bool otherGone = false;
    PushScreen("menu");
    ProbeWindow* other = new ProbeWindow("other", &log);
    other->destroyed = &otherGone;
    PushScreen("other", other);
    struct Closer : TWindow {
        TWindow* other;
        ~Closer() override { TWindowManager::Instance()->CloseWindow(other); }
    };
    Closer* closer = new Closer;
    closer->other = other;
    manager->GetRoot()->AttachChild(closer);
    manager->CloseWindow(closer);
    Idle();
    EXPECT_TRUE(otherGone);
    EXPECT_EQ(1, manager->ModalCount());
}

TEST_F(ManagerTest, QuitComesFromAPostedQuitMessageOrAnEmptyStack) {
    EXPECT_EQ(nullptr, manager->TopModal());  // the platform ends the run on an empty stack
    PushScreen("menu");
    EXPECT_FALSE(manager->IsQuitRequested());
    manager->PostMessage(TMessage(kButtonClicked, "x"));
    EXPECT_FALSE(manager->IsQuitRequested());
    manager->PostMessage(TMessage(kQuitNow, "Quit"));
    EXPECT_TRUE(manager->IsQuitRequested());  // at once, before any dispatch
}

TEST_F(ManagerTest, PostedMessagesReachTheTopModalWindowAtTheNextDispatch) {
    std::vector<std::string> log;
    ProbeWindow* w = new ProbeWindow("w", &log);
    PushScreen("w", w);
    manager->PostMessage(TMessage(kButtonClicked, "sender"));
    EXPECT_TRUE(log.empty());
    Send(kEventMotion, 5000, 5000);  // any event delivers them
    EXPECT_EQ((std::vector<std::string>{"w:msg2:sender"}), log);
    Send(kEventMotion, 5000, 5000);
    EXPECT_EQ(1u, log.size());
}

// A window that moves into another modal window from inside its own step goes on animating on
// that window's clock (whose time starts lower than the old one's).
TEST_F(ManagerTest, AWindowMovedToAnotherModalInItsOwnStepKeepsAnimating) {
    std::vector<std::string> log;
    TWindow* game = PushScreen("game");
    ProbeWindow* w = new ProbeWindow("w", &log);
    game->AttachChild(w);
    w->StartWindowAnim(16, true, true, false);
    time.Advance(5000);  // the game clock is far ahead of any new one
    TWindow* dialog = nullptr;
    w->onStep = [&](ProbeWindow* self) {
        if (!dialog) {
            dialog = PushScreen("dialog");
            dialog->AttachChild(self);
        }
        return true;
    };
    Idle();
    ASSERT_EQ(1, w->steps);
    ASSERT_EQ(dialog->GetClock(), w->GetWindowAnim()->GetClock());
    for (int i = 0; i < 3; ++i) {
        time.Advance(16);
        Idle();
    }
    EXPECT_EQ(4, w->steps);
}

// A sequence of screens (the logos before the menu) goes on from the scripts' "OnModalClosed":
// it hears each closed modal window once, by name, after the window below heard of it.
TEST_F(ManagerTest, TheScriptsHearOfEachClosedModalWindowByName) {
    std::vector<std::string> log;
    ProbeWindow* menu = new ProbeWindow("menu", &log);
    PushScreen("menu", menu);
    TScript* script = manager->WindowScript();
    ASSERT_TRUE(script->DoLuaString("heard = '' function Heard() return heard end "
                                    "function OnModalClosed(name) heard = heard .. name .. ';' "
                                    "if name == 'logo1' then CreateWindow{ name = 'next' } end end"));
    manager->CloseWindow(PushScreen("logo1"));
    EXPECT_EQ(nullptr, manager->FindWindow("next")) << "not during the close";
    Idle();
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "menu:modalclosed"));
    EXPECT_NE(nullptr, manager->FindWindow("next")) << "made from the hook";
    // Two closed at once are heard in their closing order; a window that is not modal is not.
    TWindow* second = PushScreen("logo2");
    TWindow* third = PushScreen("logo3");
    manager->CloseWindow(third);
    manager->CloseWindow(second);
    manager->CloseWindow(manager->FindWindow("next"));
    Idle();
    TSharedString heard;
    ASSERT_TRUE(script->CallFunction("Heard", {}, &heard));
    EXPECT_EQ(heard, "logo1;logo3;logo2;");
    EXPECT_EQ(menu, manager->TopModal());
}

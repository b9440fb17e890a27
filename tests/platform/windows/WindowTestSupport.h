/*
 * Send wraps its arguments in an event for the manager, which routes it to windows in its tree.
 * The probe's slots mostly funnel into Note, which appends a line to a log the test owns, runs the
 * test's callback and returns the configured answer, so a test can read back which window was
 * reached and in what order. SetUp must run before anything is sent or pushed, since the manager
 * pointer is null until then.
 */
#pragma once
// Shared pieces of the window tests: a fresh manager on a hand-driven clock, and a window that
// records what reaches it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/Events.h"

namespace wintest {

using testsupport::Event;

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() : time(1000) {}
    void SetUp() override {
        // An instance left by an earlier test goes first, so Instance() makes a new one with no
        // windows carried over.
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
    }
    void TearDown() override { TWindowManager::DestroyInstance(); }

    void Send(int type, int x = 0, int y = 0, int code = 0, int modifiers = 0) {
        manager->DispatchEvent(Event(type, x, y, code, modifiers));
    }
    void Idle() { Send(kEventIdle); }
    // A modal window covering the screen.
    TWindow* PushScreen(const char* name, TWindow* window = nullptr) {
        if (!window) window = new TWindow;
        window->SetName(name);
        window->Resize(1024, 768);
        manager->PushModal(window);
        return window;
    }

    TManualTime time;
    TWindowManager* manager = nullptr;
};

// Records every slot that reaches it as "name:slot(args)" into a shared log; `handles` decides
// what it reports back; `onEvent` runs inside each input slot (to close windows and the like).
class ProbeWindow : public TWindow {
public:
    ProbeWindow(const char* name, std::vector<std::string>* log, bool handlesInput = false)
        : mLog(log), handles(handlesInput) {
        SetName(name);
    }
    ~ProbeWindow() override {
        // The flag belongs to the test and must outlive the window, because it is written from the
        // destructor.
        if (destroyed) *destroyed = true;
    }

    bool HandleLeftButtonDown(const TIntPoint& p) override { return Note("down", p); }
    bool HandleLeftButtonUp(const TIntPoint& p) override { return Note("up", p); }
    bool HandleMouseMotion(const TIntPoint& p) override { return Note("move", p); }
    bool HandleOtherMouseEvent(const TIntPoint& p, int code) override {
        return Note("other" + std::to_string(code), p);
    }
    bool HandleMouseExit() override { return Note("exit"); }
    bool HandleCharacter(int ch) override { return Note("char" + std::to_string(ch)); }
    // Note runs first, so the text is logged even when refused; the slot returns true only with
    // both handles and takesText set.
    bool HandleTextInput(const TSharedString& text) override { return Note("text:" + text.Str()) && takesText; }
    bool HandleKeyPress(int key, int mods) override {
        return Note("key" + std::to_string(key) + "/" + std::to_string(mods));
    }
    bool HandleKeyRelease(int key) override { return Note("release" + std::to_string(key)); }
    bool HandleMessage(const TMessage& m) override { return Note("msg" + std::to_string(m.type) + ":" + m.name.Str()); }
    void HandleFocusGained(TWindow* previous) override {
        Note(std::string("focus<-") + (previous ? previous->GetName().Str() : "none"));
    }
    void HandleModalClosed() override { Note("modalclosed"); }
    bool AnimateStep() override {
        ++steps;
        if (onStep) return onStep(this);
        return true;
    }
    void RenderSelf() override { Note("draw"); }
    void RenderOverChildren() override { Note("over"); }
    bool IsOpaque() const override { return opaque; }

    std::vector<std::string>* mLog;
    bool handles;
    bool takesText = false;
    bool opaque = false;
    bool* destroyed = nullptr;
    int steps = 0;
    std::function<void(ProbeWindow*)> onEvent;
    std::function<bool(ProbeWindow*)> onStep;

private:
    // The line goes in before onEvent runs, so lines from anything the callback triggers follow
    // it. handles is read after the callback, which may change it but must not delete this window
    // directly; closing it through the manager defers the deletion. A press at (150,5) on a window
    // named screen logs "screen:down(150,5)".
    bool Note(const std::string& what, const TIntPoint* p = nullptr) {
        std::string line = GetName().Str() + ":" + what;
        if (p) line += "(" + std::to_string(p->x) + "," + std::to_string(p->y) + ")";
        mLog->push_back(line);
        if (onEvent) onEvent(this);
        return handles;
    }
    bool Note(const std::string& what, const TIntPoint& p) { return Note(what, &p); }
};

}  // namespace wintest

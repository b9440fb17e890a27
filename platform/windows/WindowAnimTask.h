#pragma once
// Internal: the task behind TWindow::StartWindowAnim. It runs the window's AnimateStep and
// outlives a detach until the window manager deletes it at a safe point, so a window may drop
// (or delete) its own task from inside AnimateStep.
#include <cstdint>

#include "platform/core/Task.h"

class TWindow;

class TWindowAnimTask : public TAnimTask {
public:
    explicit TWindowAnimTask(TWindow* window) : mWindow(window) {}
    bool AnimateStep() override;

    TWindow* Window() const { return mWindow; }
    void Orphan() { mWindow = nullptr; Stop(); }
    // Remembers the schedule so the task can restart on another clock.
    void Start(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp);
    void MoveToClock(TClock* clock);

private:
    TWindow* mWindow;
    uint32_t mDelay = 0;
    bool mRepeat = false;
    bool mCatchUp = false;
    bool mStepping = false;
};

#include "platform/windows/WindowAnimTask.h"

#include "platform/windows/TWindow.h"

bool TWindowAnimTask::AnimateStep() {
    if (!mWindow) return false;
    // The task is only deleted after the pass, so it may still be written after the window's step.
    mStepping = true;
    const bool stay = mWindow->AnimateStep();
    mStepping = false;
    return stay;
}

void TWindowAnimTask::Start(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp) {
    mDelay = delayMs;
    mRepeat = repeat;
    mCatchUp = catchUp;
    Schedule(delayMs, repeat, fromNow, catchUp);
}

void TWindowAnimTask::MoveToClock(TClock* clock) {
    if (clock == GetClock()) return;
    SetClock(clock);
    // Due times of the old clock mean nothing on the new one.
    // A task is unscheduled while it steps: a window moved in its own step keeps its animation.
    if (IsScheduled() || mStepping) Schedule(mDelay, mRepeat, true, mCatchUp);
}

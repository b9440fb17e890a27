#include "platform/windows/WindowAnimTask.h"

#include "platform/windows/TWindow.h"

bool TWindowAnimTask::AnimateStep() { return mWindow ? mWindow->AnimateStep() : false; }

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
    if (IsScheduled()) Schedule(mDelay, mRepeat, true, mCatchUp);
}

#include "platform/core/Task.h"

#include "platform/core/Time.h"

TClock::TClock() : mBase(EngineTimeMs()), mPausedAt(0), mPaused(false) {}

uint32_t TClock::Now() const { return mPaused ? mPausedAt : EngineTimeMs() - mBase; }

void TClock::Pause(bool paused) {
    if (paused == mPaused) return;
    if (paused) {
        mPausedAt = Now();
        mPaused = true;
    } else {
        mBase = EngineTimeMs() - mPausedAt;
        mPaused = false;
    }
}

uint32_t TAnimTask::Now() const { return mClock ? mClock->Now() : EngineTimeMs(); }

bool TAnimTask::MsUntilDue(uint32_t& ms) const {
    if (!mScheduled || (mClock && mClock->IsPaused())) return false;
    const int32_t left = static_cast<int32_t>(mDue - Now());
    ms = left > 0 ? static_cast<uint32_t>(left) : 0;
    return true;
}

void TAnimTask::Schedule(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp) {
    mDelay = delayMs;
    mRepeat = repeat;
    mCatchUp = catchUp;
    mDue = (fromNow || !mScheduled ? Now() : mDue) + delayMs;
    mScheduled = true;
    mDone = false;
    ++mChanges;
}

void TAnimTask::Run() {
    if (!mScheduled) return;
    const uint32_t now = Now();
    if (static_cast<int32_t>(now - mDue) < 0) return;
    if (now - mDue > 1000) mDue = now;  // far behind: restart from now
    // AnimateStep may stop, reschedule or (through the owner) delete this task: touch nothing after
    // it unless it asked to stay, so it is unscheduled beforehand.
    mDue += mDelay;
    const bool repeat = mRepeat;
    const uint32_t changes = mChanges;
    mScheduled = false;
    const bool stay = AnimateStep();
    if (!stay || mChanges != changes) return;  // a step that stopped or rescheduled the task decided
    mScheduled = repeat;
    if (repeat && !mCatchUp && static_cast<int32_t>(Now() - mDue) >= 0) mDue = Now() + mDelay;
}

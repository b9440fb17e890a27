#pragma once
// Clocks and scheduled tasks.
#include <cstdint>

// Milliseconds, frozen while paused. Starts at 0 when made.
class TClock {
public:
    TClock();
    uint32_t Now() const;
    void Pause(bool paused);
    bool IsPaused() const { return mPaused; }

private:
    uint32_t mBase;       // engine time at which Now() was 0, excluding paused spans
    uint32_t mPausedAt;   // Now() at the moment of pausing
    bool mPaused;
};

// Something the engine runs each frame (see TPlatform::AddFrameTask).
class TTask {
public:
    virtual ~TTask() {}
    // Called once per frame; does whatever the task does when it is due.
    virtual void Run() = 0;
    // Milliseconds until the task next has work, so an idle engine can sleep until then. False
    // for a task with no time of its own: it runs with every frame and wakes nobody.
    virtual bool MsUntilDue(uint32_t& ms) const { return false; }
};

// A task that steps at an interval on a clock. AnimateStep returns true to stay scheduled.
class TAnimTask : public TTask {
public:
    TAnimTask() = default;
    ~TAnimTask() override = default;

    // First step after `delayMs` (counted from now when `fromNow`, else from the last due time);
    // with `repeat`, again every `delayMs`. `catchUp` runs missed steps one by one;
    // a task more than 1000 ms late restarts from now either way.
    void Schedule(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp);
    void Stop() { mScheduled = false; ++mChanges; }
    // Marks the task finished: it will not step again.
    void SetDone() { mScheduled = false; mDone = true; ++mChanges; }
    bool IsDone() const { return mDone; }
    bool IsScheduled() const { return mScheduled; }
    // The clock the task reads (null = the engine's time). Not owned.
    void SetClock(TClock* clock) { mClock = clock; }
    TClock* GetClock() const { return mClock; }
    uint32_t Now() const;
    // Until the next step on the task's clock, 0 when due or late; false while the task is not
    // scheduled or its clock stands still (it cannot come due before something else happens).
    bool MsUntilDue(uint32_t& ms) const override;

    // Runs AnimateStep when due.
    void Run() override;
    virtual bool AnimateStep() { return false; }

private:
    TClock* mClock = nullptr;
    uint32_t mDelay = 0;
    uint32_t mDue = 0;
    bool mRepeat = false;
    bool mCatchUp = false;
    bool mScheduled = false;
    bool mDone = false;
    uint32_t mChanges = 0;  // counts Schedule, Stop and SetDone, so Run sees what a step did
};

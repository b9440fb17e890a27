// Scheduled tasks on a clock.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace {

class StepTask : public TAnimTask {
public:
    std::function<bool(StepTask*)> step;
    int steps = 0;
    bool AnimateStep() override {
        ++steps;
        return step ? step(this) : true;
    }
};

}  // namespace

// A task whose step deletes it (a frame task removing and freeing itself) and answers false:
// Run must not touch it afterwards (the sanitizer catches a write).
TEST(AnimTask, StepMayDeleteTheTaskWhenItAnswersFalse) {
    TManualTime time(1000);
    StepTask* task = new StepTask;
    int ran = 0;
    task->step = [&ran](StepTask* self) {
        ++ran;
        delete self;
        return false;
    };
    task->Schedule(16, true, true, false);
    time.Advance(16);
    task->Run();
    EXPECT_EQ(ran, 1);
}

TEST(AnimTask, RepeatsStopsAndRestartsWhenFarBehind) {
    TManualTime time(0);
    StepTask task;
    task.Schedule(16, true, true, false);
    time.Advance(15);
    task.Run();
    EXPECT_EQ(task.steps, 0);
    time.Advance(1);
    task.Run();
    EXPECT_EQ(task.steps, 1);
    EXPECT_TRUE(task.IsScheduled());

    // More than 1000 ms late: one step now, the next a full interval from now.
    time.Advance(5000);
    task.Run();
    EXPECT_EQ(task.steps, 2);
    time.Advance(15);
    task.Run();
    EXPECT_EQ(task.steps, 2);
    time.Advance(1);
    task.Run();
    EXPECT_EQ(task.steps, 3);

    // Stopped from inside its own step, even when the step answers true.
    task.step = [](StepTask* self) {
        self->Stop();
        return true;
    };
    time.Advance(16);
    task.Run();
    EXPECT_EQ(task.steps, 4);
    EXPECT_FALSE(task.IsScheduled());
    time.Advance(100);
    task.Run();
    EXPECT_EQ(task.steps, 4);

    // Answering false ends a repeating task; a one-shot task steps once.
    task.step = [](StepTask*) { return false; };
    task.Schedule(10, true, true, false);
    time.Advance(10);
    task.Run();
    EXPECT_FALSE(task.IsScheduled());
    task.step = nullptr;
    task.Schedule(10, false, true, false);
    time.Advance(10);
    task.Run();
    time.Advance(10);
    task.Run();
    EXPECT_EQ(task.steps, 6);
    EXPECT_FALSE(task.IsScheduled());
}

#pragma once
// The list of tasks run on every idle event fetch (effect sprites and the like).
#include <cstdint>
#include <vector>

class TTask;

// Tasks are not owned. Adding and removing are safe while the list runs: a task may remove
// itself or any other (a removed task is not run again in that pass), and a task added during
// a pass first runs in the next one.
class TFrameTaskList {
public:
    // Adding a task that is already listed does nothing.
    void Add(TTask* task);
    // True when the task was listed.
    bool Remove(TTask* task);
    bool Contains(TTask* task) const;
    int Count() const;
    // Milliseconds until the first listed task has work (TTask::MsUntilDue), at most `limit`.
    uint32_t DueIn(uint32_t limit) const;
    void RunAll();
    void Clear();

private:
    std::vector<TTask*> mTasks;  // removed entries become null while a pass runs
    int mRunDepth = 0;
};

/*
 * Keeps an ordered list of task pointers that tasks may change while it is being run. During a
 * pass a removal blanks its slot and an addition goes to the end, so positions stay put. The
 * outermost pass sweeps out the blanks when it ends.
 */
#include "platform/system/FrameTasks.h"

#include <algorithm>

#include "platform/core/Task.h"

void TFrameTaskList::Add(TTask* task) {
    if (!task || Contains(task)) return;
    mTasks.push_back(task);
}

bool TFrameTaskList::Remove(TTask* task) {
    if (!task) return false;
    auto it = std::find(mTasks.begin(), mTasks.end(), task);
    if (it == mTasks.end()) return false;
    if (mRunDepth > 0)
        *it = nullptr;  // the running pass holds indices into the list
    else
        mTasks.erase(it);
    return true;
}

bool TFrameTaskList::Contains(TTask* task) const {
    return task && std::find(mTasks.begin(), mTasks.end(), task) != mTasks.end();
}

int TFrameTaskList::Count() const {
    return static_cast<int>(std::count_if(mTasks.begin(), mTasks.end(), [](TTask* t) { return t != nullptr; }));
}

uint32_t TFrameTaskList::DueIn(uint32_t limit) const {
    uint32_t wait = limit;
    for (TTask* task : mTasks) {
        uint32_t ms = 0;
        // Tasks that report no due time leave the wait alone, so an empty list returns the limit.
        if (task && task->MsUntilDue(ms) && ms < wait) wait = ms;
    }
    return wait;
}

void TFrameTaskList::RunAll() {
    ++mRunDepth;
    const size_t n = mTasks.size();
    for (size_t i = 0; i < n && i < mTasks.size(); ++i) {
        TTask* task = mTasks[i];
        if (task) task->Run();  // may delete itself after removing itself: not touched again
    }
    // A nested pass must not compact the list, because the outer one still walks it by index.
    if (--mRunDepth == 0) mTasks.erase(std::remove(mTasks.begin(), mTasks.end(), nullptr), mTasks.end());
}

void TFrameTaskList::Clear() {
    if (mRunDepth > 0)
        std::fill(mTasks.begin(), mTasks.end(), nullptr);
    else
        mTasks.clear();
}

/*
 * Collects the numbers of finished channels in one vector behind a mutex until they are taken or
 * cleared. A push can also call a wake function, which is kept in an atomic so that it can be
 * changed without the lock.
 */
#include "platform/audio/FinishedQueue.h"

#include <atomic>
#include <mutex>

namespace {
struct TQueue {
    std::mutex lock;
    std::vector<int> channels;
};

// Never destroyed: the audio thread may still report a channel while statics are torn down.
TQueue& Queue() {
    static TQueue* queue = new TQueue;
    return *queue;
}
std::atomic<void (*)()> gWake{nullptr};
}  // namespace

void PushFinishedChannel(int channel) {
    TQueue& q = Queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.channels.push_back(channel);
    }
    // The lock is already released, so a wake function may itself look into the queue without a
    // deadlock. One load serves both the test and the call.
    if (void (*wake)() = gWake.load()) wake();
}

void SetFinishedChannelWake(void (*wake)()) { gWake.store(wake); }

bool HasFinishedChannels() {
    TQueue& q = Queue();
    std::lock_guard<std::mutex> guard(q.lock);
    return !q.channels.empty();
}

void TakeFinishedChannels(std::vector<int>& out) {
    TQueue& q = Queue();
    std::lock_guard<std::mutex> guard(q.lock);
    out.insert(out.end(), q.channels.begin(), q.channels.end());
    q.channels.clear();
}

void ClearFinishedChannels() {
    TQueue& q = Queue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.channels.clear();
}

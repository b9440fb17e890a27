#include "platform/system/SystemEventWait.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

struct TWaker {
    std::mutex lock;
    std::condition_variable woken;
    bool pending = false;
    // Set by a push from another thread: SDL tells its watchers before the event is queued.
    // Clearing the wake leaves it, so that such an event is not waited past.
    bool pushed = false;
};

// Never destroyed: the audio thread may wake it while statics are torn down.
TWaker& Waker() {
    static TWaker* waker = new TWaker;
    return *waker;
}

// The SDL event that ends an SDL wait: registered once, on the main thread.
std::atomic<Uint32> gWakeType{0};
// Set while the main thread waits in SDL, so a wake from another thread sends the SDL event.
std::atomic<bool> gInSdlWait{false};

}  // namespace

bool VideoDriverCanWait() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* name : {"x11", "wayland", "windows", "cocoa"})
        if (std::strcmp(driver, name) == 0) return true;
    return false;
}

void WakeSystemEventWait() {
    TWaker& w = Waker();
    {
        std::lock_guard<std::mutex> guard(w.lock);
        w.pending = true;
    }
    w.woken.notify_one();
    const Uint32 type = gWakeType.load();
    if (type != 0 && gInSdlWait.load()) {
        // The event itself means nothing: the platform's mapping drops it.
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        SDL_PushEvent(&e);
    }
}

namespace {
// An event pushed from another thread while the condition waits.
int WakeOnPush(void*, SDL_Event* e) {
    if (e->type == gWakeType.load()) return 0;
    {
        TWaker& w = Waker();
        std::lock_guard<std::mutex> guard(w.lock);
        w.pushed = true;
    }
    WakeSystemEventWait();
    return 0;
}
}  // namespace

void ClearSystemEventWake() {
    TWaker& w = Waker();
    std::lock_guard<std::mutex> guard(w.lock);
    w.pending = false;
}

bool WaitForSystemEvent(SDL_Event& e, uint32_t timeoutMs) {
    if (timeoutMs == 0) return SDL_PollEvent(&e) == 1;
    if (VideoDriverCanWait()) {
        SDL_DelEventWatch(WakeOnPush, nullptr);  // SDL's own wait sees pushed events
        if (gWakeType.load() == 0) {
            const Uint32 type = SDL_RegisterEvents(1);
            if (type != static_cast<Uint32>(-1)) gWakeType.store(type);
        }
        gInSdlWait.store(true);
        // A wake between the check of what is due and here has left its mark: do not wait.
        bool pending;
        {
            std::lock_guard<std::mutex> guard(Waker().lock);
            pending = Waker().pending;
        }
        const bool got = pending ? SDL_PollEvent(&e) == 1 : SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs)) == 1;
        gInSdlWait.store(false);
        return got;
    }
    // SDL forgets its watchers when it quits: listed afresh for each wait, once.
    SDL_DelEventWatch(WakeOnPush, nullptr);
    SDL_AddEventWatch(WakeOnPush, nullptr);
    // An event pushed before the watch was back in place is already queued: take it now
    // instead of waiting out the timeout.
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return SDL_PollEvent(&e) == 1;
    TWaker& w = Waker();
    bool pushed;
    {
        std::unique_lock<std::mutex> guard(w.lock);
        w.woken.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&w] { return w.pending || w.pushed; });
        w.pending = false;
        pushed = w.pushed;
        w.pushed = false;
    }
    if (SDL_PollEvent(&e) == 1) return true;
    // Woken by a push whose event is not queued yet: it follows at once, so wait for it
    // briefly rather than lose it until the next wake.
    for (int tries = 0; pushed && tries < 50; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (SDL_PollEvent(&e) == 1) return true;
    }
    return false;
}

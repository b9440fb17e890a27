#pragma once
// What the frame benchmark measures in each program, the same way for the game and its peer:
// CPU time of the main thread and of the whole process, frames, and the main thread's wake-ups
// (the times it went to sleep of its own accord and was woken: Linux's voluntary context
// switches of the thread). One result line on stdout per run.
#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace framebench {

inline double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

inline long VoluntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

// Call Start and Stop on the main thread.
class TFrameMeter {
public:
    void Start(unsigned frames) {
        mFrames0 = frames;
        mWall0 = ClockMs(CLOCK_MONOTONIC);
        mThread0 = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        mProcess0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
        mWakes0 = VoluntarySwitches();
    }
    double ElapsedMs() const { return ClockMs(CLOCK_MONOTONIC) - mWall0; }
    // The result line: "frames=... wall_ms=... thread_cpu_ms=... process_cpu_ms=... wakeups=... renderer=...".
    void Stop(unsigned frames, const std::string& renderer) const {
        std::printf("frames=%u wall_ms=%.1f thread_cpu_ms=%.2f process_cpu_ms=%.2f wakeups=%ld renderer=%s\n",
                    frames - mFrames0, ClockMs(CLOCK_MONOTONIC) - mWall0, ClockMs(CLOCK_THREAD_CPUTIME_ID) - mThread0,
                    ClockMs(CLOCK_PROCESS_CPUTIME_ID) - mProcess0, VoluntarySwitches() - mWakes0,
                    renderer.empty() ? "?" : renderer.c_str());
        std::fflush(stdout);
    }

private:
    unsigned mFrames0 = 0;
    double mWall0 = 0, mThread0 = 0, mProcess0 = 0;
    long mWakes0 = 0;
};

}  // namespace framebench

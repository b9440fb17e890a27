#pragma once
// What the load benchmark reads in the game and in its peer alike: a monotonic clock and the
// process's memory from /proc/self/status (VmHWM, the peak resident set, and VmRSS, the current).
#include <time.h>

#include <fstream>
#include <string>

namespace loadbench {

inline double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

struct TMemory {
    long hwmKb = -1;
    long rssKb = -1;
};

inline TMemory ReadMemory() {
    TMemory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) m.hwmKb = std::stol(line.substr(6));
        if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
    }
    return m;
}

}  // namespace loadbench

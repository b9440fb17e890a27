/*
 * Answers every time request from one replaceable source, or from a steady clock while none is
 * installed.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace {
std::function<uint32_t()>& Source() {
    static std::function<uint32_t()> source;
    return source;
}

uint32_t RealMs() {
    using namespace std::chrono;
    // Fixed at the first call that reaches it, so that call gives about 0 and later ones count up.
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
}  // namespace

uint32_t EngineTimeMs() { return Source() ? Source()() : RealMs(); }

void SetEngineTimeSource(std::function<uint32_t()> source) { Source() = std::move(source); }

TManualTime::TManualTime(uint32_t startMs) : mNow(startMs) {
    SetEngineTimeSource([this] { return mNow; });
}

TManualTime::~TManualTime() { SetEngineTimeSource({}); }

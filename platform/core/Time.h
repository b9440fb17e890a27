#pragma once
// The engine's millisecond clock. Everything that measures time reads it through here,
// so tests can drive time by hand.
#include <cstdint>
#include <functional>

// Milliseconds since the engine started (SDL's ticks unless a test source is installed).
uint32_t EngineTimeMs();
// Installs a time source; an empty function restores the real clock.
void SetEngineTimeSource(std::function<uint32_t()> source);

// A hand-driven clock for tests: installs itself on construction, restores on destruction.
class TManualTime {
public:
    explicit TManualTime(uint32_t startMs = 0);
    ~TManualTime();
    void Advance(uint32_t ms) { mNow += ms; }
    void Set(uint32_t ms) { mNow = ms; }
    uint32_t Now() const { return mNow; }

private:
    uint32_t mNow;
};

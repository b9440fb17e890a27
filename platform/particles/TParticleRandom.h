#pragma once
// The particle system's own random source: seedable, and the same numbers on every machine,
// so an effect replays exactly from a seed.
#include <cstdint>

class TParticleRandom {
public:
    explicit TParticleRandom(uint32_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint32_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1).
    float NextFloat();
    // Uniform between a and b (either order).
    float Range(float a, float b);

private:
    uint64_t mState = 0;
};

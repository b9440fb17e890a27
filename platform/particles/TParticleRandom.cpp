#include "platform/particles/TParticleRandom.h"

void TParticleRandom::SetSeed(uint32_t seed) {
    // Spread the seed over the state so that nearby seeds give unrelated sequences.
    uint64_t z = static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    mState = z ^ (z >> 31);
    if (mState == 0) mState = 0x2545F4914F6CDD1Dull;  // xorshift must never hold 0
}

uint32_t TParticleRandom::NextU32() {
    mState ^= mState >> 12;
    mState ^= mState << 25;
    mState ^= mState >> 27;
    return static_cast<uint32_t>((mState * 0x2545F4914F6CDD1Dull) >> 32);
}

float TParticleRandom::NextFloat() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float TParticleRandom::Range(float a, float b) { return a + (b - a) * NextFloat(); }

/*
 * Simulates one emitter step by step: living particles age and move, dead ones are erased, then
 * new ones are born. Step works out how many births the burst and the rate owe, Emit cuts that
 * number to the count, max and room limits, and EmitOne draws one particle's values from the
 * sampler. Deaths are credited to the caller's room before births spend it, so a freed place can
 * be refilled in the same step.
 */
#include "platform/particles/TParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/TParticleSampler.h"

namespace {
const float kDegToRad = 3.14159265358979f / 180.0f;
}

void TParticleEmitter::Step(float dt, TParticleSampler& sampler, int& room) {
    if (dt < 0) dt = 0;
    for (TParticle& p : mParticles) {
        p.age += dt;
        p.vel = p.vel + p.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.rotation += p.spin * dt;
    }
    const size_t before = mParticles.size();
    mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
                                    [](const TParticle& p) { return p.age >= p.life; }),
                     mParticles.end());
    room += static_cast<int>(before - mParticles.size());

    // Checked only after the particles have moved, so those of a stopped emitter still fly on and
    // die.
    if (mFinished) return;
    mTime += dt;
    if (mTime < mSpec.delay) return;
    if (!mStarted) {
        mStarted = true;
        Emit(mSpec.burst, sampler, room);
    }
    if (mSpec.rate > 0) {
        mAccumulated += mSpec.rate * dt;
        // The fraction is carried over: at rate 25 and dt 0.1, 2.5 are owed, so 2 are born and 0.5
        // waits.
        const float whole = std::floor(mAccumulated);
        mAccumulated -= whole;
        // A long stall must not pour out an unbounded number at once.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(mSpec.max))), sampler, room);
    }
    const bool countReached = mSpec.count > 0 && mEmitted >= mSpec.count;
    const bool timeOver = mSpec.duration > 0 && mTime - mSpec.delay >= mSpec.duration;
    // Without a rate the burst is all there is, so the emitter finishes in the step that starts
    // it.
    if (countReached || timeOver || mSpec.rate <= 0) mFinished = true;
}

void TParticleEmitter::Emit(int n, TParticleSampler& sampler, int& room) {
    for (int i = 0; i < n; ++i) {
        if (mSpec.count > 0 && mEmitted >= mSpec.count) return;
        if (static_cast<int>(mParticles.size()) >= mSpec.max || room <= 0) return;
        EmitOne(sampler);
        --room;
    }
}

void TParticleEmitter::EmitOne(TParticleSampler& sampler) {
    sampler.BeginEmission();
    TParticleRandom& random = sampler.Random();
    TParticle p;
    // The order of the random draws matters: moving one changes what a given seed replays.
    const TVec2 spread = sampler.Vector(mSpec.spread);
    p.pos = sampler.Vector(mSpec.pos);
    p.pos.x += random.Range(-spread.x, spread.x);
    p.pos.y += random.Range(-spread.y, spread.y);

    TVec2 dir = sampler.Vector(mSpec.dir);
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A near-zero vector has no direction to normalise, so (0, -1), the spec's default, stands in.
    dir = length > 1e-6f ? dir * (1.0f / length) : TVec2(0, -1);
    const float cone = sampler.Scalar(mSpec.angle);
    const float turn = random.Range(-cone, cone) * kDegToRad;
    const float c = std::cos(turn), s = std::sin(turn);
    const TVec2 turned(dir.x * c - dir.y * s, dir.x * s + dir.y * c);
    p.vel = turned * sampler.Scalar(mSpec.speed);
    p.gravity = sampler.Vector(mSpec.gravity);

    p.life = std::max(sampler.Scalar(mSpec.life), 0.001f);
    p.scale = sampler.Scalar(mSpec.scale);
    p.rotation = sampler.Scalar(mSpec.rotation) * kDegToRad;
    p.spin = sampler.Scalar(mSpec.spin) * kDegToRad;
    mParticles.push_back(p);
    ++mEmitted;
}

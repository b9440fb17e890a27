#pragma once
// One emitter of an effect and the particles it has born. Pure simulation: the system
// draws the particles.
#include <boost/shared_ptr.hpp>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/particles/TParticleEmitterSpec.h"

class TParticleSampler;
class TTexture;

struct TParticle {
    TVec2 pos;         // screen coordinates
    TVec2 vel;         // pixels per second
    TVec2 gravity;     // pixels per second squared
    float age = 0;     // seconds
    float life = 1;    // seconds
    float scale = 1;   // factor on the size curve
    float rotation = 0;  // radians
    float spin = 0;      // radians per second
};

class TParticleEmitter {
public:
    explicit TParticleEmitter(const TParticleEmitterSpec& spec) : mSpec(spec) {}

    // Ages and moves the living particles by dt seconds, then bears the new ones. `room` is how
    // many more particles the effect may hold: the ones that die here add to it, each birth
    // takes one, and none is born while it is 0.
    void Step(float dt, TParticleSampler& sampler, int& room);
    // Ends emission; the living particles fly on.
    void Stop() { mFinished = true; }
    // No more particles will be born.
    bool IsFinished() const { return mFinished; }
    bool HasParticles() const { return !mParticles.empty(); }

    const TParticleEmitterSpec& GetSpec() const { return mSpec; }
    const std::vector<TParticle>& GetParticles() const { return mParticles; }
    int GetEmittedCount() const { return mEmitted; }

    // Set by whoever draws; kept here so each emitter loads its image once.
    boost::shared_ptr<TTexture> texture;
    float maxSize = 1;           // the largest factor its image is drawn at
    bool sizeCapLogged = false;  // a particle was drawn smaller than it asked

private:
    void Emit(int n, TParticleSampler& sampler, int& room);
    void EmitOne(TParticleSampler& sampler);

    TParticleEmitterSpec mSpec;
    std::vector<TParticle> mParticles;
    float mTime = 0;         // seconds since the emitter was made
    float mAccumulated = 0;  // fraction of a particle owed by the rate
    int mEmitted = 0;
    bool mStarted = false;
    bool mFinished = false;
};

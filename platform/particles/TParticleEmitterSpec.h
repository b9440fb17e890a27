#pragma once
// Everything one `Emitter{...}` call of an effect script sets. Defaults are those of a
// key the script leaves out.
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/particles/TParticleValues.h"

struct TParticleEmitterSpec {
    TSharedString texture;            // image name for TTexture::Get; empty draws nothing
    int blend = 0;                    // renderer blend mode: 0 normal, 2 additive ... 4

    TParticleVector pos;              // where a particle is born (screen coordinates)
    TParticleVector spread;           // random offset added to pos, within +-x and +-y
    TParticleVector dir{0, -1};       // direction of flight; turned at random within +-angle
    TParticleScalar angle;            // degrees
    TParticleScalar speed;            // pixels per second
    TParticleVector gravity;          // pixels per second squared

    float rate = 0;                   // particles per second
    int burst = 0;                    // particles born at once when the emitter starts
    int count = 0;                    // total particles; 0 = no limit
    float duration = 0;               // seconds of emission; 0 = no limit
    float delay = 0;                  // seconds before the emitter starts
    int max = 256;                    // at most this many alive at once

    TParticleScalar life{1.0f};       // seconds
    TParticleCurve size;              // scale over life
    TParticleScalar scale{1.0f};      // per-particle factor on size
    TParticleCurve alpha;             // opacity over life
    TRgbaColor color;                 // tint at birth
    bool hasColorEnd = false;
    TRgbaColor colorEnd;              // tint at death when set
    TParticleScalar rotation;         // degrees at birth
    TParticleScalar spin;             // degrees per second
};

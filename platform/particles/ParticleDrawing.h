#pragma once
// Internal: what the particle system needs from the video module.
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

class TParticleEmitter;

// Fetches the emitter's image (logged when it is missing) and the largest size it is drawn at.
void LoadEmitterTexture(TParticleEmitter& emitter, const TSharedString& scriptName);
// Draws the emitter's living particles, moved by `offset`, their opacity times `alpha`; a
// particle larger than kMaxParticleSide is drawn at that size (logged once per emitter).
void DrawEmitterParticles(TParticleEmitter& emitter, const TVec2& offset, float alpha, const TSharedString& scriptName);

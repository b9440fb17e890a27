#pragma once
// Internal: what the particle system needs from the video module.
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

class TParticleEmitter;

// Fetches the emitter's image (logged when it is missing).
void LoadEmitterTexture(TParticleEmitter& emitter, const TSharedString& scriptName);
// Draws the emitter's living particles, moved by `offset`, their opacity times `alpha`.
void DrawEmitterParticles(const TParticleEmitter& emitter, const TVec2& offset, float alpha);

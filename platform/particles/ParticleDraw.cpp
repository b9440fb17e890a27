// Particles onto the renderer: one textured sprite each, tinted and faded over its life.
#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/particles/ParticleDrawing.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/particles/TParticleEmitter.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void LoadEmitterTexture(TParticleEmitter& emitter, const TSharedString& scriptName) {
    const TSharedString& name = emitter.GetSpec().texture;
    // An emitter without an image name is no error: nothing is logged and its texture is left as
    // it was.
    if (name.IsEmpty()) return;
    emitter.texture = TTexture::Get(name, 0);
    if (emitter.texture) {
        const int side = std::max(emitter.texture->GetWidth(), emitter.texture->GetHeight());
        // maxSize is a scale factor, not a pixel count, and is at least 1. With a cap of 1000,
        // say, a picture 250 pixels on its longer side may be scaled up to 4, while one wider than
        // the cap may still be drawn at its own size.
        emitter.maxSize = side > 0 ? std::max(1.0f, static_cast<float>(kMaxParticleSide) / side) : 1.0f;
    } else {
        // Every effect that names it would say so again; once per picture is enough.
        static std::set<TSharedString> reported;
        if (reported.insert(name).second)
            DebugPrintf("Particle script %s: no particle image '%s'; its particles are not drawn",
                        scriptName.CStr(), name.CStr());
    }
}

void DrawEmitterParticles(TParticleEmitter& emitter, const TVec2& offset, float alpha, const TSharedString& scriptName) {
    if (!emitter.texture || alpha <= 0.0f) return;
    const TParticleEmitterSpec& spec = emitter.GetSpec();
    TRenderer* renderer = TRenderer::Instance();
    // The blend mode belongs to the shared renderer, so it is saved here and put back after the
    // loop. An early return added between the two would leak this emitter's mode into later
    // drawing.
    const int previousBlend = renderer->GetBlendMode();
    // A spec without a mode of its own (-1) draws with the renderer's current one.
    if (spec.blend >= 0) renderer->SetBlendMode(spec.blend);
    for (const TParticle& p : emitter.GetParticles()) {
        // A particle with no lifetime counts as being at its end, which also avoids dividing by
        // zero.
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        TRgbaColor c = spec.color;
        if (spec.hasColorEnd) {
            c.r = Lerp(spec.color.r, spec.colorEnd.r, t);
            c.g = Lerp(spec.color.g, spec.colorEnd.g, t);
            c.b = Lerp(spec.color.b, spec.colorEnd.b, t);
            c.a = Lerp(spec.color.a, spec.colorEnd.a, t);
        }
        const float a = spec.alpha.At(t) * c.a * alpha;
        float size = spec.size.At(t) * p.scale;
        // Written as negations so that NaN is skipped too.
        if (!(a > 0.0f) || !(size > 0.0f)) continue;
        if (size > emitter.maxSize) {
            if (!emitter.sizeCapLogged)
                DebugPrintf("Particle script %s: particles larger than %d pixels are drawn at that size",
                            scriptName.CStr(), kMaxParticleSide);
            emitter.sizeCapLogged = true;
            size = emitter.maxSize;
        }
        // The product of curve, colour and caller opacity can exceed 1, so it is capped.
        TDrawSpec draw(p.pos + offset, a > 1.0f ? 1.0f : a, 1.0f, 0);
        draw.transform.ApplyScale(size);
        draw.transform.ApplyRotation(p.rotation);
        // The colour's own alpha already went into the opacity above, so the tint carries 1.
        draw.tint = TRgbaColor(c.r, c.g, c.b, 1.0f);
        draw.blendMode = spec.blend;
        emitter.texture->Draw(draw);
    }
    renderer->SetBlendMode(previousBlend);
}

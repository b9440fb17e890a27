/*
 * Reads a curve at a point of life, holding the end keys outside 0 to 1.
 */
#include "platform/particles/TParticleValues.h"

float TParticleCurve::At(float t) const {
    if (keys.empty()) return 1.0f;
    if (keys.size() == 1 || t <= 0.0f) return keys.front();
    if (t >= 1.0f) return keys.back();
    // With 3 keys, t 0.75 gives pos 1.5, halfway between keys 1 and 2.
    const float pos = t * static_cast<float>(keys.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    if (i + 1 >= keys.size()) return keys.back();
    const float f = pos - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * f;
}

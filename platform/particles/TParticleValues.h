#pragma once
// The kinds of value an effect script gives an emitter key.
#include <cstddef>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

// A number: fixed, drawn at random from a range, or the first float of a particle function.
struct TParticleScalar {
    enum Kind { kConstant, kRange, kFunction };
    Kind kind = kConstant;
    float a = 0, b = 0;
    TSharedString function;

    TParticleScalar() = default;
    explicit TParticleScalar(float v) : a(v), b(v) {}
    static TParticleScalar Range(float lo, float hi);
    static TParticleScalar Function(const TSharedString& name);
};

// A 2D vector: fixed, or the first two floats of a particle function.
struct TParticleVector {
    bool fromFunction = false;
    TVec2 value;
    TSharedString function;

    TParticleVector() = default;
    TParticleVector(float x, float y) : value(x, y) {}
    static TParticleVector Function(const TSharedString& name);
};

// A value over a particle's life: keys spread evenly from birth (t 0) to death (t 1),
// linear between them.
struct TParticleCurve {
    std::vector<float> keys;

    TParticleCurve() : keys(1, 1.0f) {}
    explicit TParticleCurve(std::vector<float> k) : keys(std::move(k)) {
        if (keys.empty()) keys.push_back(1.0f);
    }
    float At(float t) const;
};

inline TParticleScalar TParticleScalar::Range(float lo, float hi) {
    TParticleScalar s;
    s.kind = kRange;
    s.a = lo;
    s.b = hi;
    return s;
}

inline TParticleScalar TParticleScalar::Function(const TSharedString& name) {
    TParticleScalar s;
    s.kind = kFunction;
    s.function = name;
    return s;
}

inline TParticleVector TParticleVector::Function(const TSharedString& name) {
    TParticleVector v;
    v.fromFunction = true;
    v.function = name;
    return v;
}

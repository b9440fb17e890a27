/*
 * Builds, combines and inverts matrices that take points as row vectors, so a further step
 * multiplies on the right.
 */
#include "platform/core/Geometry.h"

#include <cmath>

void TMatrix3x3::MakeIdentity() {
    m[0] = TVec3(1, 0, 0);
    m[1] = TVec3(0, 1, 0);
    m[2] = TVec3(0, 0, 1);
}

// Row 2 is left alone, so the sprite turns about its own origin. A quarter turn takes row 0 from
// (1, 0) to (0, 1).
void TMatrix3x3::ApplyRotation(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    for (int i = 0; i < 2; ++i) {
        const float x = m[i].x, y = m[i].y;
        m[i].x = x * c - y * s;
        m[i].y = x * s + y * c;
    }
}

void TMatrix3x3::ApplyScale(float sx, float sy) {
    for (int i = 0; i < 2; ++i) {
        m[i].x *= sx;
        m[i].y *= sy;
    }
}

TVec2 TMatrix3x3::Transform(const TVec2& p) const {
    return {p.x * m[0].x + p.y * m[1].x + m[2].x, p.x * m[0].y + p.y * m[1].y + m[2].y};
}

TMatrix3x3 TMatrix3x3::operator*(const TMatrix3x3& o) const {
    TMatrix3x3 r;
    for (int i = 0; i < 3; ++i) {
        const TVec3& a = m[i];
        r.m[i].x = a.x * o.m[0].x + a.y * o.m[1].x + a.z * o.m[2].x;
        r.m[i].y = a.x * o.m[0].y + a.y * o.m[1].y + a.z * o.m[2].y;
        r.m[i].z = a.x * o.m[0].z + a.y * o.m[1].z + a.z * o.m[2].z;
    }
    return r;
}

// Assumes the third column is 0, 0, 1. False, with `out` untouched, when the determinant is nearly
// 0. Scale 2 with translation 10 inverts to scale 0.5 with translation -5.
bool TMatrix3x3::Invert(TMatrix3x3& out) const {
    const float a = m[0].x, b = m[0].y, c = m[1].x, d = m[1].y;
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out.m[0] = TVec3(d * inv, -b * inv, 0);
    out.m[1] = TVec3(-c * inv, a * inv, 0);
    const float tx = m[2].x, ty = m[2].y;
    out.m[2] = TVec3(-(tx * out.m[0].x + ty * out.m[1].x), -(tx * out.m[0].y + ty * out.m[1].y), 1);
    return true;
}

/*
 * Builds and copies draw specs, and folds a child's spec into its parent's.
 */
#include "platform/video/TDrawSpec.h"

TDrawSpec::TDrawSpec(const TVec2& position, float alpha_, float scale, int flags_)
    : alpha(alpha_), flags(flags_), blendMode(kBlendDefault) {
    transform.MakeIdentity();
    if (scale != 1.0f) transform.ApplyScale(scale);
    transform.SetTranslation(position);
}

TDrawSpec::TDrawSpec(const TDrawSpec& o)
    : transform(o.transform), pivot(o.pivot), tint(o.tint), alpha(o.alpha), source(o.source),
      flags(o.flags), blendMode(o.blendMode) {}

TDrawSpec& TDrawSpec::operator=(const TDrawSpec& o) {
    transform = o.transform;
    pivot = o.pivot;
    tint = o.tint;
    alpha = o.alpha;
    source = o.source;
    flags = o.flags;
    blendMode = o.blendMode;
    return *this;
}

void TDrawSpec::Combine(const TDrawSpec& child, TDrawSpec& out, const TDrawSpec& parent) {
    // Work on a copy: out may alias either input.
    TDrawSpec r(child);
    // Translation sits in row 2, so points are row vectors: the child's transform acts first and
    // the parent's then moves the result.
    r.transform = child.transform * parent.transform;
    r.alpha = child.alpha * parent.alpha;
    // Only the two flips come down from the parent; mirrored in both, 1 ^ 1 = 0 draws unmirrored.
    r.flags = child.flags ^ (parent.flags & 3);
    if (child.blendMode == kBlendDefault) r.blendMode = parent.blendMode;
    out = r;
}

#pragma once
// How one sprite or texture is drawn: transform, pivot, tint, opacity, source rectangle, flags
// and blend mode. Children combine their spec with their parent's (Combine).
#include "platform/core/Geometry.h"
#include "platform/video/BlendModes.h"

enum {
    kDrawFlipX = 1,       // mirror the picture left to right (combines with the parent's by XOR)
    kDrawFlipY = 2,       // mirror it top to bottom (likewise)
    kDrawSourceRect = 4,  // `source` picks a rectangle of the texture
    kDrawPivot = 8,       // `pivot` (texture pixels from the source's top-left) sits at the
                          // translation and scale and rotation turn about it; without it the
                          // picture's centre does
};

struct TDrawSpec {
    TMatrix3x3 transform;  // rows 0-1 rotation and scale, row 2 the translation (x, y, 1)
    TVec2 pivot;
    TRgbaColor tint;       // colour multiplier, 0..1
    float alpha;           // opacity; clamped to 0..1 when drawn
    TIntRect source;
    int flags;
    int blendMode;         // kBlendNormal..kBlendMultiplicative, or -1 = the parent's

    // Identity transform, uniformly scaled when scale is not 1, translated to `position`;
    // pivot (0, 0), white tint, source all 0, blend mode -1.
    explicit TDrawSpec(const TVec2& position = TVec2(), float alpha = 1.0f, float scale = 1.0f,
                       int flags = 0);
    TDrawSpec(const TDrawSpec& other);
    TDrawSpec& operator=(const TDrawSpec& other);

    // out = child; out.transform = child.transform x parent.transform; alpha multiplied;
    // flags = child.flags ^ (parent.flags & 3); blend mode from the parent when the child's is -1.
    // `out` may be the same object as `child` or `parent`.
    static void Combine(const TDrawSpec& child, TDrawSpec& out, const TDrawSpec& parent);

    TVec2 GetPosition() const { return transform.GetTranslation(); }
    void SetPosition(const TVec2& p) { transform.SetTranslation(p); }
};

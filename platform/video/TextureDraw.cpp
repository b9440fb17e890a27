// Drawing textures: the plain rectangle copy where it can express the transform, triangles
// (SDL_RenderGeometry) where it cannot.
#include <algorithm>
#include <cmath>

#include "platform/video/DrawCommands.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/video/VideoBackend.h"

namespace {
// Rotations come in radians, while SDL turns by degrees.
constexpr float kRadToDeg = 57.29577951308232f;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 7.0 gives 255.
uint8_t ToByte(float v) {
    v = std::min(1.0f, std::max(0.0f, v));
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Blend modes in which a fully transparent draw changes nothing.
bool InvisibleAtZeroAlpha(int mode) {
    return mode == kBlendNormal || mode == kBlendAdditive || mode == kBlendMultiplicative;
}

SDL_RendererFlip ToFlip(int flags) {
    int f = SDL_FLIP_NONE;
    if (flags & kDrawFlipX) f |= SDL_FLIP_HORIZONTAL;
    if (flags & kDrawFlipY) f |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(f);
}
}  // namespace

void TTexture::DrawSprite(float x, float y, float alpha, float scale, float rotation, int flags) {
    // Written as "not above zero" so that a NaN alpha is treated like zero.
    if (scale == 0.0f || !(alpha > 0.0f)) {
        // Only an opaque or modulating copy shows anything at zero alpha.
        if (scale == 0.0f || InvisibleAtZeroAlpha(TRenderer::Instance()->GetBlendMode())) return;
    }
    TRenderer* renderer = TRenderer::Instance();
    if (scale < 0.0f) {  // a negative uniform scale is a half turn
        // Keeps the width and height below positive: scale -2 becomes scale 2 turned by pi.
        scale = -scale;
        rotation += 3.14159265358979f;
    }
    const SDL_BlendMode blend = SdlBlendMode(renderer->GetBlendMode());
    const TVec2 origin = renderer->GetDrawOrigin();
    const float w = mWidth * scale, h = mHeight * scale;
    // The rectangle starts at its top left corner, half the scaled size from the centre. A 64x32
    // picture at (100, 50) with scale 2 is 128x64 and starts at (36, 18), before the draw origin
    // is added.
    const SDL_FRect dst{x + origin.x - w * 0.5f, y + origin.y - h * 0.5f, w, h};
    const SDL_RendererFlip flip = ToFlip(flags);
    if (rotation == 0.0f && flip == SDL_FLIP_NONE)
        SubmitCopy(*this, blend, 255, 255, 255, ToByte(alpha), nullptr, dst);
    else
        SubmitCopyEx(*this, blend, 255, 255, 255, ToByte(alpha), nullptr, dst, rotation * kRadToDeg, nullptr, flip);
}

void TTexture::Draw(const TDrawSpec& spec) {
    TRenderer* renderer = TRenderer::Instance();
    const int mode = spec.blendMode == kBlendDefault ? renderer->GetBlendMode() : spec.blendMode;
    // Each factor is clamped before multiplying, so alpha 2 with tint alpha 0.5 gives 0.5 and not
    // 1.
    const float alpha = std::min(1.0f, std::max(0.0f, spec.alpha)) * std::min(1.0f, std::max(0.0f, spec.tint.a));
    if (!(alpha > 0.0f) && InvisibleAtZeroAlpha(mode)) return;

    // The picture's pixel rectangle, clipped to the texture.
    TIntRect src(0, 0, mWidth, mHeight);
    if (spec.flags & kDrawSourceRect) src = spec.source;
    const TIntRect clipped(std::max(src.left, 0), std::max(src.top, 0), std::min(src.right, mWidth),
                           std::min(src.bottom, mHeight));
    if (clipped.IsEmpty()) return;
    // The default pivot is the middle of the unclipped rectangle, so clipping does not shift the
    // picture. A source from -10 to 30 has its pivot at 20; clipped to 0..30, it starts at lx0 = 0
    // + 10 - 20 = -10 and ends at 20, where it would have ended unclipped.
    const TVec2 pivot = (spec.flags & kDrawPivot) ? spec.pivot : TVec2(src.Width() * 0.5f, src.Height() * 0.5f);
    // The clipped rectangle in local coordinates (the pivot at 0, 0).
    const float lx0 = clipped.left - src.left - pivot.x, ly0 = clipped.top - src.top - pivot.y;
    const float lw = static_cast<float>(clipped.Width()), lh = static_cast<float>(clipped.Height());

    const TMatrix3x3& m = spec.transform;
    // Points are row vectors: (lx, ly) goes to (lx * a + ly * c + tx, lx * b + ly * d + ty), with
    // the third row as the translation.
    const float a = m.m[0].x, b = m.m[0].y, c = m.m[1].x, d = m.m[1].y;
    const float det = a * d - b * c;
    // The determinant is the area scale, so a uniform scale below about 0.00003 draws nothing.
    if (std::fabs(det) < 1e-9f) return;  // scaled to nothing
    const TVec2 origin = renderer->GetDrawOrigin();
    const float tx = m.m[2].x + origin.x, ty = m.m[2].y + origin.y;

    const SDL_BlendMode blend = SdlBlendMode(mode);
    const uint8_t r8 = ToByte(spec.tint.r), g8 = ToByte(spec.tint.g), b8 = ToByte(spec.tint.b), a8 = ToByte(alpha);
    const SDL_RendererFlip flip = ToFlip(spec.flags);

    // Scale then rotation (rows orthogonal, no mirroring): a rectangle copy says it exactly.
    const float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
    // The tolerance grows with the scales, so the test works alike for tiny and huge pictures.
    // Scale 2 with a quarter turn (a = 0, b = 2, c = -2, d = 0) has determinant 4 and dot product
    // 0 and passes. A shear with a = 1, b = 0, c = 0.5, d = 1 has dot product 0.5 and goes to the
    // triangles.
    if (det > 0.0f && std::fabs(a * c + b * d) <= 1e-5f * sx * sy) {
        const SDL_Rect srcRect{clipped.left, clipped.top, clipped.Width(), clipped.Height()};
        const SDL_FRect dst{tx + lx0 * sx, ty + ly0 * sy, lw * sx, lh * sy};
        // A half turn also has b = 0, but with a negative; the test on a sends it to the rotating
        // copy.
        if (b == 0.0f && flip == SDL_FLIP_NONE && a > 0.0f) {
            SubmitCopy(*this, blend, r8, g8, b8, a8, &srcRect, dst);
        } else {
            // The pivot measured from the corner of dst. Added to that corner it gives (tx, ty),
            // the point that must stay fixed while the rectangle turns.
            const SDL_FPoint centre{-lx0 * sx, -ly0 * sy};
            SubmitCopyEx(*this, blend, r8, g8, b8, a8, &srcRect, dst, std::atan2(b, a) * kRadToDeg, &centre, flip);
        }
        return;
    }

    // Any other affine map: two textured triangles.
    float u0 = static_cast<float>(clipped.left) / mWidth, u1 = static_cast<float>(clipped.right) / mWidth;
    float v0 = static_cast<float>(clipped.top) / mHeight, v1 = static_cast<float>(clipped.bottom) / mHeight;
    // Swapping the texture coordinates mirrors the picture inside an unchanged outline, as the SDL
    // flip does in the rectangle path.
    if (spec.flags & kDrawFlipX) std::swap(u0, u1);
    if (spec.flags & kDrawFlipY) std::swap(v0, v1);
    // Corners run top left, top right, bottom right, bottom left. The four arrays must keep the
    // same order, or the picture is twisted.
    const float lx[4] = {lx0, lx0 + lw, lx0 + lw, lx0};
    const float ly[4] = {ly0, ly0, ly0 + lh, ly0 + lh};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position.x = lx[i] * a + ly[i] * c + tx;
        v[i].position.y = lx[i] * b + ly[i] * d + ty;
        v[i].color = SDL_Color{r8, g8, b8, a8};
        v[i].tex_coord.x = us[i];
        v[i].tex_coord.y = vs[i];
    }
    SubmitGeometry(*this, blend, v);
}

void TTexture::DrawRegion(const TIntRect& source, float x, float y, float w, float h, float alpha) {
    // Refusing an empty source also keeps the divisions by its width and height below from
    // dividing by zero.
    if (source.IsEmpty() || w == 0.0f || h == 0.0f) return;
    TRenderer* renderer = TRenderer::Instance();
    if (!(alpha > 0.0f) && InvisibleAtZeroAlpha(renderer->GetBlendMode())) return;
    const TIntRect clipped(std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, mWidth),
                           std::min(source.bottom, mHeight));
    if (clipped.IsEmpty()) return;
    // Shrink the destination with the source, so the part outside the texture stays empty.
    const float fx = w / source.Width(), fy = h / source.Height();
    const TVec2 origin = renderer->GetDrawOrigin();
    // A source from -10 to 30 drawn 80 wide has fx = 2. Clipped to 0..30, it starts 20 to the
    // right of x and is 60 wide.
    const SDL_FRect dst{x + origin.x + (clipped.left - source.left) * fx, y + origin.y + (clipped.top - source.top) * fy,
                        clipped.Width() * fx, clipped.Height() * fy};
    const SDL_Rect srcRect{clipped.left, clipped.top, clipped.Width(), clipped.Height()};
    SubmitCopy(*this, SdlBlendMode(renderer->GetBlendMode()), 255, 255, 255, ToByte(alpha), &srcRect, dst);
}

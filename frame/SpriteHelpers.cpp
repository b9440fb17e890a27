#include "frame/SpriteHelpers.h"

#include <cmath>

#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"

namespace {

// Truncation toward zero; false for values no int holds (a scale of 0 divides to infinity).
bool Trunc(float v, int& out) {
    if (!(v > -2.0e9f && v < 2.0e9f))
        return false;
    out = static_cast<int>(v);
    return true;
}

int RoundUpToEven(int v) { return v + (v & 1); }

// The texel's alpha byte above 0, with the index kept inside the locked block.
bool OpaqueTexel(const TTextureRef& texture, int column, int row, int height) {
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture->LockPixels(pixels, pitch))
        return false;
    const long index = column + static_cast<long>(row) * pitch;
    const bool opaque = index < static_cast<long>(height) * pitch && pixels[index].GetAlpha() > 0;
    texture->UnlockPixels();
    return opaque;
}

}  // namespace

void DrawImageFitted(const TTextureRef& texture, int x, int y, int width, int height, float alpha) {
    if (width <= 0 || height <= 0 || !texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return;
    TDrawSpec spec(TVec2(x + width / 2.0f, y + height / 2.0f), alpha, 1.0f, 0);
    spec.transform.ApplyScale(static_cast<float>(width) / texture->GetWidth(),
                              static_cast<float>(height) / texture->GetHeight());
    texture->Draw(spec);
}

bool IsOpaqueAt(int px, int py, const TSpriteRef& sprite, int x, int y, float scale, float angle) {
    if (!sprite)
        return false;
    const int dx = px - x;
    const int dy = py - y;
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);

    TTextureRef tested;
    int column = 0, row = 0, width = 0, height = 0;
    if (TAnimatedSpriteRef anim = TAnimatedSprite::Cast(sprite)) {
        const TAnimatedTextureRef& animTexture = anim->GetAnimatedTexture();
        if (!animTexture)
            return false;
        TIntRect source, frame;
        if (!anim->GetCurrentFrameRects(source, frame))
            return false;
        width = RoundUpToEven(source.Width());
        height = RoundUpToEven(source.Height());
        if (width <= 0 || height <= 0)
            return false;
        // A fresh copy every call: the render texture starts transparent, so the padding of an
        // odd-sized frame never hits.
        tested = TTexture::CreateRenderTexture(width, height, true);
        if (!tested || !animTexture->CopyFrameTo(anim->GetCurrentFrame(), tested))
            return false;
        int cx = 0, cy = 0;
        if (!Trunc(scale * (c * dx - s * dy) + x, cx) || !Trunc(scale * (s * dx + c * dy) + y, cy))
            return false;
        column = cx - x - frame.left;
        row = cy - y - frame.top;
    } else {
        tested = sprite->GetTexture();
        if (!tested)
            return false;
        width = tested->GetWidth();
        height = tested->GetHeight();
        if (width <= 0 || height <= 0)
            return false;
        int tx = 0, ty = 0;
        if (!Trunc(c * dx - s * dy + x, tx) || !Trunc(s * dx + c * dy + y, ty))
            return false;
        const int rx = tx - x;
        const int ry = ty - y;
        int sx = 0, sy = 0;
        if (!Trunc(width * scale * 0.5f + rx, sx) || !Trunc(height * scale * 0.5f + ry, sy))
            return false;
        if (!Trunc(sx / scale, column) || !Trunc(sy / scale, row))
            return false;
    }
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    return OpaqueTexel(tested, column, row, height);
}

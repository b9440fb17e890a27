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
    // In 64 bits: positions from data files may lie anywhere in the int range.
    const float dx = static_cast<float>(static_cast<long long>(px) - x);
    const float dy = static_cast<float>(static_cast<long long>(py) - y);
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);

    if (TAnimatedSpriteRef anim = TAnimatedSprite::Cast(sprite)) {
        const TAnimatedTextureRef& animTexture = anim->GetAnimatedTexture();
        if (!animTexture || !animTexture->GetImage())
            return false;
        TIntRect source, frame;
        if (!anim->GetCurrentFrameRects(source, frame))
            return false;
        if (source.Width() <= 0 || source.Height() <= 0)
            return false;
        int cx = 0, cy = 0;
        if (!Trunc(scale * (c * dx - s * dy) + x, cx) || !Trunc(scale * (s * dx + c * dy) + y, cy))
            return false;
        const long long column = static_cast<long long>(cx) - x - frame.left;
        const long long row = static_cast<long long>(cy) - y - frame.top;
        // Read in the image's own pixels: a copy of the frame per test cost the frame's full size
        // on every click. Past the frame's edge (an odd frame's even padding included) and
        // outside the image it is a miss, as in a cleared copy.
        if (column < 0 || column >= source.Width() || row < 0 || row >= source.Height())
            return false;
        return animTexture->GetImage()->AlphaAt(source.left + static_cast<int>(column),
                                                source.top + static_cast<int>(row)) > 0;
    }
    const TTextureRef tested = sprite->GetTexture();
    if (!tested)
        return false;
    const int width = tested->GetWidth();
    const int height = tested->GetHeight();
    if (width <= 0 || height <= 0)
        return false;
    int tx = 0, ty = 0;
    if (!Trunc(c * dx - s * dy + x, tx) || !Trunc(s * dx + c * dy + y, ty))
        return false;
    const long long rx = static_cast<long long>(tx) - x;
    const long long ry = static_cast<long long>(ty) - y;
    int sx = 0, sy = 0, column = 0, row = 0;
    if (!Trunc(width * scale * 0.5f + rx, sx) || !Trunc(height * scale * 0.5f + ry, sy))
        return false;
    if (!Trunc(sx / scale, column) || !Trunc(sy / scale, row))
        return false;
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    // From the picture's alpha mask: locking its pixels would keep a full copy of every picture
    // ever clicked.
    return tested->AlphaAt(column, row) > 0;
}

#pragma once
// Reading a texture's pixels back (ARGB, alpha in the top byte).
#include <cstdint>
#include <vector>

#include "platform/video/TTexture.h"

namespace testsupport {

// One pixel; 0 when it can't be read.
inline uint32_t PixelAt(const TTextureRef& texture, int x, int y) {
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture || !texture->LockPixels(pixels, pitch)) return 0;
    const uint32_t c = pixels[y * pitch + x].argb;
    texture->UnlockPixels();
    return c;
}

// The texture's top-left w x h, ARGB, row by row; false when it can't be read.
inline bool ReadPixels(const TTextureRef& texture, int w, int h, std::vector<uint32_t>& out) {
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture || !texture->LockPixels(pixels, pitch)) return false;
    out.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = pixels[y * pitch + x].argb;
    texture->UnlockPixels();
    return true;
}

inline int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
inline int Green(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

}  // namespace testsupport

#pragma once
// Reading one pixel of a texture back (ARGB, alpha in the top byte); 0 when it can't be read.
#include <cstdint>

#include "platform/video/TTexture.h"

namespace testsupport {

inline uint32_t PixelAt(const TTextureRef& texture, int x, int y) {
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture || !texture->LockPixels(pixels, pitch)) return 0;
    const uint32_t c = pixels[y * pitch + x].argb;
    texture->UnlockPixels();
    return c;
}

inline int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
inline int Green(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

}  // namespace testsupport

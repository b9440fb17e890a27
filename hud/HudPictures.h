#pragma once
// Reading the HUD's pictures: sizes as signed pixels (0 for a missing picture), so they mix
// with screen positions without unsigned wrap-around, and null-safe centred drawing.
#include "platform/core/Geometry.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

namespace hudpictures {

inline int Width(const TTextureRef& image) { return image ? static_cast<int>(image->GetWidth()) : 0; }
inline int Height(const TTextureRef& image) { return image ? static_cast<int>(image->GetHeight()) : 0; }

// Centred at (x, y); nothing for a missing picture.
inline void DrawCentred(const TTextureRef& image, float x, float y, float alpha, float scale) {
    if (image) image->DrawSprite(x, y, alpha, scale, 0.0f, 0);
}

// The size of the picture a sprite shows: an animated sprite's current frame, else its
// texture; (0, 0) when it shows none.
TIntPoint SpritePictureSize(const TSpriteRef& sprite);

}  // namespace hudpictures

#pragma once
// Drawing a texture fitted to a rectangle, and the pixel-exact hit test of a sprite.
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

// Draws the texture centred in the rectangle and stretched to it; nothing when the rectangle
// is empty or there is no texture.
void DrawImageFitted(const TTextureRef& texture, int x, int y, int width, int height, float alpha);

// Whether the screen point (px, py) falls on an opaque pixel (alpha above 0) of the sprite drawn
// at (x, y) with that scale and rotation (radians). Every failure counts as a miss.
bool IsOpaqueAt(int px, int py, const TSpriteRef& sprite, int x, int y, float scale, float angle);

#pragma once
// Small pieces the story scenes share: their pictures drawn centred, their animated sprites
// made and drawn, and their captions.
#include "platform/core/TSharedString.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

namespace scene {

// The picture centred at (x, y); nothing for a missing one.
void DrawCentred(const TTextureRef& picture, float x, float y, float alpha);
// The sprite at (x, y); nothing for a missing one.
void DrawSprite(const TAnimatedSpriteRef& sprite, float x, float y, float alpha, float scale = 1.0f);
// A sprite of the animation file, playing "DoAnim" when `play`.
TAnimatedSpriteRef MakeAnim(const TSharedString& file, bool play);
// Stops the sprite (harmless on none) and drops it.
void DropAnim(TAnimatedSpriteRef& sprite);
// A caption of the localized `label`, centred in its box, in the default font, opaque white.
TTextLayout* MakeCaption(const char* label, int width, int height, int size);
// The localized text of `label`.
TSharedString Localized(const char* label);

}  // namespace scene

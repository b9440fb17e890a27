/*
 * Draws and builds what the story scenes show, using the platform's texture, sprite and text
 * classes. Drawing and dropping pass over an empty reference, so a scene can call them without
 * checking first. Captions get their text through the text table, so callers hand over a label and
 * not the words.
 */
#include "minigames/SceneDrawing.h"

#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"

namespace scene {

void DrawCentred(const TTextureRef& picture, float x, float y, float alpha) {
    if (picture) picture->DrawSprite(x, y, alpha, 1.0f);
}

void DrawSprite(const TAnimatedSpriteRef& sprite, float x, float y, float alpha, float scale) {
    if (sprite) sprite->Draw(TDrawSpec(TVec2(x, y), alpha, scale));
}

TAnimatedSpriteRef MakeAnim(const TSharedString& file, bool play) {
    TAnimatedSpriteRef sprite;
    TAnimatedSprite::CreateShared(sprite, 0);
    sprite->SetTexture(TAnimatedTexture::Get(file));
    if (play) sprite->Play("DoAnim");
    return sprite;
}

void DropAnim(TAnimatedSpriteRef& sprite) {
    // The reset gives up only this reference, so the sprite is stopped while it can still be
    // reached.
    if (sprite) sprite->Die();
    sprite.reset();
}

TSharedString Localized(const char* label) { return TPlatform::Instance()->TextTable()->GetString(label); }

TTextLayout* MakeCaption(const char* label, int width, int height, int size) {
    return TTextLayout::Create(Localized(label), width, height, kHAlignCenter | kVAlignCenter, "", size,
                               TRgbaColor(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace scene

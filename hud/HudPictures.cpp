#include "hud/HudPictures.h"

#include "platform/video/TAnimatedSprite.h"

namespace hudpictures {

TIntPoint SpritePictureSize(const TSpriteRef& sprite) {
    if (!sprite) return TIntPoint();
    if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(sprite)) {
        // The animation's whole sheet is not what it shows: one frame of it is.
        TIntRect source, frame;
        if (!anim->GetImage() || !anim->GetCurrentFrameRects(source, frame)) return TIntPoint();
        return TIntPoint(source.Width(), source.Height());
    }
    const TTextureRef texture = sprite->GetTexture();
    return TIntPoint(Width(texture), Height(texture));
}

}  // namespace hudpictures

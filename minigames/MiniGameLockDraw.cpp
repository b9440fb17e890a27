// Drawing the combination lock: the back with the shackle, the body with its knob, buttons and
// wheels (all dropped once the lock has opened), the skip button, and the title in its frame.
#include "minigames/MiniGameLock.h"

#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"

namespace {

void DrawAnim(const TAnimatedSpriteRef& sprite, int x, int y, float alpha) {
    if (sprite) sprite->Draw(TDrawSpec(TVec2(static_cast<float>(x), static_cast<float>(y)), alpha));
}

void DrawCentred(const TTextureRef& texture, int x, int y, float alpha) {
    if (texture) texture->DrawSprite(static_cast<float>(x), static_cast<float>(y), alpha, 1.0f);
}

}  // namespace

void TKAZ_MiniGameLock::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    const int o = DropOffset();
    if (backTexture) DrawCentred(backTexture, backTexture->GetWidth() / 2, backTexture->GetHeight() / 2, alpha);
    DrawCentred(bodyTexture, 281, 465 + o, alpha);
    DrawAnim(unlockAnim, 280, 530 + o, alpha);
    for (const SMiniGameButton& b : buttons) DrawAnim(b.sprite, b.x, b.y + o, alpha);
    if (digitAnim) {
        // One animation shows every wheel: its frame is set for each before it is drawn.
        for (int i = 0; i < kWheels; ++i) {
            digitAnim->SetCurrentFrame(digits[i]);
            DrawAnim(digitAnim, 194 + 55 * i, 431 + o, alpha);
        }
    }
    skipButton.Draw(alpha, skipText.get());
    DrawCentred(frameTexture, 407, 83, alpha);
    if (titleText) titleText->RenderInRect(TIntRect(185, 38, 630, 128), 1.0f, 0.0f, alpha);
    renderer->End2d();
}

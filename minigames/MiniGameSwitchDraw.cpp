// Drawing the switchboard: the back, the panel and its buttons, the lights that are on, the
// signal lamp, the skip button, and the title in its frame.
#include "minigames/MiniGameSwitch.h"

#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"

namespace {

void DrawAnim(const TAnimatedSpriteRef& sprite, int x, int y, float alpha) {
    if (sprite) sprite->Draw(TDrawSpec(TVec2(static_cast<float>(x), static_cast<float>(y)), alpha));
}

}  // namespace

void TKAZ_MiniGameSwitch::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    if (backTexture)
        backTexture->DrawSprite(backTexture->GetWidth() / 2.0f, backTexture->GetHeight() / 2.0f, alpha, 1.0f);
    DrawAnim(panelSprite, 456, 148, alpha);
    for (const SMiniGameButton& b : buttons) DrawAnim(b.sprite, b.x, b.y, alpha);
    if (lightTexture) {
        for (int i = 0; i < kLights; ++i)
            if (lights[i]) lightTexture->DrawSprite(490.0f + 32.0f * i, 289.0f, alpha, 1.0f);
    }
    if (LampLit()) DrawAnim(lampSprite, 603, 195, alpha);
    skipButton.Draw(alpha, skipText.get());
    if (frameTexture) frameTexture->DrawSprite(407.0f, 83.0f, alpha, 1.0f);
    if (titleText) titleText->RenderInRect(TIntRect(185, 38, 630, 128), 1.0f, 0.0f, alpha);
    renderer->End2d();
}

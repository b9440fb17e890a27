// The HUD's picture: panel, the shown state, the hint button with its recharge clock, the menu
// button, the bag icon, the panel frame and the overlays.
#include "hud/GameInterface.h"

#include "hud/HudPictures.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"

namespace {

// A picture with its top-left corner at (left, top).
void DrawAtCorner(const TTextureRef& image, int left, int top) {
    hudpictures::DrawCentred(image, static_cast<float>(left + hudpictures::Width(image) / 2),
                             static_cast<float>(top + hudpictures::Height(image) / 2), 1.0f, 1.0f);
}

void DrawFrame(const TAnimatedSpriteRef& anim, int frame, float x, float y, float alpha, float scale) {
    if (!anim) return;
    anim->SetCurrentFrame(frame);
    anim->Draw(TDrawSpec(TVec2(x, y), alpha, scale), -1);
}

}  // namespace

void TQEGameInterface::Draw() {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    DrawAtCorner(panelImage, kPanelLeft, 0);
    renderer->End2d();

    if (TQEGameInterfaceState* state = GetState(currentState).get()) state->Draw(stateAlpha);

    renderer->Begin2d();
    const SGameButton& hint = buttons[kHudHintButton];
    const float hx = static_cast<float>(hint.x), hy = static_cast<float>(hint.y);
    if (!hint.enabled) {
        hudpictures::DrawCentred(hint.disabledImage, hx, hy, 1.0f, hint.pulse);
    } else if (hint.hovered) {
        hudpictures::DrawCentred(hint.hoverImage, hx, hy, 1.0f, hint.pulse);
        if (hintCaption) hintCaption->RenderInRect(TIntRect(hint.x - 82, hint.y - 60, hint.x + 78, hint.y - 20));
    } else {
        hudpictures::DrawCentred(hint.normalImage, hx, hy, 1.0f, hint.pulse);
    }
    if (hintTimer > 0 && hintRecharge > 0)
        DrawFrame(hintTimerAnim, (hintRecharge - hintTimer) * 59 / hintRecharge, hx - 48.0f, hy, 1.0f, hint.pulse);

    DrawMenuButton();
    // The mode buttons are never drawn: they only take presses.

    hudpictures::DrawCentred(caseShadowImage, 951.0f, 645.0f, bagFade, 1.0f);
    DrawFrame(caseAnim, static_cast<int>(bagHighlight * 20.0f), 951.0f, 645.0f, bagFade, 1.0f);
    DrawAtCorner(panelFrameImage, kPanelLeft, 0);
    if (overlayAlpha > 0.0f)
        for (const SHudOverlay& overlay : overlays)
            hudpictures::DrawCentred(overlay.image, static_cast<float>(overlay.x), static_cast<float>(overlay.y),
                                     overlayAlpha, 1.0f);
    renderer->End2d();
}

void TQEGameInterface::DrawMenuButton() {
    const SGameButton& menu = buttons[kHudMenuButton];
    // Its pulse is not drawn.
    hudpictures::DrawCentred(menu.hovered && menu.enabled ? menu.hoverImage : menu.normalImage,
                             static_cast<float>(menu.x), static_cast<float>(menu.y), 1.0f, 1.0f);
    if (menuCaption) menuCaption->RenderInRect(TIntRect(menu.x - 70, menu.y - 25, menu.x + 70, menu.y + 30));
}

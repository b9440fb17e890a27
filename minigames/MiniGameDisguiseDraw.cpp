// Drawing the dressing and gadget game: the picture, the places with their silhouettes and placed
// items, the falling pictures of returned items, the panel and its items, the title, the skip
// button and the HUD's menu button; the won game fading out is only its picture.
#include "minigames/MiniGameDisguise.h"

#include "hud/GameInterface.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"

namespace {

// A falling picture is gone, faded out, by here.
const float kFallFadeEnd = 730.0f;
// Pictures larger than this also shrink as they fall.
const int kShrinkAbove = 64;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void DrawItemSprite(const TSpriteRef& sprite, float x, float y, float alpha, float scale, float rotation) {
    TDrawSpec spec(TVec2(x, y), alpha, scale);
    spec.transform.ApplyRotation(rotation);
    sprite->Draw(spec, -1);
}

}  // namespace

void TKAZ_MiniGameDisguise::DrawSlotItems(const TSharedString& key, float alpha, int rank) {
    int placedSeen = 0;
    for (const SDisguiseItem& item : items) {
        if (item.key != key) continue;
        TSprite* sprite = item.placedAnim ? static_cast<TSprite*>(item.placedAnim.get()) : item.placedSprite.get();
        if (!sprite) continue;
        // Each slot of a key shows one placed item of that key, the next slot the next one; an
        // item another slot shows keeps its picture, with no silhouette over it.
        const bool shownHere = !item.inPanel && placedSeen++ == rank;
        if (!item.inPanel && !shownHere) continue;
        TDrawSpec spec(TVec2(static_cast<float>(item.targetX), static_cast<float>(item.targetY)));
        if (item.showSilhouette) {
            const TRgbaColor tint = sprite->GetColor();
            sprite->SetColor(TRgbaColor(0.0f, 0.0f, 0.0f, 1.0f));
            sprite->Draw(spec, -1);
            sprite->SetColor(tint);
        }
        if (!shownHere) continue;
        spec.alpha = item.appear * alpha;
        sprite->Draw(spec, -1);
        return;
    }
}

void TKAZ_MiniGameDisguise::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    if (snapshot && alpha < 1.0f) {
        snapshot->DrawSprite(512.0f, 384.0f, alpha, 1.0f);
        renderer->End2d();
        return;
    }
    if (backImage)
        backImage->DrawSprite(backImage->GetWidth() / 2.0f, backImage->GetHeight() / 2.0f, alpha, 1.0f);
    for (size_t s = 0; s < slots.size(); ++s) {
        int rank = 0;
        for (size_t earlier = 0; earlier < s; ++earlier)
            if (slots[earlier].expectedKey == slots[s].expectedKey) ++rank;
        DrawSlotItems(slots[s].expectedKey, alpha, rank);
    }
    for (const SDisguiseItem& item : items) {
        if (item.fallY >= kFallEnd || !item.panelSprite) continue;
        float opacity = 1.0f;
        float scale = 1.0f;
        const float span = kFallFadeEnd - static_cast<float>(fallStartY);
        if (span > 0.0f) {
            opacity = Clamp01(1.0f - (item.fallY - static_cast<float>(fallStartY)) / span);
            const TTextureRef texture = item.PanelTexture();
            if (texture && (texture->GetWidth() > kShrinkAbove || texture->GetHeight() > kShrinkAbove)) scale = opacity;
        }
        DrawItemSprite(item.panelSprite, item.fallX, item.fallY, opacity, scale, item.rotation);
    }
    if (panelImage)
        panelImage->DrawSprite(432.0f, static_cast<float>(kPanelBottom - panelImage->GetHeight() / 2), alpha, 1.0f);
    for (const SDisguiseItem& item : items) {
        if (!item.inPanel || !item.panelSprite) continue;
        const float appear = Clamp01(item.appear);
        DrawItemSprite(item.panelSprite, static_cast<float>(item.panelX), static_cast<float>(item.panelY),
                       Clamp01(alpha * appear), appear, item.rotation);
    }
    if (frameImage) frameImage->DrawSprite(787.0f, 63.0f, alpha, 1.0f);
    if (modeLabel) modeLabel->RenderInRect(TIntRect(565, 18, 1010, 108), 1.0f, 0.0f, alpha);
    skipButton.Draw(alpha, skipLabel.get());
    if (TQEGameInterface* hud = gGameContext.gameInterface) hud->DrawMenuButton();
    renderer->End2d();
}

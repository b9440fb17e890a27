// Drawing the bag: the panel, the items in their slots, the arrows, the hovered item's name and
// the item in the hand. Everything slides down with `hidden`.
#include <algorithm>

#include "hud/GameInventory.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "play/GameContext.h"
#include "play/RoomManager.h"

namespace {

void DrawSprite(const TSpriteRef& sprite, float x, float y, float alpha, float scale) {
    if (sprite) sprite->Draw(TDrawSpec(TVec2(x, y), alpha, scale));
}

void DrawArrow(const SGameButton& arrow, float dy) {
    // Also while shrinking after a press, so that the press that reached the end finishes.
    if (!arrow.enabled && arrow.pulseMode != 0) return;
    const TTextureRef& image = arrow.hovered ? arrow.hoverImage : arrow.normalImage;
    if (image) image->DrawSprite(static_cast<float>(arrow.x), static_cast<float>(arrow.y) + dy, 1.0f, arrow.pulse);
}

// The level whose texts name the items: the one the rooms were loaded for.
TSharedString LevelName() {
    return gGameContext.roomManager ? gGameContext.roomManager->levelName : gGameContext.GetLevelName();
}

}  // namespace

void TQEGameInventory::Draw() {
    if (gGameContext.miniGames.fade > 0.0f) return;
    const float dy = SlideOffset();
    if (panelTexture)
        panelTexture->DrawSprite(static_cast<float>(panelX + panelTexture->GetWidth() / 2),
                                 static_cast<float>(panelY) + dy, 1.0f, 1.0f);
    DrawItems(dy);
    // A removal may have left slots empty at the end: the last slot is used again.
    if (GetItemCount() <= scroll + visibleSlots) scroll = std::max(0, GetItemCount() - visibleSlots);
    DrawArrows(dy);
    DrawNameLabel();
    DrawHeldItem();
}

void TQEGameInventory::DrawItems(float dy) {
    const float shown = static_cast<float>(visibleSlots);
    for (int i = 0; i < GetItemCount(); ++i) {
        SInvObject& item = *items[static_cast<size_t>(i)];
        const float x = SlotX(item);
        const float y = static_cast<float>(slotOriginY) + dy;
        if (i == selected) {
            // A ghost of the item in the hand.
            DrawSprite(item.sprite, x, y, 0.35f, 1.0f);
            continue;
        }
        item.targetSlot = i - scroll;
        if (!(item.pos > -1.0f && item.pos < shown)) continue;
        // Items grow in when added, and shrink and fade at both edges while sliding.
        float a = item.appear;
        if (item.pos < 0.0f)
            a = item.pos + 1.0f;
        else if (item.pos > shown - 1.0f)
            a = shown - item.pos;
        DrawSprite(item.sprite, x, y, a * a, a * a);
    }
}

void TQEGameInventory::DrawArrows(float dy) {
    leftArrow.enabled = scroll > 0;
    rightArrow.enabled = GetItemCount() > scroll + visibleSlots;
    DrawArrow(leftArrow, dy);
    DrawArrow(rightArrow, dy);
}

void TQEGameInventory::DrawNameLabel() {
    if (!open || !hoveredItem || !nameText) return;
    const TSharedString name = TPlatform::Instance()->TextTable()->GetString(LevelName() + "_" + hoveredItem->id);
    nameText->SetText(TSharedString("<font color='") + "ffffff" + "'><outline color='" + "000000" + "' size=1>" +
                      name + "</outline></font>");
    const float x = SlotX(*hoveredItem) - static_cast<float>(slotWidth);
    const float y = SlotY() - 54.0f;
    nameText->Render(TVec2(x, y), static_cast<float>(nameText->GetHeight()));
}

void TQEGameInventory::DrawHeldItem() {
    const SInvObject* item = HeldItem();
    if (!item) return;
    const float px = static_cast<float>(pointerX);
    const float py = static_cast<float>(pointerY);
    if (item->returnTimer == 0.0f) {
        DrawSprite(item->sprite, px + static_cast<float>(item->holdOffsetX), py + static_cast<float>(item->holdOffsetY),
                   1.0f, 1.0f);
        return;
    }
    const float t = item->returnTimer;
    DrawSprite(item->sprite, px + (1.0f - t) * static_cast<float>(gItemReturnOffset.x),
               py + (1.0f - t) * static_cast<float>(gItemReturnOffset.y), t, 1.0f);
}

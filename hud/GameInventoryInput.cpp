// The pointer on the bag: picking an item up, scrolling, hovering for a name, sending the held
// item back.
#include "frame/CursorManager.h"
#include "frame/SpriteHelpers.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/video/TDrawSpec.h"
#include "play/GameContext.h"
#include "play/TutorialCodes.h"

namespace {

// The cursor of a held bag item.
const int kCursorHolding = 4;

// The camera and the phone cover the bag's use: it takes the pointer only beside the task list.
bool HudShowsAnotherState() {
    const TQEGameInterface* hud = gGameContext.gameInterface;
    return hud && hud->currentState != kHudTaskList;
}

bool SpriteHit(const TSpriteRef& sprite, const TIntPoint& p, float x, float y) {
    return sprite && sprite->TestHit(p, TDrawSpec(TVec2(x, y)));
}

}  // namespace

bool TQEGameInventory::OnMouseDown(const TIntPoint& p) {
    // The bag draws nothing while a mini-game is shown, so it takes no press then either: the
    // press belongs to the game (its skip button lies where the bag is).
    if (gGameContext.dialogPlayer.active || HudShowsAnotherState() || gGameContext.miniGames.fade > 0.0f)
        return false;
    const float dy = SlideOffset();
    if (!panelTexture) return false;
    TSpriteRef panel;
    TSprite::CreateShared(panel, 0, panelTexture);
    if (!SpriteHit(panel, p, static_cast<float>(panelX + panelTexture->GetWidth() / 2), static_cast<float>(panelY) + dy))
        return false;

    if (HeldItem()) {
        ReturnHeldItem();
        ResetAutoClose();
        return true;
    }
    if (open) {
        for (int i = 0; i < GetItemCount(); ++i) {
            const SInvObject& item = *items[static_cast<size_t>(i)];
            if (!InShownSlot(item) || !SpriteHit(item.sprite, p, SlotX(item), SlotY())) continue;
            selected = i;
            pointerX = p.x;
            pointerY = p.y;
            if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(kCursorHolding);
            gGameContext.tutorial.Notify(kTutorialInvObj, TSharedString());
            return true;
        }
    }
    // The arrows are placed as shown; the point is moved up by the slide instead.
    const int shownY = p.y - static_cast<int>(dy);
    if (leftArrow.HitTest(p.x, shownY)) {
        leftArrow.pulseMode = 0;
        --scroll;
        return true;
    }
    if (rightArrow.HitTest(p.x, shownY)) {
        rightArrow.pulseMode = 0;
        ++scroll;
        return true;
    }
    ResetAutoClose();
    return true;
}

bool TQEGameInventory::OnMouseMove(const TIntPoint& p) {
    hoveredItem = nullptr;
    if (gGameContext.dialogPlayer.active || gGameContext.miniGames.fade > 0.0f || gGameContext.tutorial.shown ||
        HudShowsAnotherState())
        return false;
    if (SInvObject* held = HeldItem()) {
        if (held->returnTimer == 0.0f) {
            pointerX = p.x;
            pointerY = p.y;
        }
        return false;
    }
    const int shownY = p.y - static_cast<int>(SlideOffset());
    leftArrow.hovered = leftArrow.HitTest(p.x, shownY);
    rightArrow.hovered = rightArrow.HitTest(p.x, shownY);
    if (!open) return false;
    for (const SInvObjectRef& item : items) {
        if (!InShownSlot(*item)) continue;
        if (!IsOpaqueAt(p.x, p.y, item->sprite, static_cast<int>(SlotX(*item)), static_cast<int>(SlotY()), 1.0f, 0.0f))
            continue;
        // The last such item wins.
        hoveredItem = item.get();
        ResetAutoClose();
    }
    return false;
}

bool TQEGameInventory::OnMouseButton(const TIntPoint& p, int code) {
    if (code == 1) ReturnHeldItem();
    return false;
}

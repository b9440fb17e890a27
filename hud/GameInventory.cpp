// The bag's life, its items and its per-frame step.
#include "hud/GameInventory.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "frame/CursorManager.h"
#include "hud/GameInterface.h"
#include "hud/InventoryItemString.h"
#include "platform/core/Log.h"
#include "platform/text/TTextLayout.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "play/GameContext.h"

// Set once when a return starts. DrawHeldItem scales it by 1 - returnTimer: an x offset of 80 with
// the timer at 0.25 draws the picture 60 pixels from the pointer.
TIntPoint gItemReturnOffset;

namespace {

void SetCursor(int id) {
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(id);
}

void LoadArrow(SGameButton& arrow, const char* hoverImage, const char* normalImage, int x, int y) {
    arrow.hoverImage = TTexture::Get(hoverImage);
    arrow.normalImage = TTexture::Get(normalImage);
    arrow.x = x;
    arrow.y = y;
    // A disabled arrow is hidden in any mode but 0. A press sets 0, which keeps the arrow drawn
    // while it shrinks.
    arrow.pulseMode = 1;
    arrow.pulse = 1.0f;
    arrow.hovered = false;
    // An empty bag has nothing to scroll; Draw enables an arrow once there is.
    arrow.enabled = false;
}

// The name is tried as an animation first and taken as a still picture otherwise. An animated
// sprite must get Die() before its reference is dropped, as Clear and RemoveItem do.
TSpriteRef MakeItemSprite(const TSharedString& image) {
    if (const TAnimatedTextureRef animation = TAnimatedTexture::Get(image)) {
        TAnimatedSpriteRef sprite;
        TAnimatedSprite::CreateShared(sprite, 0);
        sprite->SetTexture(animation);
        sprite->Play("DoAnim");
        return sprite;
    }
    TSpriteRef sprite;
    TSprite::CreateShared(sprite, 0, TTexture::Get(image));
    return sprite;
}

}  // namespace

TQEGameInventory::TQEGameInventory() = default;

// The name label is a raw owned pointer, so it has to be destroyed here.
TQEGameInventory::~TQEGameInventory() { Clear(); }

// Sets up places and pictures but leaves `items` alone; emptying the bag is Clear's job. The bag
// starts closed and fully slid down.
void TQEGameInventory::Load() {
    open = false;
    autoCloseTime = 10000;
    slotOriginX = 190;
    slotOriginY = 718;
    panelX = 90;
    panelY = 710;
    slotWidth = 106;
    visibleSlots = 6;
    // A second Load without a Clear between must not leave the first label behind.
    TTextLayout::Destroy(nameText);
    // Two slots wide, 212 pixels, because DrawNameLabel starts it one slot width left of the
    // item's centre; the centred text then sits over the item.
    nameText = TTextLayout::Create(TSharedString(), 2 * slotWidth, 30, kHAlignCenter | kVAlignCenter,
                                   "fonts/georgia_cur.mvec", 18, TRgbaColor(0, 0, 0, 1));
    hoveredItem = nullptr;
    LoadArrow(leftArrow, "assets/interface/inv_arrow1_1", "assets/interface/inv_arrow2_2", 120, 722);
    LoadArrow(rightArrow, "assets/interface/inv_arrow1", "assets/interface/inv_arrow2", 790, 722);
    selected = -1;
    panelTexture = TTexture::Get("assets/interface/inv_panel");
    panelTexture2 = TTexture::Get("assets/interface/inv_01");
    hidden = 1.0f;
    scroll = 0;
}

void TQEGameInventory::Clear() {
    // Runs at every level's end and again at shut-down.
    TTextLayout::Destroy(nameText);
    // Nulled so that a repeated Clear does not destroy the same label twice, and DrawNameLabel
    // skips it.
    nameText = nullptr;
    hoveredItem = nullptr;
    for (const SInvObjectRef& item : items) {
        if (const TAnimatedSpriteRef animation = TAnimatedSprite::Cast(item->sprite)) animation->Die();
        // Emptied explicitly, so anyone still holding a reference to the item no longer keeps its
        // sprite.
        item->sprite.reset();
    }
    items.clear();
    selected = -1;
    scroll = 0;
}

bool TQEGameInventory::AddItem(const TSharedString& text) {
    SInvItemString parsed;
    // A null result means the string was read; otherwise it is the reason, which goes to the log.
    if (const char* problem = ReadInvItemString(text, parsed)) {
        DebugPrintf("bag: item string \"%s\" %s; nothing added", text.CStr(), problem);
        return false;
    }
    SInvObjectRef item(new SInvObject);
    item->holdOffsetX = parsed.holdOffsetX;
    item->holdOffsetY = parsed.holdOffsetY;
    // Just right of the right-most item, from where it slides into its slot.
    int rightmost = INT_MIN;
    for (const SInvObjectRef& other : items) rightmost = std::max(rightmost, static_cast<int>(other->pos));
    // Positions count from the bag's left edge and turn negative when scrolled: five items
    // scrolled by two stand at -2 to 2, so a new one gets 3. That is why the maximum starts at
    // INT_MIN, and why an empty bag is handled apart.
    const int slot = items.empty() ? 0 : rightmost + 1;
    item->pos = static_cast<float>(slot);
    // Holds only until the next DrawItems, which sets the target to the item's index minus
    // `scroll`.
    item->targetSlot = slot;
    item->id = parsed.id;
    item->image = parsed.image;
    item->sprite = MakeItemSprite(parsed.image);
    items.push_back(item);
    // Also starts the countdown if it had stopped at 0.
    ResetAutoClose();
    return true;
}

bool TQEGameInventory::RemoveItem(const TSharedString& id) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->id != id) continue;
        if (const TAnimatedSpriteRef animation = TAnimatedSprite::Cast(items[i]->sprite)) animation->Die();
        items.erase(items.begin() + static_cast<long>(i));
        // `selected` is an index, and erasing shifts the later ones: after item 1 goes, the old
        // item 2 is item 1. The following items slide left once DrawItems gives them new targets.
        selected = -1;
        // The hovered item may be the one just removed, and the label reads it.
        hoveredItem = nullptr;
        return true;
    }
    return false;
}

// Callers pass `selected` unchecked and rely on -1 giving an empty reference.
SInvObjectRef TQEGameInventory::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return SInvObjectRef();
    return items[static_cast<size_t>(index)];
}

SInvObjectRef TQEGameInventory::GetSelectedItem() const {
    return open ? GetItem(selected) : SInvObjectRef();
}

// Unlike GetSelectedItem, this does not depend on `open`.
SInvObject* TQEGameInventory::HeldItem() const { return GetItem(selected).get(); }

TIntPoint TQEGameInventory::GetSlotPos() const {
    // Signed on purpose: right after a removal `scroll` may pass the last item until the next
    // Draw pulls it back, and the slot is then left of slot 0.
    const int slots = std::min(static_cast<int>(visibleSlots), GetItemCount() - scroll);
    // With three items and no scroll the slot is 3, at x = 190 + 106 * 3 = 508. With nine items it
    // is capped at 6, x = 826, just right of the last shown slot.
    return TIntPoint(slotOriginX + slotWidth * slots, static_cast<int>(slotOriginY + SlideOffset()));
}

float TQEGameInventory::SlideOffset() const {
    const int height = panelTexture ? panelTexture->GetHeight() : 0;
    return hidden * static_cast<float>(height);
}

float TQEGameInventory::SlotX(const SInvObject& item) const {
    return static_cast<float>(slotOriginX) + static_cast<float>(slotWidth) * item.pos;
}

float TQEGameInventory::SlotY() const { return static_cast<float>(slotOriginY) + SlideOffset(); }

bool TQEGameInventory::InShownSlot(const SInvObject& item) const {
    // Stricter than drawing on the left: an item fading out between -1 and 0 is still drawn but
    // takes no pointer.
    return item.pos >= 0.0f && item.pos < static_cast<float>(visibleSlots);
}

void TQEGameInventory::DropHeldItem() {
    selected = -1;
    SetCursor(0);
}

void TQEGameInventory::Update(float seconds) {
    // A full slide takes half a second. The value may leave 0..1 here and is clamped at the end of
    // the step.
    hidden += open ? -2.0f * seconds : 2.0f * seconds;
    // The HUD's flag was copied into `open` just before this step.
    if (!open) selected = -1;
    leftArrow.UpdatePulse(seconds);
    rightArrow.UpdatePulse(seconds);

    for (const SInvObjectRef& item : items) {
        item->appear = std::min(1.0f, item->appear + 1.8f * seconds);
        const float target = static_cast<float>(item->targetSlot);
        // Two slots a second. The min and max below land exactly on the target: from 2.95 with a
        // step of 0.1 towards 3, the item stops at 3 instead of swinging around it.
        const float step = 2.0f * seconds;
        if (item->pos < target)
            item->pos = std::min(target, item->pos + step);
        else if (item->pos > target)
            item->pos = std::max(target, item->pos - step);
        if (item->returnTimer > 0.0f) {
            item->returnTimer -= 3.0f * seconds;
            if (item->returnTimer <= 0.0f) {
                // Must be exactly 0, since ReturnHeldItem and the drawing code compare with 0 to
                // tell a resting item from a flying one.
                item->returnTimer = 0.0f;
                DropHeldItem();
            }
        }
    }

    // Zero means no countdown is running, so the closing below happens once, on the step that
    // reaches 0.
    if (autoCloseRemaining > 0) {
        autoCloseRemaining = std::max(0, autoCloseRemaining - static_cast<int>(seconds * 1000.0f));
        if (autoCloseRemaining == 0) {
            // Closed by the HUD, whose flag the game window copies in; this frame's copy too.
            open = false;
            if (TQEGameInterface* hud = gGameContext.gameInterface) hud->ToggleBag(0);
            DropHeldItem();
        }
    }
    hidden = std::max(0.0f, std::min(1.0f, hidden));
}

void TQEGameInventory::ReturnHeldItem() {
    SInvObject* item = HeldItem();
    // A second request during the flight would restart the timer and change the offset midway.
    if (!item || item->returnTimer != 0.0f) return;
    item->returnTimer = 1.0f;
    const float dx = SlotX(*item) - static_cast<float>(pointerX);
    const int dy = slotOriginY - pointerY;
    const int d = static_cast<int>(std::sqrt(dx * dx + static_cast<float>(dy) * static_cast<float>(dy)));
    // Avoids dividing by zero below; the timer is already running, so the item just fades in
    // place.
    if (d == 0) {
        gItemReturnOffset = TIntPoint(0, 0);
        return;
    }
    // Keeps the direction but limits the length: dx 300 and dy 400 give d = 500 and m = 150, so
    // the offset is (90, 120). At 100 pixels the item flies the whole way.
    const int m = std::min(d, kMaxReturnDistance);
    gItemReturnOffset = TIntPoint(static_cast<int>(dx * static_cast<float>(m) / static_cast<float>(d)), dy * m / d);
}

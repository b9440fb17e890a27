#pragma once
// The bag: the strip of collected items that slides up from the bottom of the scene. Items come
// from the level logic's AddInventory command (and the saved game); the player scrolls
// them with two arrows, points at one to read its name, picks one up, carries it over the scene
// and uses it where a task expects it, or sends it back. The bag closes by itself after a while
// without use. Whether it is open is the HUD's decision: the game window copies the HUD's flag
// into `open` every frame.
//
// One object, built by the game's main function and reached through gGameContext.inventory;
// the loader calls Load for every level and the level's end calls Clear.
#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "hud/GameButton.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

class TTextLayout;

// One item of the bag.
struct SInvObject {
    TSharedString image;     // picture or animation name
    TSpriteRef sprite;       // an animated sprite for an animation
    TSharedString id;        // what UseInventory tasks match; also its name label
    float pos = 0.0f;        // slots from the bag's left edge; fractional while sliding
    int targetSlot = 0;      // the slot it slides to
    float appear = 0.0f;     // 0..1, grows when the item is added
    float returnTimer = 0.0f;  // 1 when the held item starts flying back, falls to 0
    int holdOffsetX = 0;     // the picture's offset from the pointer while held
    int holdOffsetY = 0;
};
typedef boost::shared_ptr<SInvObject> SInvObjectRef;

// From the pointer towards the held item's slot while the item flies back.
extern TIntPoint gItemReturnOffset;

class TQEGameInventory {
public:
    // Longest flight of a returned item, in pixels.
    static constexpr int kMaxReturnDistance = 150;

    TQEGameInventory();
    TQEGameInventory(const TQEGameInventory&) = delete;
    TQEGameInventory& operator=(const TQEGameInventory&) = delete;

    // Virtual operations, in slot order.
    // The bag's pictures, arrows, name label and places for a new level.
    virtual void Load();
    // Drops every item and the name label; safe to repeat.
    virtual void Clear();
    // Adds the item a bag item string describes; false (nothing added) for a string that does not.
    virtual bool AddItem(const TSharedString& text);
    // Removes the first item of that id; false when no item has it (nothing changes then).
    virtual bool RemoveItem(const TSharedString& id);
    // Nothing while a mini-game is shown.
    virtual void Draw();
    virtual void Update(float seconds);
    // Always false.
    virtual bool OnMouseMove(const TIntPoint& p);
    // A left press; true when the bag took it.
    virtual bool OnMouseDown(const TIntPoint& p);
    // Code 1 (the right button pressed) sends a held item back; always false.
    virtual bool OnMouseButton(const TIntPoint& p, int code);
    virtual ~TQEGameInventory();

    int GetItemCount() const { return static_cast<int>(items.size()); }
    // Empty for an index that is no item.
    SInvObjectRef GetItem(int index) const;
    // The held item while the bag is open; empty otherwise.
    SInvObjectRef GetSelectedItem() const;
    // Where an item added now would appear; taken objects fly there.
    TIntPoint GetSlotPos() const;
    void ResetAutoClose() { autoCloseRemaining = autoCloseTime; }
    // Sends the held item back to its slot, unless none is held or it is already on its way.
    void ReturnHeldItem();

    // Fields, in order.
    bool open = false;  // the HUD's bag-open flag, copied
    int autoCloseTime = 10000;  // ms without use before the bag closes
    int slotOriginX = 0, slotOriginY = 0;  // centre of slot 0, shown
    int panelX = 0, panelY = 0;            // the panel's left edge and vertical centre, shown
    uint8_t slotWidth = 0;
    uint8_t visibleSlots = 0;
    TTextLayout* nameText = nullptr;       // the hovered item's name; owned
    SInvObject* hoveredItem = nullptr;     // not owned; one of `items`
    SGameButton leftArrow, rightArrow;
    int selected = -1;                     // index of the held item
    TTextureRef panelTexture;
    TTextureRef panelTexture2;             // held for the level, never drawn
    float hidden = 0.0f;                   // 0 shown, 1 slid down by the panel's height
    int scroll = 0;                        // index of the item in slot 0
    int pointerX = 0, pointerY = 0;        // the pointer while an item is held
    int autoCloseRemaining = 0;
    std::vector<SInvObjectRef> items;

private:
    // How far the bag is slid down now: hidden x the panel's height.
    float SlideOffset() const;
    // The centre of an item's slot as drawn.
    float SlotX(const SInvObject& item) const;
    float SlotY() const;
    // Whether the item's slot is one of the shown ones (0 <= pos < visibleSlots).
    bool InShownSlot(const SInvObject& item) const;
    // The held item, or null.
    SInvObject* HeldItem() const;
    // No item held any more: cursor 0.
    void DropHeldItem();
    void DrawItems(float dy);
    void DrawArrows(float dy);
    void DrawNameLabel();
    void DrawHeldItem();
};

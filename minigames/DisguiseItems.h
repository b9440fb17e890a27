#pragma once
// The records of the dressing and gadget game: the items the player drags out of the panel, and
// the places (slots) they fill. The level file gives their fields; the game adds the sprites and
// the panel layout.
#include <vector>

#include "platform/core/TSharedString.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TSprite.h"

struct SDisguiseItem {
    // The stem of the item's pictures: + "_inv" (in the panel), "_bg" (at its place) and
    // "_bg.xml" (the animation at its place).
    TSharedString name;
    // What the item is: the slots expect it, other items may wait for it.
    TSharedString key;
    int targetX = 0, targetY = 0;        // the centre of its place; (0, 0) makes a decoy
    int toleranceX = 0, toleranceY = 0;  // half the drop box around the place
    TSpriteRef panelSprite;
    TSpriteRef placedSprite;             // only when the placed picture exists
    TAnimatedSpriteRef placedAnim;       // only when the placed animation exists
    bool inPanel = true;
    int panelX = 0, panelY = 0;          // its centre in the panel; follows the pointer while held
    float fallX = 0.0f, fallY = 750.0f;  // the falling picture after a returned drop; 750: none
    std::vector<TSharedString> prerequisites;  // keys that must have left the panel first
    bool showSilhouette = false;         // its shape is drawn in black at its place
    bool outOfPanel = false;             // while held: it has left the panel area
    float appear = 0.0f;                 // grows and fades in, 0..1
    TSharedString dialogFile;            // played when it is dropped on its place too early
    float radius = 0.0f;                 // its circle when the held item pushes the others
    float rotation = 0.0f;               // radians; the pushes turn it

    // The picture of the item in the panel (and while it is held).
    TTextureRef PanelTexture() const { return panelSprite ? panelSprite->GetTexture() : TTextureRef(); }
};

struct SDisguiseSlot {
    TSharedString slotName;  // read, not used
    TSharedString expectedKey;
    TSharedString placedKey;  // empty until an item fills it
};

#pragma once
// The bag item string, the one text that describes a bag item wherever it comes from (the logic
// file's AddInventory command, the saved game): "id,image[,holdOffsetX[,holdOffsetY]]", split at
// ',' with empty pieces dropped. The offsets place the held item's picture from the pointer.
#include "platform/core/TSharedString.h"

struct SInvItemString {
    TSharedString id;     // matched by UseInventory tasks, and the item's name label
    TSharedString image;  // a picture, or an animation that plays "DoAnim"
    int holdOffsetX = 0;  // missing offsets are 0; a sign is allowed
    int holdOffsetY = 0;
};

// Null when `text` describes an item (then `out` holds it), otherwise why it does not; `out` is
// left as it was then.
const char* ReadInvItemString(const TSharedString& text, SInvItemString& out);

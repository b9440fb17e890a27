/*
 * Splits a bag item text into its fields, refusing it before the first write to `out`.
 */
#include "hud/InventoryItemString.h"

#include <vector>

#include "frame/TextHelpers.h"

const char* ReadInvItemString(const TSharedString& text, SInvItemString& out) {
    const std::vector<TSharedString> pieces = SplitString(text, ',');
    if (pieces.size() < 2) return "needs an item id and an image";
    out.id = pieces[0];
    out.image = pieces[1];
    // Dropped empty pieces shift later ones: "a,b,,5" gives X 5 and Y 0.
    out.holdOffsetX = pieces.size() > 2 ? pieces[2].ToInt() : 0;
    out.holdOffsetY = pieces.size() > 3 ? pieces[3].ToInt() : 0;
    return nullptr;
}

/*
 * Maps type names in tutorial files to action codes through a table whose order must match
 * ETutorialCode.
 */
#include "play/TutorialCodes.h"

namespace {
// Index = code.
const char* const kTypeNames[] = {
    "",
    "TYPE_CLICK_OBJ",
    "TYPE_INV_OBJ",
    "TYPE_DISGUISE",
    "TYPE_CASE",
    "TYPE_CLOSE_PLACE",
    "TYPE_INT_HINT",
    "TYPE_INT_PHONE",
    "TYPE_INT_PHOTO",
    "TYPE_SILUETE",
    "TYPE_PHOTO",
    "TYPE_TIME",
    "TYPE_BUG",
    "TYPE_ANY_CLICK",
    "TYPE_PLACE_OBJ_MINIGAME",
};
}  // namespace

int TutorialCodeFromName(const TSharedString& name) {
    if (name.IsEmpty()) return kTutorialNone;
    const int count = static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]);
    // Starts at 1 because code 0 is the no-match result; "TYPE_CASE", for instance, matches at
    // index 4 and returns kTutorialCase.
    for (int code = 1; code < count; ++code)
        if (name == kTypeNames[code]) return code;
    return kTutorialNone;
}

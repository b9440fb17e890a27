/*
 * Keeps one program-wide pointer, null until it is set.
 */
#include "gui/AnchorEffects.h"

namespace {
GUI_AnchorEffects* gEffects = nullptr;
}

void SetAnchorEffects(GUI_AnchorEffects* effects) { gEffects = effects; }
GUI_AnchorEffects* GetAnchorEffects() { return gEffects; }

#pragma once
// Questions about a font's repertoire (text entries refuse what their font cannot draw).
#include "platform/core/TSharedString.h"

// Whether the font named `font` (a data font name, as TTextLayout takes it; empty = the default
// font) draws `codepoint`. A font that cannot be found or opened answers true: it draws
// nothing at all, and refusing every character would only lock the entry.
bool FontHasGlyph(const TSharedString& font, int size, int codepoint);

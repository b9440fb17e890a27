#pragma once
// The layout's markup: <font size= color=>, <outline size= color=>, <b>, each closed by its
// </name>. Values may be quoted with ' or " or not at all. Unknown tags vanish; a "<" that does
// not open a well-formed tag is plain text. Never fails.
#include <string>
#include <vector>

#include "platform/text/TextStyle.h"

struct TMarkupRun {
    std::string text;       // UTF-8, no newlines
    TTextStyle style;
    bool lineBreak = false;  // a "\n": text is empty and style is the one in force there
};

// `baseSize` is the layout's font size, the size of text outside any <font size=>.
std::vector<TMarkupRun> ParseMarkup(const std::string& text, int baseSize);

// "rrggbb" or "rrggbbaa", optionally after "#". False (out untouched) for anything else.
bool ParseHexColor(const std::string& value, TRgbaColor& out);

// Markup that shows `text` as it stands: every "<" is kept from opening a tag, so a name or a
// typed text draws its "<b>" or "<font ...>" as those characters. It opens and closes nothing,
// so it may stand inside the caller's own tags.
std::string MarkupLiteral(const std::string& text);

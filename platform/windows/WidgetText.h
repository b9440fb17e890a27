#pragma once
// Internal: the text layout a widget keeps between frames, so drawing the same text again costs
// no layout work. The layout is remade only when the font changes (a layout keeps its font).
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

class TTextLayout;

struct TWidgetTextLook {
    TSharedString font;   // data font name; empty = the default font
    int size = 16;        // pixels
    TRgbaColor color;     // white by default
    int alignFlags = 0;   // TextAlign.h flags
};

class TWidgetText {
public:
    TWidgetText() = default;
    ~TWidgetText();
    TWidgetText(const TWidgetText&) = delete;
    TWidgetText& operator=(const TWidgetText&) = delete;

    // The layout of `text` in a box of width x height with `look`, brought up to date.
    TTextLayout* Update(const TSharedString& text, int width, int height, const TWidgetTextLook& look);
    // Draws `text` in the box at the draw origin (window-local (0, 0)), clipped to the box's
    // height (a box of no height clips nothing), at `alpha`.
    void Draw(const TSharedString& text, int width, int height, const TWidgetTextLook& look, float alpha);

private:
    TTextLayout* mLayout = nullptr;
    TSharedString mFont;
};

// "align" (0 left, 1 centre, 2 right) and "valign" (0 top, 1 centre, 2 bottom) as layout flags.
int TextAlignFlags(int align, int valign);

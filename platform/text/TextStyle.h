#pragma once
// The look of one piece of laid-out text, as the markup leaves it.
#include "platform/core/Geometry.h"

struct TTextStyle {
    int size = 0;              // pixels; 0 or less draws nothing
    bool bold = false;
    int outline = 0;           // outline thickness in pixels, 0 = none
    bool hasColor = false;     // false: the layout's own colour fills the glyphs
    TRgbaColor color;          // fill colour when hasColor
    TRgbaColor outlineColor{0, 0, 0, 1};

    // Pieces with the same shape share fonts and glyph textures; colours are applied when drawing.
    bool SameShape(const TTextStyle& o) const {
        return size == o.size && bold == o.bold && outline == o.outline;
    }
    bool SameLook(const TTextStyle& o) const {
        return SameShape(o) && hasColor == o.hasColor && SameColor(color, o.color) &&
               (outline == 0 || SameColor(outlineColor, o.outlineColor));
    }

private:
    static bool SameColor(const TRgbaColor& a, const TRgbaColor& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

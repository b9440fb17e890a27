#pragma once
// Lays out parsed markup in a box: word wrapping to the box width, "\n" breaks, line heights,
// alignment. Knows nothing of fonts: a measurer supplies the widths, so it is tested with a fake.
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/text/TextAlign.h"
#include "platform/text/TextMarkup.h"

class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    // Advance width in pixels of `text` (no newlines) in `style`, its outline included.
    virtual int TextWidth(const std::string& text, const TTextStyle& style) = 0;
    // Ascent and full height in pixels of the fill glyphs of `style`; 0 when there is no font.
    virtual void FontMetrics(const TTextStyle& style, int& ascent, int& height) = 0;
};

struct TPlacedRun {
    std::string text;
    TTextStyle style;
    int x = 0, y = 0;  // top-left of the run's fill glyphs (outline not included), box space
    int width = 0;     // advance, outline included
};

struct TLaidOutLine {
    std::vector<TPlacedRun> runs;
    int top = 0;     // relative to the first line's top
    int height = 0;  // the largest font size on the line; an empty line keeps its size
    int left = 0;    // x of the line in the box
    int width = 0;
};

struct TLaidOutText {
    std::vector<TLaidOutLine> lines;
    int height = 0;   // sum of the line heights
    int offsetY = 0;  // where the first line starts in the box (vertical alignment)
    TIntRect bounds;  // horizontal extent of the lines in the box; top 0, bottom = height
};

// `boxWidth` <= 0 means no wrapping (and alignment against the widest line).
TLaidOutText LayOutText(const std::vector<TMarkupRun>& runs, int boxWidth, int boxHeight, int flags,
                        TTextMeasurer& measurer);

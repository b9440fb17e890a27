/*
 * Builds the credits as three text layouts and draws them over the window's children, all shifted
 * by one shared line offset. Configure reads the style, replaces bad divisors, then reads the text
 * and creates the layouts, and the drawing code depends on the values it leaves behind. No scroll
 * position is stored: each draw computes it from the time since the first draw, so slow frames do
 * not change the speed. The layouts belong to the window, which destroys them on reconfiguring and
 * in its destructor.
 */
#include "screens/Credits.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TRenderer.h"
#include "screens/CreditsFile.h"

namespace {

// Takes the pointer by reference so that the member itself becomes null, which is what
// RenderOverChildren tests before drawing a block.
void DestroyLayout(TTextLayout*& layout) {
    TTextLayout::Destroy(layout);
    layout = nullptr;
}

}  // namespace

TKAZ_Credits::TKAZ_Credits() : fontColour(0, 0, 0, 0) {}

TKAZ_Credits::~TKAZ_Credits() { DestroyBlocks(); }

void TKAZ_Credits::DestroyBlocks() {
    DestroyLayout(leftBlock);
    DestroyLayout(rightBlock);
    DestroyLayout(centreBlock);
}

void TKAZ_Credits::Configure(TWindowStyle& style) {
    TGUI_FadeWindow::Configure(style);
    scrollPeriod = style.IntAt("time", 0);
    introPause = style.IntAt("intropause", 0);
    columnGap = style.IntAt("columngap", 0);
    columnWidth = style.IntAt("columnwidth", 0);
    textLeft = style.IntAt("text_x", 0);
    textTop = style.IntAt("text_y", 0);
    textRight = textLeft + style.IntAt("text_w", 0);
    textBottom = textTop + style.IntAt("text_h", 0);
    font = style.StringAt("font", "");
    const double size = style.NumberAt("fontsize", 16.0);
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 20.7 becomes 20, while 0.5, 5000 and NaN become 0 and so take the default below.
    fontSize = size >= 1.0 && size < 4096.0 ? static_cast<int>(size) : 0;
    fontColour = style.ColorAt("fontcolor", TRgbaColor(1, 1, 1, 1));
    headerColour = CreditsHeaderColour(style.ColorAt("headercolor", TRgbaColor(1, 1, 1, 1)));
    file = style.StringAt("file", "");

    // Both are divisors: a credits screen without them would stop the game or scroll nowhere.
    if (scrollPeriod <= 0) {
        DebugPrintf("Credits '%s': \"time\" must be above 0 ms, using %d", GetName().CStr(), kDefaultScrollPeriod);
        scrollPeriod = kDefaultScrollPeriod;
    }
    if (fontSize <= 0) {
        DebugPrintf("Credits '%s': \"fontsize\" must be at least 1, using %d", GetName().CStr(), kDefaultFontSize);
        fontSize = kDefaultFontSize;
    }
    if (introPause < 0) introPause = 0;

    SCreditsBlocks blocks = ReadCreditsFile(file, headerColour);
    const int textHeight = textBottom - textTop;
    // The padding must go in before the layouts are created from these strings. A text height of
    // 400 with font size 16 adds 25 lines.
    AddEmptyCreditsLines(blocks, textHeight / fontSize);
    DestroyBlocks();
    leftBlock = TTextLayout::Create(blocks.left, columnWidth, textHeight, kHAlignCenter, font, fontSize, fontColour);
    rightBlock = TTextLayout::Create(blocks.right, columnWidth, textHeight, kHAlignCenter, font, fontSize, fontColour);
    centreBlock = TTextLayout::Create(blocks.centre, columnGap + 2 * columnWidth, textHeight, kHAlignCenter, font,
                                      fontSize, fontColour);
    halfHeight = leftBlock->GetTextBounds().bottom / 2;
    StartWindowAnim(16, true, true, false);
}

bool TKAZ_Credits::AnimateStep() {
    TGUI_FadeWindow::AnimateStep();
    return true;
}

// With a pause of 2000, a period of 60000 and a half height of 900, 1000 ms gives 0, 32000 ms
// gives 450 and 62000 ms wraps to 0. The pause is subtracted before the modulo, so it is not
// repeated between loops.
float TKAZ_Credits::ScrollAt(uint32_t elapsed) const {
    const uint32_t pause = static_cast<uint32_t>(introPause);
    const uint32_t e = elapsed < pause ? 0 : elapsed - pause;
    const uint32_t period = static_cast<uint32_t>(scrollPeriod > 0 ? scrollPeriod : kDefaultScrollPeriod);
    return static_cast<float>((static_cast<double>(e % period) * halfHeight) / period);
}

// The clip area reaches one font size above the text area and two below it: top 100, bottom 500
// and size 16 give 532 - 84 = 448.
int TKAZ_Credits::RectHeight() const { return (textBottom + 2 * fontSize) - (textTop - fontSize); }

TIntRect TKAZ_Credits::LeftRect() const {
    const int x = textLeft + columnGap, y = textTop - fontSize;
    return TIntRect(x, y, x + columnWidth, y + RectHeight());
}

// The column starts half a gap right of the middle: left 100, right 900 and gap 40 give x = 100 +
// 400 + 20 = 520.
TIntRect TKAZ_Credits::RightRect() const {
    // The gap is halved as a signed number: a negative gap must not throw the column off screen.
    const int x = textLeft + (textRight - textLeft) / 2 + columnGap / 2, y = textTop - fontSize;
    return TIntRect(x, y, x + columnWidth, y + RectHeight());
}

TIntRect TKAZ_Credits::CentreRect() const {
    const int x = textLeft + columnGap, y = textTop - fontSize;
    // This width must match the one given to the centre layout in Configure.
    return TIntRect(x, y, x + columnGap + 2 * columnWidth, y + RectHeight());
}

void TKAZ_Credits::RenderOverChildren() {
    const uint32_t now = TPlatform::Instance()->GetTimer();
    // Counted from the first draw, so the fade-in does not eat into the intro pause.
    if (!mStarted) {
        startTime = now;
        mStarted = true;
    }
    const float lines = ScrollAt(now - startTime) / static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    const struct {
        TTextLayout* block;
        TIntRect rect;
    } draws[] = {{leftBlock, LeftRect()}, {rightBlock, RightRect()}, {centreBlock, CentreRect()}};
    for (const auto& d : draws) {
        if (!d.block) continue;
        d.block->firstShownLine = lines;
        d.block->RenderInRect(d.rect, 1.0f, 0.0f, currentAlpha);
    }
    renderer->End2d();
}

/*
 * Lays out markup text on demand and draws the visible part of it. Setters file the current layout
 * away under its key and change the field; the next query or Render goes through Laid, which takes
 * back a kept layout with the same key or makes a new one. Render then fetches the pictures of the
 * runs once per layout and draws them tinted, cut to the clip band. Colour is applied at that last
 * step, so changing it needs no new layout.
 */
#include "platform/text/TTextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontTable.h"
#include "platform/text/TextBackend.h"
#include "platform/text/TextLineBreaker.h"
#include "platform/text/TextMarkup.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"

namespace {

// Layouts a text layout keeps after its text, size, box or alignment changed.
constexpr size_t kKeptLayouts = 16;
int gLayoutsMade = 0;

// Draws the rows of `texture` that fall between clipTop and clipBottom, tinted.
void DrawClipped(const TTextureRef& texture, float x, float y, float scale, float clipTop,
                 float clipBottom, const TRgbaColor& tint, float alpha) {
    // The caller has already folded the tint's own opacity into `alpha`, which is why the tint
    // below gets 1.
    if (!texture || alpha <= 0.0f) return;
    const int h = texture->GetHeight();
    const float top = std::max(y, clipTop);
    const float bottom = std::min(y + h * scale, clipBottom);
    if (bottom <= top) return;
    // Whole texture rows only, so nothing shows outside the clip.
    int firstRow = static_cast<int>(std::ceil((top - y) / scale - 1e-4f));
    // With y = 10, scale 2, 20 rows and a clip from 15 to 40, the first row is ceil(2.5) = 3 and
    // the end row 15, so drawing starts at 16. The 1e-4 keeps rounding noise in the division from
    // dropping a row that fits exactly.
    int endRow = static_cast<int>(std::floor((bottom - y) / scale + 1e-4f));
    if (firstRow < 0) firstRow = 0;
    if (endRow > h) endRow = h;
    if (endRow <= firstRow) return;

    TDrawSpec spec(TVec2(x, y + firstRow * scale), alpha, scale);
    spec.flags = kDrawSourceRect | kDrawPivot;
    spec.pivot = TVec2(0, 0);
    spec.source = TIntRect(0, firstRow, texture->GetWidth(), endRow);
    spec.tint = TRgbaColor(tint.r, tint.g, tint.b, 1.0f);
    texture->Draw(spec);
}

}  // namespace

struct TTextLayout::TLaid {
    TLaidOutText text;
    // Render pairs these with the runs by position, so the order must match its walk over lines
    // and runs.
    std::vector<TTextImage> images;  // one per run, lines in order; empty until drawn
};

// Constructor and destructor are defined here because unique_ptr<TLaid> needs the complete type to
// delete it.
TTextLayout::TTextLayout() = default;
TTextLayout::~TTextLayout() = default;

TTextLayout* TTextLayout::Create(const TSharedString& text, int width, int height, int alignFlags,
                                 const TSharedString& fontFile, int fontSize, const TRgbaColor& color) {
    TTextLayout* layout = new TTextLayout();
    layout->mText = text;
    layout->mWidth = width;
    layout->mHeight = height;
    layout->mFlags = alignFlags;
    layout->mFontFile = fontFile;
    layout->mFontSize = fontSize;
    layout->mColor = color;
    return layout;
}

void TTextLayout::Destroy(TTextLayout* layout) { delete layout; }

int TTextLayout::LayoutsMade() { return gLayoutsMade; }

// Moves the current layout into mKept, dropping the oldest when 16 are held, and leaves mLayout
// null. A setter must call this before touching its field, or the layout would be filed under the
// wrong key. Several changes in a row file one layout, since mLayout is already null after the
// first.
void TTextLayout::Invalidate() {
    // Called before the change: the key still describes mLayout.
    if (!mLayout) return;
    if (mKept.size() >= kKeptLayouts) mKept.erase(mKept.begin());
    mKept.push_back(TKeptLayout{CurrentKey(), std::move(mLayout)});
}

void TTextLayout::SetText(const TSharedString& text) {
    if (text == mText) return;
    Invalidate();
    mText = text;
}

void TTextLayout::SetFontSize(int size) {
    if (size == mFontSize) return;
    Invalidate();
    mFontSize = size;
}

void TTextLayout::SetSize(int width, int height) {
    if (width == mWidth && height == mHeight) return;
    Invalidate();
    mWidth = width;
    mHeight = height;
}

void TTextLayout::SetLayoutFlags(int alignFlags) {
    if (alignFlags == mFlags) return;
    Invalidate();
    mFlags = alignFlags;
}

const TLaidOutText& TTextLayout::Layout() const { return Laid().text; }

// Const because it fills a cache: the members it writes are mutable. The font is absent from the
// key, as mFontFile is set in Create and not changed afterwards.
TTextLayout::TLaid& TTextLayout::Laid() const {
    if (!mLayout) {
        const TLayoutKey key = CurrentKey();
        for (auto it = mKept.begin(); it != mKept.end(); ++it) {
            if (!(it->key == key)) continue;
            mLayout = std::move(it->layout);
            mKept.erase(it);
            return *mLayout;
        }
        ++gLayoutsMade;
        // The path is looked up once per object, so a later ResetFontTable does not affect a
        // layout that has already resolved its font.
        if (!mFontResolved) {
            mFontPath = ResolveFontPath(mFontFile.Str());
            mFontResolved = true;
        }
        TTtfMeasurer measurer(mFontPath);
        mLayout.reset(new TLaid{LayOutText(ParseMarkup(mText.Str(), mFontSize), mWidth, mHeight, mFlags, measurer), {}});
    }
    return *mLayout;
}

TIntRect TTextLayout::GetTextBounds() const { return Layout().bounds; }

int TTextLayout::GetLineCount() const { return static_cast<int>(Layout().lines.size()); }

float TTextLayout::FirstLinePixels(float lines) const {
    const TLaidOutText& layout = Layout();
    const int count = static_cast<int>(layout.lines.size());
    const float fallback = static_cast<float>(mFontSize > 0 ? mFontSize : 0);
    if (!(lines > 0.0f)) return lines < 0.0f ? lines * fallback : 0.0f;  // NaN scrolls nowhere
    // The cap keeps the conversion to int below in range, infinity included.
    if (lines > 1e6f) lines = 1e6f;
    const int whole = static_cast<int>(std::floor(lines));
    const float fraction = lines - whole;
    float pixels = 0.0f;
    for (int i = 0; i < whole && i < count; ++i) pixels += layout.lines[i].height;
    if (whole > count) pixels += (whole - count) * fallback;
    pixels += fraction * (whole < count ? layout.lines[whole].height : fallback);
    return pixels;
}

void TTextLayout::Render(const TVec2& topLeft, float clipHeight, float scale, float firstLine,
                         float alpha, TTextureRef target) {
    // Written as !(x > 0) so that NaN is rejected along with zero and negative values.
    if (!(clipHeight > 0.0f) || !(scale > 0.0f) || !(alpha > 0.0f) || mFontSize <= 0) return;
    // Laid has to run before mFontPath is tested, because it is what resolves the path.
    TLaid& laid = Laid();
    const TLaidOutText& layout = laid.text;
    if (layout.lines.empty() || mFontPath.empty()) return;
    if (alpha > 1.0f) alpha = 1.0f;
    if (laid.images.empty()) {
        // The runs' pictures, looked up once for as long as the layout lives.
        for (const TLaidOutLine& line : layout.lines)
            for (const TPlacedRun& run : line.runs) laid.images.push_back(GetTextImage(mFontPath, run.style, run.text));
    }

    bool intoTarget = false;
    if (target) {
        // Once the target has begun, the code below must reach EndRenderTarget, so leave the loop
        // with break or continue and not with return.
        if (!TRenderer::Instance()->BeginRenderTarget(target, false)) return;
        intoTarget = true;
    }
    const float shift = FirstLinePixels(firstLine + firstShownLine);
    const float clipTop = topLeft.y;
    const float clipBottom = topLeft.y + clipHeight;
    size_t firstRun = 0;
    for (const TLaidOutLine& line : layout.lines) {
        // Index of this line's first picture. firstRun moves on before the tests below, so lines
        // that are skipped still count and later runs keep their own pictures.
        const size_t runs = firstRun;
        firstRun += line.runs.size();
        // Glyphs may reach a little past their line, so test with a margin of a line.
        const float lineTop = topLeft.y + (line.top - shift) * scale;
        // Tops do not decrease from line to line, so what follows lies lower still and the loop
        // can stop.
        if (lineTop - line.height * scale > clipBottom) break;
        if (lineTop + 2.0f * line.height * scale < clipTop) continue;
        for (size_t r = 0; r < line.runs.size(); ++r) {
            const TPlacedRun& run = line.runs[r];
            const TTextImage& image = laid.images[runs + r];
            // Blank runs have no picture; they matter for positions alone.
            if (!image.fill) continue;
            const float x = topLeft.x + run.x * scale;
            const float y = topLeft.y + (run.y - shift) * scale;
            if (image.outline) {
                // The outline picture extends past the glyphs by the outline width on each side,
                // so it starts that much further up and left. It is drawn first to lie under the
                // fill.
                const float n = static_cast<float>(run.style.outline) * scale;
                const TRgbaColor& oc = run.style.outlineColor;
                DrawClipped(image.outline, x - n, y - n, scale, clipTop, clipBottom, oc, oc.a * alpha);
            }
            const TRgbaColor& fill = run.style.hasColor ? run.style.color : mColor;
            DrawClipped(image.fill, x, y, scale, clipTop, clipBottom, fill, fill.a * alpha);
        }
    }
    if (intoTarget) TRenderer::Instance()->EndRenderTarget();
}

// rect.right has no effect: wrapping and alignment follow the width given to Create or SetSize.
void TTextLayout::RenderInRect(const TIntRect& rect, float scale, float firstLine, float alpha,
                               TTextureRef target) {
    Render(TVec2(static_cast<float>(rect.left), static_cast<float>(rect.top)),
           static_cast<float>(rect.bottom - rect.top), scale, firstLine, alpha, target);
}

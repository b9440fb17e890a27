#pragma once
// A block of markup text laid out in a box: word wrapping to the box width, "\n" line breaks,
// alignment, clipping to a height. Markup: <font size= color=>, <outline size= color=>, <b>
// (README.md). Made with Create, released with Destroy; never fails, a missing font only means
// nothing is drawn.
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TTexture.h"

struct TLaidOutText;

class TTextLayout {
public:
    // `width` is the wrapping width (0 or less: no wrapping); `height` is the box height that
    // vertical alignment uses. `alignFlags`: kHAlign* | kVAlign* (TextAlign.h). An empty or
    // unknown `fontFile` is the default font. `fontSize` in pixels is also the height of a line.
    static TTextLayout* Create(const TSharedString& text, int width, int height, int alignFlags,
                               const TSharedString& fontFile, int fontSize, const TRgbaColor& color);
    static void Destroy(TTextLayout* layout);  // null is fine

    void SetText(const TSharedString& text);
    const TSharedString& GetText() const { return mText; }
    // The colour of text that its markup does not colour.
    void SetColor(const TRgbaColor& color) { mColor = color; }
    const TRgbaColor& GetColor() const { return mColor; }
    // 0 or less: the text takes no room and draws nothing.
    void SetFontSize(int size);
    int GetFontSize() const { return mFontSize; }
    void SetSize(int width, int height);
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    void SetLayoutFlags(int alignFlags);
    int GetLayoutFlags() const { return mFlags; }

    // The laid-out text in box coordinates: left and right are the horizontal extent of its
    // lines (alignment included), top is 0 and bottom the height of all its lines.
    TIntRect GetTextBounds() const;
    int GetLineCount() const;

    // Draws the box with its top-left at `topLeft` (relative to the renderer's draw origin).
    // Only pixels between topLeft.y and topLeft.y + clipHeight are drawn. `scale` scales the
    // whole box about its top-left. The text scrolls up by `firstLine` + `firstShownLine` lines
    // (fractions allowed; a line is as tall as its largest font). `alpha` multiplies every
    // colour's opacity. A non-empty `target` (a render texture) is drawn into instead of the
    // current target.
    void Render(const TVec2& topLeft, float clipHeight, float scale = 1.0f, float firstLine = 0.0f,
                float alpha = 1.0f, TTextureRef target = TTextureRef());
    // Render at (rect.left, rect.top) with the clip height rect.bottom - rect.top.
    void RenderInRect(const TIntRect& rect, float scale = 1.0f, float firstLine = 0.0f,
                      float alpha = 1.0f, TTextureRef target = TTextureRef());

    // The first line shown, as a fractional line count; scrolling text sets it before drawing.
    float firstShownLine = 0.0f;

    TTextLayout(const TTextLayout&) = delete;
    TTextLayout& operator=(const TTextLayout&) = delete;

    // How many times any layout has laid its text out since the start (tests).
    static int LayoutsMade();

private:
    // What a layout depends on besides its font.
    struct TLayoutKey {
        TSharedString text;
        int width, height, flags, fontSize;
        bool operator==(const TLayoutKey& o) const {
            return width == o.width && height == o.height && flags == o.flags && fontSize == o.fontSize &&
                   text == o.text;
        }
    };
    // A layout and the pictures of its runs, fetched when first drawn.
    struct TLaid;
    struct TKeptLayout {
        TLayoutKey key;
        std::unique_ptr<TLaid> layout;
    };

    TTextLayout();
    ~TTextLayout();
    TLaid& Laid() const;
    const TLaidOutText& Layout() const;
    float FirstLinePixels(float lines) const;
    void Invalidate();
    TLayoutKey CurrentKey() const { return TLayoutKey{mText, mWidth, mHeight, mFlags, mFontSize}; }

    TSharedString mText;
    TSharedString mFontFile;
    TRgbaColor mColor;
    int mWidth = 0;
    int mHeight = 0;
    int mFlags = 0;
    int mFontSize = 0;
    mutable std::string mFontPath;
    mutable bool mFontResolved = false;
    mutable std::unique_ptr<TLaid> mLayout;  // null until needed after a change
    // The last few layouts left by a change, newest last: one layout drawn with several texts
    // or sizes in turn (a list's rows) finds them here instead of laying them out again.
    mutable std::vector<TKeptLayout> mKept;
};

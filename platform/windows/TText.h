#pragma once
// A text window: markup text laid out in the window's rectangle (wrapped to its width, clipped
// to its height; a window of no width does not wrap, one of no height does not clip).
// Style keys: "text", "font" (data font name; empty = the default font), "fontsize" (pixels, 16),
// "color" ({r, g, b, a}, 0..1, white), "align" (0 left, 1 centred, 2 right),
// "valign" (0 top, 1 centred, 2 bottom), "alpha".
#include "platform/windows/TWindow.h"
#include "platform/windows/WidgetText.h"

class TTextLayout;

class TText : public TWindow {
public:
    explicit TText(int flags = 0);
    WINDOW_TYPE(TText)
    ~TText() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    // Slots added after ReservedNotify.
    virtual void SetText(const TSharedString& text);
    virtual TSharedString GetText();

    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }
    int GetTextFlags() const { return mTextFlags; }
    const TSharedString& GetFont() const { return mFont; }
    void SetFont(const TSharedString& font) { mFont = font; }
    float GetFontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size; }
    const TRgbaColor& GetColor() const { return mColor; }
    void SetColor(const TRgbaColor& color) { mColor = color; }
    int GetAlign() const { return mAlign; }
    void SetAlign(int align) { mAlign = align; }
    int GetVAlign() const { return mVAlign; }
    void SetVAlign(int valign) { mVAlign = valign; }
    // Shows the text as it stands, its markup characters as characters (for names and typed
    // text); off by default, so texts of the data keep their markup.
    void SetLiteral(bool literal) { mLiteral = literal; }
    bool IsLiteral() const { return mLiteral; }

protected:
    // The look the text is drawn with, from the keys above.
    TWidgetTextLook Look() const;
    // The layout of the current text in the window's rectangle, up to date (never null).
    TTextLayout* UpdatedLayout();
    // The markup laid out: the text, or while literal the markup that shows it as it stands.
    TSharedString ShownText() const;

    TSharedString mText;

private:
    int mTextFlags;
    float mAlpha = 1.0f;
    TSharedString mFont;
    float mFontSize = 16.0f;
    TRgbaColor mColor;
    int mAlign = 0;
    int mVAlign = 0;
    bool mLiteral = false;
    TWidgetText mView;
};

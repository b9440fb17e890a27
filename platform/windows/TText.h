#pragma once
// A text window. Style keys: "text", "font", "fontsize" (number), "color" ({r, g, b, a}),
// "align" (0 left, 1 centred, 2 right), "alpha".
#include "platform/windows/TWindow.h"

class TText : public TWindow {
public:
    explicit TText(int flags = 0);
    TSharedString TypeName() const override;
    bool HasTypeTag(TTypeTag tag) const override;
    ~TText() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    // Slots added after ReservedNotify.
    virtual void SetText(const TSharedString& text);
    virtual TSharedString GetText();

    static TTypeTag TypeTag();
    static TWindow* Create();

    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }
    int GetTextFlags() const { return mTextFlags; }
    const TSharedString& GetFont() const { return mFont; }
    float GetFontSize() const { return mFontSize; }
    const TRgbaColor& GetColor() const { return mColor; }
    int GetAlign() const { return mAlign; }

protected:
    TSharedString mText;

private:
    int mTextFlags;
    float mAlpha = 1.0f;
    TSharedString mFont;
    float mFontSize = 16.0f;
    TRgbaColor mColor;
    int mAlign = 0;
};

/*
 * Shows a string through a TWidgetText. Measuring (UpdatedLayout) and drawing (RenderSelf) pass it
 * the same text, size and look, so a caret or other measure agrees with the picture. The look is
 * built from the fields at each call, so the plain setters need no further step to reach the
 * layout.
 */
#include "platform/windows/TText.h"

#include <cmath>

#include "platform/script/TWindowStyle.h"
#include "platform/text/TextMarkup.h"
#include "platform/windows/TWindowManager.h"

TText::TText(int flags) : mTextFlags(flags) {}
TText::~TText() {}

void TText::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    if (style.Has("text")) SetText(style.StringAt("text"));
    mFont = style.StringAt("font", mFont);
    mFontSize = static_cast<float>(style.NumberAt("fontsize", mFontSize));
    mColor = style.ColorAt("color", mColor);
    mAlign = style.IntAt("align", mAlign);
    mVAlign = style.IntAt("valign", mVAlign);
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
}

TWidgetTextLook TText::Look() const {
    TWidgetTextLook look;
    look.font = mFont;
    // The font size is held as a float but laid out in whole pixels: 15.5 becomes 16.
    look.size = static_cast<int>(std::lround(mFontSize));
    look.color = mColor;
    look.alignFlags = TextAlignFlags(mAlign, mVAlign);
    return look;
}

// The conversion is made on each call and never stored, so GetText returns the text as it was set.
TSharedString TText::ShownText() const { return mLiteral ? TSharedString(MarkupLiteral(mText.Str())) : mText; }

TTextLayout* TText::UpdatedLayout() { return mView.Update(ShownText(), GetWidth(), GetHeight(), Look()); }

void TText::RenderSelf() { mView.Draw(ShownText(), GetWidth(), GetHeight(), Look(), mAlpha); }

bool TText::HandleLeftButtonUp(const TIntPoint&) { return false; }

void TText::SetText(const TSharedString& text) {
    mText = text;
    TWindowManager::Instance()->RequestRedraw();
}

TSharedString TText::GetText() { return mText; }

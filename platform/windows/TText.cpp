#include "platform/windows/TText.h"

#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TText::TText(int flags) : mTextFlags(flags) {}
TText::~TText() {}

TWindow* TText::Create() { return new TText(0); }
TTypeTag TText::TypeTag() { return MakeTypeTag(&TText::Create); }
TSharedString TText::TypeName() const { return "TText"; }
bool TText::HasTypeTag(TTypeTag tag) const { return tag == TypeTag() || TWindow::HasTypeTag(tag); }

void TText::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    if (style.Has("text")) SetText(style.StringAt("text"));
    mFont = style.StringAt("font", mFont);
    mFontSize = static_cast<float>(style.NumberAt("fontsize", mFontSize));
    mColor = style.ColorAt("color", mColor);
    mAlign = style.IntAt("align", mAlign);
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
}

void TText::RenderSelf() {
    // Drawing comes with the text layout: the text laid out in the window's rectangle with the
    // font, size, colour and alignment above, at mAlpha.
}

bool TText::HandleLeftButtonUp(const TIntPoint&) { return false; }

void TText::SetText(const TSharedString& text) {
    mText = text;
    TWindowManager::Instance()->RequestRedraw();
}

TSharedString TText::GetText() { return mText; }

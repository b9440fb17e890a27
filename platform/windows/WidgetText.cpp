/*
 * Keeps one text layout per widget, which Draw brings up to date through Update before rendering
 * it, and turns alignment numbers into layout flags.
 */
#include "platform/windows/WidgetText.h"

#include "platform/text/TTextLayout.h"

TWidgetText::~TWidgetText() { TTextLayout::Destroy(mLayout); }

TTextLayout* TWidgetText::Update(const TSharedString& text, int width, int height, const TWidgetTextLook& look) {
    if (mLayout && mFont != look.font) {
        TTextLayout::Destroy(mLayout);
        mLayout = nullptr;
    }
    if (!mLayout) {
        mFont = look.font;
        mLayout = TTextLayout::Create(text, width, height, look.alignFlags, look.font, look.size, look.color);
        return mLayout;
    }
    mLayout->SetText(text);
    mLayout->SetSize(width, height);
    mLayout->SetLayoutFlags(look.alignFlags);
    mLayout->SetFontSize(look.size);
    mLayout->SetColor(look.color);
    return mLayout;
}

void TWidgetText::Draw(const TSharedString& text, int width, int height, const TWidgetTextLook& look, float alpha) {
    // Returns before Update, so a layout kept from an earlier draw stays as it was.
    if (alpha <= 0.0f || text.IsEmpty() || look.size <= 0) return;
    TTextLayout* layout = Update(text, width, height, look);
    // Must follow Update: with no height, the clip is the bottom of the current text.
    const float clip = height > 0 ? static_cast<float>(height) : static_cast<float>(layout->GetTextBounds().bottom);
    layout->Render(TVec2(0, 0), clip, 1.0f, 0.0f, alpha);
}

int TextAlignFlags(int align, int valign) {
    // Other numbers mean left and top; (2, 1) gives kHAlignRight | kVAlignCenter.
    int flags = align == 1 ? kHAlignCenter : align == 2 ? kHAlignRight : kHAlignLeft;
    if (valign == 1) flags |= kVAlignCenter;
    if (valign == 2) flags |= kVAlignBottom;
    return flags;
}

#include "platform/windows/TTextEdit.h"

#include "platform/script/TWindowStyle.h"
#include "platform/text/FontGlyphs.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/Utf8.h"

TTextEdit::TTextEdit() : TText(0) { SetFlag(kWindowFocusable); }
TTextEdit::~TTextEdit() {}

void TTextEdit::Configure(TWindowStyle& style) {
    TText::Configure(style);
    mMaxLength = style.IntAt("maxlen", mMaxLength);
}

void TTextEdit::SetText(const TSharedString& text) { TText::SetText(text); }
TSharedString TTextEdit::GetText() { return TText::GetText(); }

int TTextEdit::CharacterCount() const { return CountUtf8CodePoints(mText.Str()); }

bool TTextEdit::HandleCharacter(int ch) {
    if (ch == 8) {
        // The handlers are asked before the character goes, so they see the text as it was.
        if (!mText.IsEmpty() && AcceptChar(kEditDelete, ch) && HandleEditEvent(kEditDelete, ch)) {
            std::string text = mText.Str();
            RemoveLastUtf8CodePoint(text);
            SetText(text);
        }
        return true;
    }
    // Enter, Escape, Tab and the like are for the windows around the entry.
    if (ch < 32 || ch == 127) return false;
    if (AcceptChar(kEditInsert, ch)) {
        std::string text = mText.Str();
        AppendUtf8(text, ch);
        SetText(text);
    } else {
        HandleEditEvent(kEditRejected, ch);
    }
    return true;
}

bool TTextEdit::HandleEditEvent(int, int) { return true; }

bool TTextEdit::AcceptChar(int kind, int ch) {
    if (kind != kEditInsert) return true;
    if (CharacterCount() >= mMaxLength) return false;
    // A character the font cannot draw would show as nothing (or a box) in the entry.
    if (!FontHasGlyph(GetFont(), Look().size, ch)) return false;
    return HandleEditEvent(kEditInsert, ch);
}

TIntRect TTextEdit::CaretRect() {
    const TWidgetTextLook look = Look();
    const int lineHeight = look.size > 0 ? look.size : 0;
    int x = 0, textHeight = lineHeight;
    if (mText.IsEmpty()) {
        if (look.alignFlags & kHAlignCenter) x = GetWidth() / 2;
        if (look.alignFlags & kHAlignRight) x = GetWidth() - 2;
    } else {
        const TIntRect bounds = UpdatedLayout()->GetTextBounds();
        x = bounds.right + 1;
        textHeight = bounds.bottom;
    }
    // The layout places the lines vertically in the box; its bounds start at 0.
    int top = 0;
    if (look.alignFlags & kVAlignCenter) top = (GetHeight() - textHeight) / 2;
    if (look.alignFlags & kVAlignBottom) top = GetHeight() - textHeight;
    top += textHeight - lineHeight;  // the last line
    return TIntRect(x, top, x + 2, top + lineHeight);
}

void TTextEdit::RenderSelf() {
    TText::RenderSelf();
    if (TWindowManager::Instance()->GetFocusWindow() != this || GetAlpha() <= 0.0f) return;
    const TIntRect caret = CaretRect();
    if (caret.IsEmpty()) return;
    TRgbaColor colour = GetColor();
    colour.a *= GetAlpha() > 1.0f ? 1.0f : GetAlpha();
    TRenderer::Instance()->FillRect(caret, colour);
}

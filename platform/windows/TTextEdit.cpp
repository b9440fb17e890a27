#include "platform/windows/TTextEdit.h"

#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/Utf8.h"

TTextEdit::TTextEdit() : TText(0) { SetFlag(kWindowFocusable); }
TTextEdit::~TTextEdit() {}

TWindow* TTextEdit::Create() { return new TTextEdit; }
TTypeTag TTextEdit::TypeTag() { return MakeTypeTag(&TTextEdit::Create); }
TSharedString TTextEdit::TypeName() const { return "TTextEdit"; }
bool TTextEdit::HasTypeTag(TTypeTag tag) const { return tag == TypeTag() || TText::HasTypeTag(tag); }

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
    // The font's glyph check joins here once the text layout draws the entry.
    return HandleEditEvent(kEditInsert, ch);
}

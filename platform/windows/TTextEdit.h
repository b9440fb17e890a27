#pragma once
// A one-line text entry (focusable). Characters arrive through HandleCharacter: a printable
// character is inserted when AcceptChar(0, ch) says so; Backspace (8) removes the last character
// after AcceptChar(1, 8) and HandleEditEvent(1, 8) agreed (so the handler sees the text before
// the deletion); a refused character is reported with HandleEditEvent(5, ch).
// Drawn as its text with a caret after the last character while it has the keyboard focus.
// Style keys: those of TText, plus "maxlen" (characters, default 32).
#include "platform/windows/TText.h"

class TTextEdit : public TText {
public:
    enum { kEditInsert = 0, kEditDelete = 1, kEditRejected = 5 };

    TTextEdit();
    WINDOW_TYPE(TTextEdit)
    ~TTextEdit() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool HandleCharacter(int ch) override;
    void SetText(const TSharedString& text) override;
    TSharedString GetText() override;
    // Slots added after TText's.
    // kind 0: may ch be inserted? 1: ch is being deleted; 5: ch was refused. Base: true.
    virtual bool HandleEditEvent(int kind, int ch);
    // kind 0: refuses past the maximum length or a character without a glyph in the entry's
    // font (FontHasGlyph, platform/text), otherwise asks
    // HandleEditEvent(0, ch). Other kinds: true.
    virtual bool AcceptChar(int kind, int ch);

    void SetMaxLength(int characters) { mMaxLength = characters; }
    int GetMaxLength() const { return mMaxLength; }
    // Number of characters (UTF-8 code points) of the text.
    int CharacterCount() const;
    // Where the caret is drawn, in window coordinates (after the last character).
    TIntRect CaretRect();

private:
    int mMaxLength = 32;
};

/*
 * Filters what is typed and mirrors "holds text or not" in a button found by name. Each edit first
 * clears an initial text still waiting to go, then counts the coming change into the button's
 * state. Text set as a whole goes through SetText, which counts the length as it stands.
 */
#include "gui/CustomTextEdit.h"

#include "gui/MenuButton.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TCustomTextEdit::TCustomTextEdit() {
    typingSounds.AddAssets({"audio/sfx/sfx_typing_01.ogg?group=1000", "audio/sfx/sfx_typing_02.ogg?group=1000",
                            "audio/sfx/sfx_typing_03.ogg?group=1000", "audio/sfx/sfx_typing_04.ogg?group=1000"});
    // A name is shown as it was typed or stored, never read as markup.
    SetLiteral(true);
}

TCustomTextEdit::~TCustomTextEdit() {}

void TCustomTextEdit::Configure(TWindowStyle& style) {
    // The flag is the key's inverse: "clearinitial" true leaves the clearing still to be done.
    initialTextCleared = !style.BoolAt("clearinitial", false);
    enableWindow = style.StringAt("enablewindow", "");
    TTextEdit::Configure(style);
}

void TCustomTextEdit::ClearInitialText() {
    if (initialTextCleared) return;
    initialTextCleared = true;
    SetText("");
}

bool TCustomTextEdit::HandleLeftButtonUp(const TIntPoint& p) {
    if (!initialTextCleared) {
        ClearInitialText();
        // This release is used up by the clearing; later ones go on to TText.
        return true;
    }
    return TText::HandleLeftButtonUp(p);
}

bool TCustomTextEdit::HandleEditEvent(int kind, int ch) {
    ClearInitialText();
    // Backspace is counted ahead: with one character left, 1 - 1 = 0 switches the button off, and
    // in an empty entry -1 does too.
    if (kind == kEditDelete && ch == 8) {
        UpdateEnableWindow(-1);
        return true;
    }
    if (kind == kEditInsert) return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    return true;
}

bool TCustomTextEdit::AcceptChar(int kind, int ch) {
    ClearInitialText();
    // The initial text is already gone here, so a space typed as the first key clears it and is
    // itself refused.
    if (mText.IsEmpty() && ch == ' ') {
        SetText("");
        return false;
    }
    if (kind == kEditInsert) {
        if (!TTextEdit::AcceptChar(kEditInsert, ch)) return false;
        // For the first letter the text is still empty: 0 + 1 > 0 switches the button on.
        UpdateEnableWindow(+1);
        return true;
    }
    return TTextEdit::AcceptChar(kind, ch) && TTextEdit::HandleEditEvent(kind, ch);
}

void TCustomTextEdit::SetText(const TSharedString& text) {
    TTextEdit::SetText(text);
    UpdateEnableWindow(0);
}

void TCustomTextEdit::UpdateEnableWindow(int change) {
    if (enableWindow.IsEmpty()) return;
    TWindow* modal = GetModalParent();
    if (!modal) return;
    // Looked up by name and switched directly: the name never becomes script text.
    TGUI_MenuButton* button = WindowCast<TGUI_MenuButton>(modal->FindDescendant(enableWindow, -1));
    if (!button) return;
    const bool on = CharacterCount() + change > 0;
    // SetEnabled(true) also puts the button back on its normal layer, so it is called only when
    // the state really changes.
    if (on != button->IsButtonEnabled()) button->SetEnabled(on);
    TWindowManager::Instance()->RequestRedraw();
}

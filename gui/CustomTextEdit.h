#pragma once
// The name entry of the menu screens ("TextEdit"). It takes only the letters a-z and A-Z,
// refuses a space as the first character, can clear its initial text on first use
// ("clearinitial"), and keeps a named menu button ("enablewindow") enabled exactly while it
// holds at least one character. Its text is shown as it stands, markup characters included.
#include "platform/audio/TAssetMap.h"
#include "platform/windows/TTextEdit.h"

class TCustomTextEdit : public TTextEdit {
public:
    TCustomTextEdit();
    WINDOW_TYPE(TCustomTextEdit)
    ~TCustomTextEdit() override;
    // "clearinitial" (false), "enablewindow" (""), then the engine's keys.
    void Configure(TWindowStyle& style) override;
    // The first release into the entry clears its initial text.
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleEditEvent(int kind, int ch) override;
    bool AcceptChar(int kind, int ch) override;
    // Every change of the text, typed or set, brings the enable window up to date.
    void SetText(const TSharedString& text) override;

    // The enable window's state from the text's length changed by `change` characters: a
    // change that is about to happen is counted before the text holds it.
    void UpdateEnableWindow(int change);

    // Fields, in order.
    TAssetMap typingSounds;  // kept loaded for the screens' scripts; the entry plays none
    bool initialTextCleared = true;
    TSharedString enableWindow;

private:
    // Empties the entry once, on its first use after configuration.
    void ClearInitialText();
};

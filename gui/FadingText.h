#pragma once
// The menu screens' text ("Text"): the engine's text window that also passes its screen's
// fade alpha on to its own children.
#include "gui/FadeWindow.h"
#include "platform/windows/TText.h"

class TGUI_Text : public TText {
public:
    TGUI_Text() : TText(0), fader(1.0f) {}
    WINDOW_TYPE(TGUI_Text)
    ~TGUI_Text() override {}

    // The screen's fader sets its alpha and lets it visit the text's children.
    TGUI_WindowFader fader;
};

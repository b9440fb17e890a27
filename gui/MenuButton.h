#pragma once
// The menu screens' button ("QEMenuButton"): the engine's four-layer button with an enabled
// flag, a disabled look, and an alpha that follows the fade of the screen it sits on. The
// script function "EnableButton" and the name entry switch it on and off.
#include "gui/FadeWindow.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TButton.h"

class TGUI_MenuButton : public TButton {
public:
    TGUI_MenuButton();
    WINDOW_TYPE(TGUI_MenuButton)
    ~TGUI_MenuButton() override;
    // TButton's keys; the fourth "graphics" image is also the disabled image.
    void Configure(TWindowStyle& style) override;
    // The alpha to the layer images; while disabled, the disabled look (layer 3 and the
    // disabled image over it, or the pressed layer while pressed).
    void RenderSelf() override;
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    // Rollover while enabled; never reported handled, so motion reaches the parent too.
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;
    bool HandleKeyPress(int key, int modifiers) override;  // a menu button takes no keys

    // Switches the button on (showing layer 0 first) or off. A button switched off under the
    // pointer or while pressed drops that state, so it shows its disabled look at once and a
    // release over it activates nothing.
    void SetEnabled(bool on);
    bool IsButtonEnabled() const { return enabled; }

    // Fields, in order.
    TGUI_WindowFader fader;
    bool enabled = true;
    TTextureRef disabledImage;
    float alpha = 1.0f;
};

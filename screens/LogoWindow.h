#pragma once
// A splash screen: one logo centred on black. It fades in and fades itself out 4000 ms after it
// was made, or at a click once it is fully shown; the fade-out's close script "CloseWindow()"
// then closes its modal window. Style keys: "logo" (image), "closeByTime" (true).
#include <cstdint>

#include "gui/FadeWindow.h"
#include "platform/video/TTexture.h"

class TQELogoWindow : public TGUI_FadeWindow {
public:
    static constexpr uint32_t kShowTimeMs = 4000;

    TQELogoWindow();
    WINDOW_TYPE(TQELogoWindow)
    ~TQELogoWindow() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool AnimateStep() override;
    // Never reports the press as handled, also while fading.
    bool HandleLeftButtonDown(const TIntPoint& p) override;

    // Fields, in order.
    uint32_t startTime = 0;  // platform time at construction
    bool closeByTime = true;
    TTextureRef logo;

private:
    // Asks for the fade-out, only while fully shown.
    void RequestClose();
};

#pragma once
// The options screen's volume slider ("Slider"): a background image with a knob that stays
// inside margins at both ends, a rollover knob, and sounds for hovering over the knob and for
// a press. The engine slider holds the value; the knob is placed by SetValue(value), which the
// options screen calls when the slider reports a change.
#include "gui/FadeWindow.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TSlider.h"

class TGUI_Slider : public TSlider {
public:
    TGUI_Slider();
    WINDOW_TYPE(TGUI_Slider)
    ~TGUI_Slider() override;
    // The engine's keys, then "bg", "roll", "rollover" (images, "assets/menu/light_on"),
    // "rollw" (the knob's width in pixels, 0), "soundover", "soundpress" ("").
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    // Plays the press sound and sets the value under the pointer, telling the parent.
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    // Plays the hover sound once each time the pointer comes onto the knob.
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;

    using TSlider::SetValue;
    // Places the knob for `value`, kept between the margins; returns the value, or 0 below the
    // lower margin. The engine value is left as it is.
    float SetValue(float value);
    // The window as a slider when it is one, else null.
    static TGUI_Slider* Cast(TWindow* window);
    // A slider value as a whole per cent, to the nearest, so a volume set into the slider
    // comes back unchanged.
    static int ValueToPercent(float value);

    // Fields, in order.
    TGUI_WindowFader fader;
    TTextureRef backgroundImage;
    TTextureRef knobImage;
    TTextureRef rolloverImage;
    int knobX = 0;  // window coordinates of the knob's centre
    int knobY = 0;
    float margin = 0.0f;  // the knob's width as a fraction of the track
    TSharedString hoverSound;
    TSharedString pressSound;
    bool hovering = false;
    float alpha = 1.0f;
};

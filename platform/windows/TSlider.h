#pragma once
// A horizontal slider with a value 0..1. A press or a drag sets the value from the pointer's x
// (x / width); every SetValue that is not silent sends kSliderValChanged to the parent.
// Drawn as a track image centred in the window and a knob image centred at
// (value x width, height / 2), both at the slider's alpha, when given.
// Style keys: "value" (number, 0, set silently), "track", "knob" (image files), "alpha".
#include "platform/video/TTexture.h"
#include "platform/windows/TWindow.h"

class TSlider : public TWindow {
public:
    TSlider();
    WINDOW_TYPE(TSlider)
    ~TSlider() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;

    // Clamped to 0..1. Not silent: the parent gets kSliderValChanged with this slider's name.
    void SetValue(float value, bool silent);
    float GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }
    // Empty names draw nothing.
    void SetImages(const TSharedString& track, const TSharedString& knob);

private:
    // The value under the pointer; presses and drags set it only when it differs.
    void SetFromPointer(const TIntPoint& p);

    float mValue = 0.0f;
    bool mDragging = false;
    float mAlpha = 1.0f;
    TTextureRef mTrack;
    TTextureRef mKnob;
};

#pragma once
// A horizontal slider with a value 0..1. A press or a drag sets the value from the pointer's x
// (x / width); every SetValue that is not silent sends kSliderValChanged to the parent.
// Style keys: "value" (number, 0).
#include "platform/windows/TWindow.h"

class TSlider : public TWindow {
public:
    TSlider();
    TSharedString TypeName() const override;
    bool HasTypeTag(TTypeTag tag) const override;
    ~TSlider() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;

    static TTypeTag TypeTag();
    static TWindow* Create();

    // Clamped to 0..1. Not silent: the parent gets kSliderValChanged with this slider's name.
    void SetValue(float value, bool silent);
    float GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }

private:
    // The value under the pointer; presses and drags set it only when it differs.
    void SetFromPointer(const TIntPoint& p);

    float mValue = 0.0f;
    bool mDragging = false;
};

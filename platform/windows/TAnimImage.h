#pragma once
// A window that plays an animation (TAnimatedSprite) with its registration point at the
// window's centre, redrawing while it runs. A window given no size takes the first frame's.
// Style keys: "anim" (animation file, platform/video's XML format), "sequence" (name; default
// "DoAnim", else the file's first sequence), "alpha".
#include "platform/video/TAnimatedSprite.h"
#include "platform/windows/TWindow.h"

class TAnimImage : public TWindow {
public:
    TAnimImage();
    WINDOW_TYPE(TAnimImage)
    ~TAnimImage() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool AnimateStep() override;

    // Loads the animation and plays `sequence` (or the first one); false when the file gives
    // no animation.
    bool SetAnimation(const TSharedString& file, const TSharedString& sequence);
    const TAnimatedSpriteRef& GetSprite() const { return mSprite; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

private:
    TAnimatedSpriteRef mSprite;
    float mAlpha = 1.0f;
};

#pragma once
// An image window: the picture at its natural size, centred in the window's rectangle, at the
// window's alpha. A window given no size ("w" and "h" both missing, or 0) takes the picture's.
// Style keys: "image" (file, through TTexture::Get), "alpha".
#include "platform/video/TTexture.h"
#include "platform/windows/TWindow.h"

class TImage : public TWindow {
public:
    TImage();
    WINDOW_TYPE(TImage)
    ~TImage() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;

    void SetImage(const TSharedString& file);
    const TSharedString& GetImage() const { return mImage; }
    // The picture (loaded on first use; empty when the file is missing).
    const TTextureRef& GetTexture();
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

private:
    TSharedString mImage;
    TTextureRef mTexture;
    bool mLoaded = false;  // mTexture is the picture of mImage (or its absence)
    float mAlpha = 1.0f;
};

/*
 * Loads a picture lazily and draws it in the middle of the window. SetImage only records the name
 * and drops the old texture; the next GetTexture, called by Configure's sizing or by RenderSelf,
 * does the loading.
 */
#include "platform/windows/TImage.h"

#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TImage::TImage() {}
TImage::~TImage() {}

void TImage::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    SetImage(style.StringAt("image", mImage));
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
    if (GetWidth() == 0 && GetHeight() == 0 && !style.Has("w") && !style.Has("h"))
        if (const TTextureRef& t = GetTexture()) Resize(t->GetWidth(), t->GetHeight());
}

void TImage::SetImage(const TSharedString& file) {
    if (file == mImage) return;
    mImage = file;
    mTexture.reset();
    mLoaded = false;
    TWindowManager::Instance()->RequestRedraw();
}

const TTextureRef& TImage::GetTexture() {
    if (!mLoaded) {
        mTexture = TTexture::Get(mImage, 0);
        // Set even when the load gave nothing, so a missing file is tried once rather than at
        // every frame, until SetImage brings another name.
        mLoaded = true;
    }
    return mTexture;
}

void TImage::RenderSelf() {
    if (mAlpha <= 0.0f || mImage.IsEmpty()) return;
    if (const TTextureRef& t = GetTexture())
        t->DrawSprite(GetWidth() * 0.5f, GetHeight() * 0.5f, mAlpha);
}

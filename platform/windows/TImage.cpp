#include "platform/windows/TImage.h"

#include "platform/script/TWindowStyle.h"

TImage::TImage() {}
TImage::~TImage() {}

TWindow* TImage::Create() { return new TImage; }
TTypeTag TImage::TypeTag() { return MakeTypeTag(&TImage::Create); }
TSharedString TImage::TypeName() const { return "TImage"; }
bool TImage::HasTypeTag(TTypeTag tag) const { return tag == TypeTag() || TWindow::HasTypeTag(tag); }

void TImage::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    mImage = style.StringAt("image", mImage);
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
}

void TImage::RenderSelf() {
    // Drawing comes with the renderer: the image centred in the window's rectangle at mAlpha.
}

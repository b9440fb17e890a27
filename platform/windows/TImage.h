#pragma once
// An image window. Style keys: "image" (file), "alpha".
#include "platform/windows/TWindow.h"

class TImage : public TWindow {
public:
    TImage();
    TSharedString TypeName() const override;
    bool HasTypeTag(TTypeTag tag) const override;
    ~TImage() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;

    static TTypeTag TypeTag();
    static TWindow* Create();

    void SetImage(const TSharedString& file) { mImage = file; }
    const TSharedString& GetImage() const { return mImage; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

private:
    TSharedString mImage;
    float mAlpha = 1.0f;
};

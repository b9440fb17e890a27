/*
 * Runs a button that starts locked: Load resets the countdown, Update runs it down and derives the
 * enabled flag from it, and Draw picks the picture by that flag and the bar's width by the time
 * left.
 */
#include "hud/MiniGameSkipButton.h"

#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"

void SMiniGameSkipButton::Load(int centreX, int centreY) {
    button.hoverImage = TTexture::Get("assets/interface/int_skip2");
    button.normalImage = TTexture::Get("assets/interface/int_skip3");
    button.disabledImage = TTexture::Get("assets/interface/int_skip1");
    button.x = centreX;
    button.y = centreY;
    button.hovered = false;
    button.pulse = 1.0f;
    button.pulseMode = 1;
    button.enabled = false;
    lockLeft = kLockSeconds;
}

// A fresh button replaces the old one and its image references; lockLeft stays as it was.
void SMiniGameSkipButton::Release() { button = SGameButton(); }

void SMiniGameSkipButton::Update(float seconds) {
    if (lockLeft > 0.0f) {
        lockLeft -= seconds;
        // Stopping at 0 keeps GetCharge from passing 1.
        if (lockLeft < 0.0f) lockLeft = 0.0f;
    }
    button.enabled = lockLeft <= 0.0f;
}

// With 45 s left this gives 1 - 45 / 90 = 0.5.
float SMiniGameSkipButton::GetCharge() const { return 1.0f - lockLeft / kLockSeconds; }

void SMiniGameSkipButton::Draw(float alpha, TTextLayout* label) const {
    const float x = static_cast<float>(button.x);
    const float y = static_cast<float>(button.y);
    float labelAlpha = alpha;
    if (!button.enabled) {
        if (button.normalImage) button.normalImage->DrawSprite(x, y, alpha, 1.0f);
        if (const TTextureRef& bar = button.disabledImage) {
            const float w = static_cast<float>(bar->GetWidth());
            const float h = static_cast<float>(bar->GetHeight());
            // Position and pivot are both the bar's right middle, so scaling moves only the left
            // edge: at 45 s left, a 200-wide bar spans x to x + 100.
            TDrawSpec spec(TVec2(x + w / 2.0f, y), 1.0f, 1.0f, kDrawPivot);
            spec.pivot = TVec2(w, h / 2.0f);
            spec.transform.ApplyScale(lockLeft / kLockSeconds, 1.0f);
            bar->Draw(spec);
        }
        labelAlpha = 0.3f * alpha;
    } else {
        const TTextureRef& image = button.hovered ? button.hoverImage : button.normalImage;
        if (image) image->DrawSprite(x, y, alpha, 1.0f);
    }
    if (label)
        label->RenderInRect(TIntRect(button.x - 100, button.y - 25, button.x + 100, button.y + 25), 1.0f, 0.0f,
                            labelAlpha);
}

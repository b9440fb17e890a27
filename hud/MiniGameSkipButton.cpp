#include "hud/MiniGameSkipButton.h"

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

void SMiniGameSkipButton::Release() { button = SGameButton(); }

void SMiniGameSkipButton::Update(float seconds) {
    if (lockLeft > 0.0f) {
        lockLeft -= seconds;
        if (lockLeft < 0.0f) lockLeft = 0.0f;
    }
    button.enabled = lockLeft <= 0.0f;
}

float SMiniGameSkipButton::GetCharge() const { return 1.0f - lockLeft / kLockSeconds; }

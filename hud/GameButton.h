#pragma once
// An image button the game draws itself: the HUD's buttons, the phone keys, the bag arrows and
// the mini-games' skip buttons. Its owner draws it and drives it every frame.
#include <cstdint>

#include "platform/video/TTexture.h"

struct SGameButton {
    TTextureRef hoverImage;     // shown while hovered; its size is the hit area
    TTextureRef normalImage;
    TTextureRef disabledImage;
    int x = 0, y = 0;           // centre in screen pixels
    int width = 0, height = 0;  // hit area while there is no hover image
    uint8_t pulseMode = 1;      // 0 falling, 1 rising or at rest
    bool hovered = false;
    float pulse = 1.0f;         // 0.5..1.0 once a pulse has run
    bool enabled = true;

    SGameButton() = default;

    void UpdatePulse(float seconds);
    // The effect channel of the hover sound, or 0 when none was started.
    int SetHover(bool on);
    bool HitTest(int px, int py) const;
};

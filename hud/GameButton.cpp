/*
 * Steps a drawn button's pulse, tracks its hover and tests points against it; while the button is
 * disabled, hover stays frozen and no point hits.
 */
#include "hud/GameButton.h"

#include <cstdlib>

#include "frame/SoundChannels.h"

void SGameButton::UpdatePulse(float seconds) {
    if (pulseMode == 0) {
        pulse -= 3.0f * seconds;
        if (pulse < 0.5f) {
            pulse = 0.5f;
            pulseMode = 1;
        }
    } else if (pulseMode == 1) {
        pulse += 3.0f * seconds;
        if (pulse > 1.0f) pulse = 1.0f;
    }
}

int SGameButton::SetHover(bool on) {
    if (!enabled) return 0;
    int channel = 0;
    // The sound plays only on the change from not hovered to hovered, so repeated calls stay
    // silent.
    if (!hovered && on) channel = gSoundChannels.PlaySfx("audio/sfx/getabutton.ogg");
    hovered = on;
    return channel;
}

bool SGameButton::HitTest(int px, int py) const {
    if (!enabled) return false;
    const int halfW = hoverImage ? hoverImage->GetWidth() / 2 : width / 2;
    const int halfH = hoverImage ? hoverImage->GetHeight() / 2 : height / 2;
    return std::abs(x - px) < halfW && std::abs(y - py) < halfH;
}

#pragma once
// The skip button that the lock, the puzzle, the switchboard and the dressing game share: locked
// for its first 90 seconds, which the game counts down in its own Update; the disabled image is
// the charge bar drawn over the locked button, which shrinks to nothing meanwhile.
#include "hud/GameButton.h"

class TTextLayout;

struct SMiniGameSkipButton {
    static constexpr float kLockSeconds = 90.0f;

    SGameButton button;
    float lockLeft = kLockSeconds;  // seconds until the button can be pressed

    // Loads the three images, centres the button and locks it for 90 s.
    void Load(int centreX, int centreY);
    void Release();
    // Counts the lock down; the button is enabled once it has run out.
    void Update(float seconds);
    // How far the charge bar has filled, 0..1.
    float GetCharge() const;
    // The button centred at its place with `label` in its 200 x 50 box. While locked: the normal
    // image with the charge bar over it (at full opacity, its right edge fixed, shrinking as the
    // lock runs out) and the label dimmed to 0.3; then the hovered or the normal image.
    void Draw(float alpha, TTextLayout* label) const;
    // The label's text, a label of the texts file.
    static const char* LabelName() { return "text_skip"; }
};

#pragma once
// The phone-number game ("Phone"), a small mini-game: a picture named by the level lies over
// the scene while the player calls numbers on the HUD's phone keypad. A call of one of the
// accepted numbers ends the game once its ring is over; any other call plays the phone dialog
// and the player tries again. The HUD is held on its phone meanwhile (SetMode(2)).
#include <vector>

#include "minigames/MiniGameBase.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TTexture.h"

class TKAZ_MiniGamePhone : public TQEMiniGameBase {
public:
    TKAZ_MiniGamePhone() = default;
    TKAZ_MiniGamePhone(const TKAZ_MiniGamePhone&) = delete;
    TKAZ_MiniGamePhone& operator=(const TKAZ_MiniGamePhone&) = delete;

    static TQEMiniGameRef CreateShared();

    // `parameter`: numbers joined by "-", then "," and the picture's name. A call made before
    // Start does not count.
    void Start(const TSharedString& parameter) override;
    // The picture, its top-left corner at the screen's.
    void Draw(float alpha) override;
    // Judges the last call once its ring has ended and no dialog shows.
    void Update(float seconds) override;
    // Every press goes on to the HUD's keypad.
    bool OnMouseDown(const TIntPoint& point) override { return false; }

    // Fields, in order.
    std::vector<TSharedString> acceptedNumbers;  // compared as typed, character for character
    TTextureRef image;
};

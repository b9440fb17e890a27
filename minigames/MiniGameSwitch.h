#pragma once
// The switchboard ("Switch"), a small mini-game over the scene: five buttons and a row of five
// lights; each button flips a fixed group of lights. With the parameter "1" (variant B) the
// lights start off, the end buttons also flip the light at the other end of the row, a dialog
// opens the game, and it is won with every light on; any other parameter (variant A) starts
// with every light on and is won with all off. The skip button, usable after 90 s, sets the
// goal. The game ends 0.5 s after the win; the HUD keeps its task list meanwhile (SetMode(0)).
#include <cstdint>

#include "hud/MiniGameSkipButton.h"
#include "hud/OwnedTextLayout.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameButton.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TKAZ_MiniGameSwitch : public TQEMiniGameBase {
public:
    static constexpr int kLights = 5;
    static constexpr int kButtons = 5;
    // The dialog that opens variant B.
    static constexpr const char* kDialogFile = "assets/levels/level3/dialog/dialog_21.cfg";

    TKAZ_MiniGameSwitch() = default;
    ~TKAZ_MiniGameSwitch() override;
    TKAZ_MiniGameSwitch(const TKAZ_MiniGameSwitch&) = delete;
    TKAZ_MiniGameSwitch& operator=(const TKAZ_MiniGameSwitch&) = delete;

    static TQEMiniGameRef CreateShared();

    // A fresh board in the variant the parameter names; the skip button locked for 90 s.
    void Start(const TSharedString& parameter) override;
    // Stops and drops the sprites and the two labels; harmless to repeat and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    // The win test, the 0.5 s after the win, and the skip button's charge.
    void Update(float seconds) override;
    // Both return false: the registry reports every press as not taken anyway. While a dialog
    // shows, the board takes neither presses nor hover.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;

    // The lights a press on `button` flips, one bit per light (bit i = light i).
    static uint8_t ToggleMask(int button, bool variantB);
    // Every light shows the goal of the running variant.
    bool ShowsGoal() const;
    // The game has been won and counts down to its end.
    bool IsClosing() const { return closeTimer > 0.0f; }
    // Whether the signal lamp is drawn: in variant A until the win, in variant B from it on.
    bool LampLit() const;

    // Fields, in order.
    TAnimatedSpriteRef panelSprite;
    TAnimatedSpriteRef lampSprite;
    TTextureRef backTexture;
    TTextureRef lightTexture;  // drawn once for each light that is on
    SMiniGameButton buttons[kButtons];
    bool lights[kLights] = {};  // light 0 is the leftmost
    bool variantB = false;
    // 0 while playing; 1 at the win, falling by 2 per second; below 0 once the game has ended.
    float closeTimer = 0.0f;
    SMiniGameSkipButton skipButton;  // its lockLeft is the charge still to run
    TOwnedTextLayout skipText;
    TOwnedTextLayout titleText;
    TTextureRef frameTexture;

private:
    void Press(int button);
    void End();
};

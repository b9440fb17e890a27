#pragma once
// The combination lock ("Lock"), a small mini-game over the scene: four number wheels, each with
// an up button above it and a down button below it, and the knob of the lock, which opens the
// lock when it is clicked while the wheels show the combination. The skip button, usable after
// 90 s, turns the wheels to the combination and opens the lock. An opened lock stays 2 s on the
// screen, then the game ends and the registry fades it out. It takes over nothing else: the HUD
// shows its task list meanwhile (SetMode(0)) and gets its modes back at the end.
#include "hud/MiniGameSkipButton.h"
#include "hud/OwnedTextLayout.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameButton.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TKAZ_MiniGameLock : public TQEMiniGameBase {
public:
    static constexpr int kWheels = 4;
    static constexpr int kButtons = 2 * kWheels;  // 0-3 up, 4-7 down
    // The digits that open the lock; level one's note shows them (tools/make_lock_art.py).
    static constexpr int kCombination[kWheels] = {2, 9, 0, 7};
    // How far the lock's parts drop once it has opened.
    static constexpr int kDropPixels = 78;

    TKAZ_MiniGameLock() = default;
    ~TKAZ_MiniGameLock() override;
    TKAZ_MiniGameLock(const TKAZ_MiniGameLock&) = delete;
    TKAZ_MiniGameLock& operator=(const TKAZ_MiniGameLock&) = delete;

    static TQEMiniGameRef CreateShared();

    // A fresh lock: every wheel at 0, the skip button locked for 90 s. The parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Stops and drops the button and knob animations and the two labels; harmless to repeat.
    void Release() override;
    void Draw(float alpha) override;
    void Update(float seconds) override;
    // Both return false: the registry reports every press as not taken anyway.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;

    // Whether the wheels show the combination.
    bool ShowsCombination() const;
    // The lock has opened (presses are ignored from then on).
    bool IsOpened() const { return closeTimer != 0.0f; }
    // How far the lock's parts are drawn below their place.
    int DropOffset() const;

    // Fields, in order.
    TTextureRef backTexture;
    TTextureRef bodyTexture;
    TAnimatedSpriteRef unlockAnim;  // the knob: frame 0, frame 1 while the pointer is on it
    TAnimatedSpriteRef digitAnim;   // frame n shows the digit n
    SMiniGameButton buttons[kButtons];
    int digits[kWheels] = {};
    // 0 while playing; 1 when the lock opens, falling by 0.5 per second; below 0 once the game
    // has ended.
    float closeTimer = 0.0f;
    SMiniGameSkipButton skipButton;  // its lockLeft is the time left before it can be pressed
    TOwnedTextLayout skipText;
    TOwnedTextLayout titleText;
    TTextureRef frameTexture;

private:
    // The knob's centre, for its hit test: where it sits while the lock is closed.
    static TIntPoint KnobCentre() { return TIntPoint(280, 530); }
    bool HitsKnob(const TIntPoint& point) const;
    void Open();
    void End();
};

// The combination lock's life and input: Start builds it afresh, Update counts the opened lock
// down to its end and charges the skip button, presses turn the wheels, skip or try the knob.
#include "minigames/MiniGameLock.h"

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "minigames/MiniGameHandOver.h"
#include "minigames/MiniGameLabel.h"
#include "platform/video/TAnimatedTexture.h"

namespace {

const char kAnimFolder[] = "assets/locations/minigames/lock/anims/";

// The sprite rests on the given frame until it is played or given another one.
TAnimatedSpriteRef MakeAnim(const char* name, int frame) {
    TAnimatedSpriteRef sprite;
    TAnimatedSprite::CreateShared(sprite, 0);
    sprite->SetTexture(TAnimatedTexture::Get(TSharedString(kAnimFolder) + name));
    sprite->SetCurrentFrame(frame);
    return sprite;
}

// A sprite that does not exist is never hit, so input before Start or after Release does nothing
// here.
bool Hits(const TAnimatedSpriteRef& sprite, const TIntPoint& point, int x, int y) {
    return sprite && sprite->TestHit(point, TDrawSpec(TVec2(static_cast<float>(x), static_cast<float>(y))));
}

}  // namespace

TKAZ_MiniGameLock::~TKAZ_MiniGameLock() { Release(); }

TQEMiniGameRef TKAZ_MiniGameLock::CreateShared() { return boost::make_shared<TKAZ_MiniGameLock>(); }

void TKAZ_MiniGameLock::Start(const TSharedString& parameter) {
    (void)parameter;
    active = true;
    backTexture = TTexture::Get("assets/locations/minigames/lock/back");
    bodyTexture = TTexture::Get("assets/locations/minigames/lock/lock_body");
    // A restart must clear the -1 that End leaves, or IsOpened would stay true and every press
    // would be ignored.
    closeTimer = 0.0f;
    for (int& d : digits) d = 0;

    unlockAnim = MakeAnim("unlock", 0);
    digitAnim = MakeAnim("numbers", 0);
    for (int i = 0; i < kButtons; ++i) {
        SMiniGameButton& b = buttons[i];
        const bool up = i < kWheels;
        // The columns lie 55 pixels apart, as the wheels do in Draw. Button 2 (up) gets x = 194 +
        // 55 * 2 = 304, and button 6 (down) counts as 6 - 4 = 2 and lands at the same x, below the
        // same wheel.
        b.x = 194 + 55 * (up ? i : i - kWheels);
        b.y = up ? 395 : 475;
        b.sprite = MakeAnim(up ? "button1" : "button2", 0);
    }

    skipButton.Load(406, 676);
    skipText.reset(MakeMiniGameLabel(SMiniGameSkipButton::LabelName(), 200, 50, 20));
    frameTexture = TTexture::Get("assets/locations/minigames/puzzle/flashdrive/ramka.png");
    titleText.reset(MakeMiniGameLabel("text_minigame_lock", 445, 90, 30));

    // The task list stays, the other modes wait until the lock is done.
    HoldHudOnTaskList();
}

void TKAZ_MiniGameLock::Release() {
    for (SMiniGameButton& b : buttons) {
        if (b.sprite) b.sprite->Die();
        b.sprite.reset();
    }
    if (unlockAnim) unlockAnim->Die();
    unlockAnim.reset();
    skipText.reset();
    titleText.reset();
}

void TKAZ_MiniGameLock::Update(float seconds) {
    // End leaves the timer at -1, so this test also keeps the countdown from ending the game a
    // second time while it fades out.
    if (closeTimer > 0.0f) {
        closeTimer -= 0.5f * seconds;
        if (closeTimer <= 0.0f) End();
    }
    skipButton.button.UpdatePulse(seconds);
    skipButton.Update(seconds);
}

void TKAZ_MiniGameLock::End() {
    // Below 0 rather than 0, so that the lock still shows opened while it fades out.
    closeTimer = -1.0f;
    active = false;
    // Gives up the hold on the HUD that the end of Start took.
    HandHudBack();
}

// Only starts the countdown. The game itself ends later, in Update, but IsOpened is true from here
// on and OnMouseDown takes no more presses.
void TKAZ_MiniGameLock::Open() {
    gSoundChannels.PlaySfx("audio/sfx/use_key.ogg");
    closeTimer = 1.0f;
}

bool TKAZ_MiniGameLock::OnMouseMove(const TIntPoint& point) {
    SetMiniGameCursor(0);
    if (unlockAnim) unlockAnim->SetCurrentFrame(HitsKnob(point) ? 1 : 0);
    if (skipButton.button.enabled) skipButton.button.hovered = skipButton.button.HitTest(point.x, point.y);
    return false;
}

bool TKAZ_MiniGameLock::OnMouseDown(const TIntPoint& point) {
    // Without this, a press on an opened lock could turn its wheels away from the combination, or
    // start the countdown again from 1.
    if (IsOpened()) return false;
    for (int i = 0; i < kButtons; ++i) {
        SMiniGameButton& b = buttons[i];
        if (!Hits(b.sprite, point, b.x, b.y)) continue;
        gSoundChannels.PlaySfx("audio/sfx/menu_click1.ogg");
        b.sprite->Play("DoAnim");
        int& wheel = digits[i % kWheels];
        // Adding 9 modulo 10 turns a wheel down by one without going below 0: 3 becomes 12 and
        // then 2, and 0 becomes 9. Going up, 9 becomes 0. Buttons 1 and 5 both turn wheel 1, since
        // the index is taken modulo 4.
        wheel = (wheel + (i < kWheels ? 1 : 9)) % 10;
        return false;
    }
    if (skipButton.button.enabled && skipButton.button.HitTest(point.x, point.y)) {
        // Open does not look at the wheels, so they are set here for the opened lock to show the
        // right digits.
        for (int i = 0; i < kWheels; ++i) digits[i] = kCombination[i];
        Open();
        return false;
    }
    if (HitsKnob(point)) {
        if (ShowsCombination()) {
            if (unlockAnim) unlockAnim->SetCurrentFrame(0);
            Open();
        } else {
            gSoundChannels.PlaySfx("audio/sfx/error.ogg");
        }
    }
    return false;
}

bool TKAZ_MiniGameLock::ShowsCombination() const {
    for (int i = 0; i < kWheels; ++i)
        if (digits[i] != kCombination[i]) return false;
    return true;
}

// The timer falls from 1 to 0.9 in those 0.2 s. The test against 0 keeps a closed lock in place,
// and the -1 set by End still counts as dropped, so the parts do not jump back during the fade.
int TKAZ_MiniGameLock::DropOffset() const {
    // 0.2 s after the lock opened its parts drop off the shackle, and stay there to the end.
    return closeTimer != 0.0f && closeTimer <= 0.9f ? kDropPixels : 0;
}

bool TKAZ_MiniGameLock::HitsKnob(const TIntPoint& point) const {
    const TIntPoint c = KnobCentre();
    return Hits(unlockAnim, point, c.x, c.y);
}

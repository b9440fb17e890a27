// The switchboard's life and input: Start builds a fresh board in its variant, presses flip the
// lights or skip, Update wins, counts down to the end and charges the skip button.
#include "minigames/MiniGameSwitch.h"

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "frame/SpriteHelpers.h"
#include "minigames/MiniGameHandOver.h"
#include "minigames/MiniGameLabel.h"
#include "platform/video/TAnimatedTexture.h"
#include "play/GameContext.h"

namespace {

const char kFolder[] = "assets/locations/minigames/switchboard/";
const char kPressSound[] = "audio/sfx/switchlight_2.ogg";
const char kWinSound[] = "audio/sfx/switchlight_final.ogg";

struct SButtonPlace {
    const char* anim;
    int x, y;
};
const SButtonPlace kButtonPlaces[TKAZ_MiniGameSwitch::kButtons] = {
    {"but_1.xml", 322, 174}, {"but_2_3.xml", 627, 511}, {"but_2_3.xml", 533, 504},
    {"but_4_5.xml", 371, 564}, {"but_4_5.xml", 464, 510},
};

// Bit i = light i. In variant B the end buttons reach round to the other end of the row.
const uint8_t kToggles[2][TKAZ_MiniGameSwitch::kButtons] = {
    {0x03, 0x07, 0x0E, 0x1C, 0x18},
    {0x13, 0x07, 0x0E, 0x1C, 0x19},
};

TAnimatedSpriteRef MakeAnim(const TSharedString& file) {
    TAnimatedSpriteRef sprite;
    TAnimatedSprite::CreateShared(sprite, 0);
    sprite->SetTexture(TAnimatedTexture::Get(file));
    sprite->Play("DoAnim");
    return sprite;
}

void Drop(TAnimatedSpriteRef& sprite) {
    if (sprite) sprite->Die();
    sprite.reset();
}


}  // namespace

TKAZ_MiniGameSwitch::~TKAZ_MiniGameSwitch() { Release(); }

TQEMiniGameRef TKAZ_MiniGameSwitch::CreateShared() { return boost::make_shared<TKAZ_MiniGameSwitch>(); }

uint8_t TKAZ_MiniGameSwitch::ToggleMask(int button, bool b) {
    return button >= 0 && button < kButtons ? kToggles[b ? 1 : 0][button] : 0;
}

void TKAZ_MiniGameSwitch::Start(const TSharedString& parameter) {
    active = true;
    const TSharedString folder(kFolder);
    backTexture = TTexture::Get(folder + "back.png");
    lightTexture = TTexture::Get(folder + "lights_on.png");
    variantB = parameter == "1";
    closeTimer = 0.0f;

    if (variantB) {
        // A saved game brings the dialog back where it was before it starts the game again:
        // the game must not send it back to its first block.
        TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
        if (!dialog.active || dialog.GetFileName() != kDialogFile) dialog.StartDialog(kDialogFile, 0, false, false);
    }
    for (bool& on : lights) on = !variantB;

    panelSprite = MakeAnim(folder + "panel.xml");
    lampSprite = MakeAnim(folder + "lampochka.xml");
    for (int i = 0; i < kButtons; ++i) {
        buttons[i].x = kButtonPlaces[i].x;
        buttons[i].y = kButtonPlaces[i].y;
        buttons[i].sprite = MakeAnim(folder + kButtonPlaces[i].anim);
    }

    skipButton.Load(406, 676);
    skipText.reset(MakeMiniGameLabel(SMiniGameSkipButton::LabelName(), 200, 50, 20));
    frameTexture = TTexture::Get("assets/locations/minigames/puzzle/flashdrive/ramka.png");
    titleText.reset(MakeMiniGameLabel(TSharedString::Format("text_minigame_switch%d", variantB ? 1 : 0), 445, 90, 30));

    // The task list stays, the other modes wait until the board is done.
    HoldHudOnTaskList();
}

void TKAZ_MiniGameSwitch::Release() {
    for (SMiniGameButton& b : buttons) Drop(b.sprite);
    skipText.reset();
    Drop(panelSprite);
    Drop(lampSprite);
    titleText.reset();
}

bool TKAZ_MiniGameSwitch::ShowsGoal() const {
    for (bool on : lights)
        if (on != variantB) return false;
    return true;
}

bool TKAZ_MiniGameSwitch::LampLit() const {
    if (!variantB) return closeTimer == 0.0f;
    return closeTimer > 0.0f || !active;
}

void TKAZ_MiniGameSwitch::Update(float seconds) {
    if (closeTimer == 0.0f && ShowsGoal()) {
        gSoundChannels.PlaySfx(kWinSound);
        closeTimer = 1.0f;
    }
    if (closeTimer > 0.0f) {
        closeTimer -= 2.0f * seconds;
        if (closeTimer <= 0.0f) End();
    }
    skipButton.Update(seconds);
}

void TKAZ_MiniGameSwitch::End() {
    // Below 0 rather than 0, so that the ended board never reads as one still being played
    // (variant A's lamp would light again while it fades out).
    closeTimer = -1.0f;
    active = false;
    HandHudBack();
}

void TKAZ_MiniGameSwitch::Press(int button) {
    gSoundChannels.PlaySfx(kPressSound);
    buttons[button].sprite->Play("Act");
    const uint8_t mask = ToggleMask(button, variantB);
    for (int i = 0; i < kLights; ++i)
        if (mask & (1u << i)) lights[i] = !lights[i];
}

bool TKAZ_MiniGameSwitch::OnMouseDown(const TIntPoint& point) {
    // The game window offers the press to the game before the dialog: a click that moves the
    // dialog on must not flip the lights under it.
    if (gGameContext.dialogPlayer.active) return false;
    for (int i = 0; i < kButtons; ++i) {
        const SMiniGameButton& b = buttons[i];
        if (b.sprite &&
            b.sprite->TestHit(point, TDrawSpec(TVec2(static_cast<float>(b.x), static_cast<float>(b.y))))) {
            Press(i);
            return false;
        }
    }
    if (skipButton.button.enabled && skipButton.button.HitTest(point.x, point.y)) {
        for (bool& on : lights) on = variantB;
    }
    return false;
}

bool TKAZ_MiniGameSwitch::OnMouseMove(const TIntPoint& point) {
    SetMiniGameCursor(0);
    if (gGameContext.dialogPlayer.active) {
        skipButton.button.hovered = false;
        return false;
    }
    for (const SMiniGameButton& b : buttons)
        if (IsOpaqueAt(point.x, point.y, b.sprite, b.x, b.y, 1.0f, 0.0f)) SetMiniGameCursor(5);
    if (skipButton.button.enabled) skipButton.button.hovered = skipButton.button.HitTest(point.x, point.y);
    return false;
}

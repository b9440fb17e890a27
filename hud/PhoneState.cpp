// The HUD phone: the keypad's pictures and places, typing and calling, the ring and the call
// light, and the picture of the phone.
#include "hud/PhoneState.h"

#include "frame/CursorManager.h"
#include "frame/SoundChannels.h"
#include "hud/GameInterface.h"
#include "hud/HudPictures.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"

namespace {

const char kCallSound[] = "audio/sfx/numbercall.ogg";
const char kDeleteSound[] = "audio/sfx/numberdel.ogg";
const char kPhoneDialog[] = "assets/levels/dialogs/dialog_phone.cfg";
// What keys 0-11 append.
const char kFaces[] = "123456789*0#";

// A key press shrinks the key to this size and grows it back, both at this rate per second.
const float kPressedSize = 0.7f;
const float kPressRate = 6.0f;
// The call light's fade per second.
const float kLightRate = 2.2f;

TTextureRef Picture(const TSharedString& name) { return TTexture::Get(name, 0); }

// Moves `value` by `step` toward `target`, stopping there.
float Toward(float value, float target, float step) {
    if (value < target) return value + step > target ? target : value + step;
    return value - step < target ? target : value - step;
}

// The top-left corner of key k.
TIntPoint KeyCorner(int k) {
    switch (k) {
    case TQEGameInterfaceStatePhone::kKeyStar: return TIntPoint(832, 256);
    case TQEGameInterfaceStatePhone::kKeyZero: return TIntPoint(891, 256);
    case TQEGameInterfaceStatePhone::kKeyHash: return TIntPoint(950, 256);
    case TQEGameInterfaceStatePhone::kKeyCall: return TIntPoint(833, 298);
    case TQEGameInterfaceStatePhone::kKeyDelete: return TIntPoint(922, 298);
    default: return TIntPoint(832 + 59 * (k % 3), 130 + 42 * (k / 3));
    }
}

// The stem of key k's pictures: the hovered one adds "_".
TSharedString KeyPicture(int k) {
    if (k == TQEGameInterfaceStatePhone::kKeyCall) return "assets/interface/int_phone_14";
    if (k == TQEGameInterfaceStatePhone::kKeyDelete) return "assets/interface/int_phone_13";
    return TSharedString::Format("assets/Interface/int_phone_%.2d", k);
}

TSharedString KeySound(int k) {
    switch (k) {
    case TQEGameInterfaceStatePhone::kKeyStar: return "audio/sfx/numberstar.ogg";
    case TQEGameInterfaceStatePhone::kKeyZero: return "audio/sfx/number0.ogg";
    case TQEGameInterfaceStatePhone::kKeyHash: return "audio/sfx/numbersharp.ogg";
    default: return TSharedString::Format("audio/sfx/number%d.ogg", k + 1);
    }
}

}  // namespace

void TQEGameInterfaceStatePhone::CreateShared(TQEGameInterfaceStateRef& out, TSharedString& hudNumber) {
    out.reset(new TQEGameInterfaceStatePhone(hudNumber));
}

TQEGameInterfaceStatePhone::TQEGameInterfaceStatePhone(TSharedString& hudNumber) : dialledNumber(hudNumber) {}

// ---------------------------------------------------------------- life

void TQEGameInterfaceStatePhone::Load() {
    callChannel = -1;
    callInstance.reset();
    callLightAlpha = 0.0f;
    callLightTarget = 0.0f;
    for (SGameButton& key : keys) {
        key.pulse = 0.0f;  // the keys grow into view
        key.pulseMode = 1;
        key.hovered = false;
    }

    bodyImage = Picture("assets/interface/int_phone_12");
    callLightImage = Picture("assets/interface/int_phone_15");
    if (callAnim) callAnim->Die();
    TAnimatedSprite::CreateShared(callAnim, 0);
    callAnim->SetTexture(TAnimatedTexture::Get("assets/interface/tel.xml"));

    numberText.reset(TTextLayout::Create("", 150, 28, 0, "", 10, TRgbaColor(0, 0, 0, 1)));
    if (numberText) {
        numberText->SetFontSize(20);
        numberText->SetColor(TRgbaColor(1, 1, 1, 1));
        numberText->SetLayoutFlags(kHAlignCenter);
    }

    for (int k = 0; k < kKeyCount; ++k) {
        SGameButton& key = keys[k];
        const TSharedString stem = KeyPicture(k);
        key.normalImage = Picture(stem);
        key.hoverImage = Picture(stem + "_");
        const TIntPoint corner = KeyCorner(k);
        key.x = corner.x + hudpictures::Width(key.hoverImage) / 2;
        key.y = corner.y + hudpictures::Height(key.hoverImage) / 2;
        // A key missing a picture is neither drawn nor hit, rather than a key one cannot see.
        key.enabled = key.normalImage && key.hoverImage;
    }
}

void TQEGameInterfaceStatePhone::Release() {
    if (!numberText) return;
    numberText.reset();
    if (callAnim) callAnim->Die();
    callAnim.reset();
    callLightImage.reset();
    bodyImage.reset();
}

// ---------------------------------------------------------------- number and calls

TSharedString TQEGameInterfaceStatePhone::GetNumber() const {
    return numberText ? numberText->GetText() : TSharedString();
}

void TQEGameInterfaceStatePhone::SetNumber(const TSharedString& number) {
    if (numberText) numberText->SetText(number);
}

int TQEGameInterfaceStatePhone::HitKey(int x, int y) const {
    for (int k = 0; k < kKeyCount; ++k)
        if (keys[k].HitTest(x, y)) return k;
    return -1;
}

bool TQEGameInterfaceStatePhone::IsCallSoundPlaying() {
    if (callChannel == -1) return false;
    // The channel is freed when the ring ends, and the next effect may take it at once: only
    // the ring's own instance on it counts.
    const TSoundInstanceRef ring = callInstance.lock();
    if (ring && gSoundChannels.IsChannelBusy(callChannel) && gSoundChannels.GetChannelInstance(callChannel) == ring)
        return true;
    callChannel = -1;
    callInstance.reset();
    return false;
}

void TQEGameInterfaceStatePhone::Call(const TSharedString& number) {
    callLightTarget = 1.0f;
    // A second press during the ring changes nothing else.
    if (callChannel != -1) return;
    if (callAnim) callAnim->Play("DoAnim");
    dialledNumber = number;
    callChannel = gSoundChannels.PlaySfx(kCallSound);
    callInstance = gSoundChannels.GetChannelInstance(callChannel);
}

// ---------------------------------------------------------------- frame step

void TQEGameInterfaceStatePhone::Update(float dt) {
    for (SGameButton& key : keys) {
        if (key.pulseMode == 0) {
            key.pulse -= kPressRate * dt;
            if (key.pulse < kPressedSize) {
                key.pulse = kPressedSize;
                key.pulseMode = 1;
            }
        } else if (key.pulseMode == 1) {
            key.pulse += kPressRate * dt;
            if (key.pulse > 1.0f) key.pulse = 1.0f;
        }
    }

    if (callLightAlpha != callLightTarget) callLightAlpha = Toward(callLightAlpha, callLightTarget, kLightRate * dt);

    if (callLightAlpha == 1.0f && callLightTarget == 1.0f && !IsCallSoundPlaying()) {
        // The call has ended. While a mini-game shows, the game decides what a call means.
        callLightTarget = 0.0f;
        if (!gGameContext.miniGames.IsActive()) gGameContext.dialogPlayer.StartDialog(kPhoneDialog, 0, false, false);
        SetNumber(TSharedString());
    }
}

// ---------------------------------------------------------------- pointer

bool TQEGameInterfaceStatePhone::OnMouseMove(const TIntPoint& p) {
    if (gGameContext.tutorial.shown) return false;
    // The normal cursor, over the scene too.
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(0);
    if (p.x <= TQEGameInterface::kPanelLeft) return false;
    const int hovered = HitKey(p.x, p.y);
    for (int k = 0; k < kKeyCount; ++k) {
        if (!keys[k].hovered && k == hovered) gSoundChannels.PlaySfx("audio/sfx/getabutton.ogg");
        keys[k].hovered = k == hovered;
    }
    return false;
}

bool TQEGameInterfaceStatePhone::OnMouseDown(const TIntPoint& p) {
    if (gGameContext.tutorial.shown) return false;
    const int k = HitKey(p.x, p.y);
    if (k < 0) return false;
    keys[k].pulseMode = 0;

    TSharedString number = GetNumber();
    if (k < kKeyCall) {
        number += kFaces[k];
        SetNumber(number);
        gSoundChannels.PlaySfx(KeySound(k));
    } else if (k == kKeyCall) {
        Call(number);
    } else {
        if (!number.IsEmpty()) number = number.SubString(0, number.Length() - 1);
        SetNumber(number);
        gSoundChannels.PlaySfx(kDeleteSound);
    }
    // The key that went over the limit was heard and shrank all the same.
    if (number.Length() > kMaxDigits) SetNumber(number.SubString(0, kMaxDigits));
    return false;
}

// ---------------------------------------------------------------- picture

TVec2 TQEGameInterfaceStatePhone::LightCentre() const {
    return TVec2(static_cast<float>(832 + hudpictures::Width(callLightImage) / 2),
                 static_cast<float>(329 + hudpictures::Height(callLightImage) / 2));
}

void TQEGameInterfaceStatePhone::Draw(float fade) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    hudpictures::DrawCentred(bodyImage, static_cast<float>(833 + hudpictures::Width(bodyImage) / 2),
                             static_cast<float>(88 + hudpictures::Height(bodyImage) / 2), 1.0f, fade);
    // The number shows only once the phone is fully there.
    if (fade == 1.0f && numberText) numberText->Render(TVec2(825.0f, 95.0f), 20.0f, 1.0f, 0.0f, 1.0f);
    for (const SGameButton& key : keys) {
        if (!key.enabled) continue;
        hudpictures::DrawCentred(key.hovered ? key.hoverImage : key.normalImage, static_cast<float>(key.x),
                                 static_cast<float>(key.y), 1.0f, key.pulse * fade);
    }
    const TVec2 light = LightCentre();
    hudpictures::DrawCentred(callLightImage, light.x, light.y, callLightAlpha, fade);
    if (callAnim) callAnim->Draw(TDrawSpec(light, callLightAlpha, fade), -1);
    renderer->End2d();
}

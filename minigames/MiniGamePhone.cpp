// The phone-number game: its parameter, its picture and the judging of the calls made on the
// HUD's phone.
#include "minigames/MiniGamePhone.h"

#include <boost/make_shared.hpp>

#include "frame/TextHelpers.h"
#include "hud/GameInterface.h"
#include "hud/PhoneState.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"

TQEMiniGameRef TKAZ_MiniGamePhone::CreateShared() { return boost::make_shared<TKAZ_MiniGamePhone>(); }

void TKAZ_MiniGamePhone::Start(const TSharedString& parameter) {
    TQEGameInterface* hud = gGameContext.gameInterface;
    if (hud) hud->dialledNumber = TSharedString();
    active = true;

    const std::vector<TSharedString> pieces = SplitString(parameter, ',');
    // For "12-34,pic" the pieces are "12-34" and "pic", and the accepted numbers "12" and "34".
    // Without a comma there is no picture and Draw shows nothing.
    acceptedNumbers = pieces.empty() ? std::vector<TSharedString>() : SplitString(pieces[0], '-');
    image = pieces.size() > 1 ? TTexture::Get(pieces[1], 0) : TTextureRef();

    if (hud) hud->SetMode(kHudPhone);
}

void TKAZ_MiniGamePhone::Draw(float alpha) {
    if (!image) return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // The sprite is placed by its centre, so half its size puts the top-left corner at the origin.
    image->DrawSprite(image->GetWidth() / 2.0f, image->GetHeight() / 2.0f, alpha, 1.0f, 0.0f, 0);
    renderer->End2d();
}

void TKAZ_MiniGamePhone::Update(float seconds) {
    (void)seconds;
    TQEGameInterface* hud = gGameContext.gameInterface;
    if (!hud) return;
    TQEGameInterfaceStatePhone* phone = hud->GetPhoneState();
    // Waiting leaves the dialled number in the HUD, so a call is judged later rather than lost. An
    // empty number means there is no call to judge.
    if ((phone && phone->IsCallSoundPlaying()) || hud->dialledNumber.IsEmpty() || gGameContext.dialogPlayer.active)
        return;

    for (const TSharedString& number : acceptedNumbers) {
        if (number != hud->dialledNumber) continue;
        // Lifts the phone mode set by Start. The return below skips the dialog for wrong numbers.
        hud->SetMode(-1);
        hud->SetState(kHudTaskList);
        active = false;
        return;
    }
    // Reached when no accepted number matched, which includes an empty list.
    gGameContext.dialogPlayer.StartDialog("assets/levels/dialogs/dialog_phone.cfg", 0, false, false);
    // Each call is judged once.
    hud->dialledNumber = TSharedString();
}

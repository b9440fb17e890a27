/*
 * Keeps the clock, the click prompt and the cover picture that a story scene builds on. Start
 * stamps the engine's timer, and Elapsed measures from the latest stamp, so Start has to run
 * before the time-out in Update means anything. The two draw helpers test what they draw, and so
 * show nothing before Start or after Release.
 */
#include "minigames/MiniGameIntroBase.h"

#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"

namespace {
const TRgbaColor kPromptColor(0.55f, 0.55f, 0.55f, 1.0f);
// The black picture is small: this scale stretches it over the screen.
const float kCoverScale = 112.64f;
}  // namespace

void TKAZ_MiniGameIntroBase::Start(const TSharedString& parameter) {
    (void)parameter;
    startTime = TPlatform::Instance()->GetTimer();
    clickPrompt.reset(TTextLayout::Create(TPlatform::Instance()->TextTable()->GetString("click_text"), 400, 50,
                                          kHAlignCenter | kVAlignCenter, "", 18, kPromptColor));
    blackPicture = TTexture::Get("assets/interface/black");
}

void TKAZ_MiniGameIntroBase::Release() {
    clickPrompt.reset();
    blackPicture.reset();
}

void TKAZ_MiniGameIntroBase::Update(float seconds) {
    (void)seconds;
    if (Elapsed() > kTimeOutMs) Finish();
}

// The unsigned difference survives a wrap of the timer: a start at 4294967290 and a reading of 10
// give 16 ms.
uint32_t TKAZ_MiniGameIntroBase::Elapsed() const { return TPlatform::Instance()->GetTimer() - startTime; }

void TKAZ_MiniGameIntroBase::DrawBlackCover(float alpha) const {
    if (blackPicture) blackPicture->DrawSprite(512.0f, 384.0f, alpha, kCoverScale);
}

void TKAZ_MiniGameIntroBase::DrawClickPrompt(float alpha) const {
    if (clickPrompt) clickPrompt->RenderInRect(TIntRect(720, 724, 1120, 774), 1.0f, 0.0f, alpha);
}

// The room is looked up at the moment of the call; without a manager or a current room nothing
// starts.
void TKAZ_MiniGameIntroBase::StartRoomSound() {
    TQEGameRoomManager* rooms = gGameContext.roomManager;
    if (TQEGameRoom* room = rooms ? rooms->GetCurrentRoom() : nullptr) {
        room->StartSoundTracks();
        room->PlayMusic();
    }
}

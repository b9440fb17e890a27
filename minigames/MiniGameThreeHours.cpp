/*
 * Shows one caption over a black picture for a set time, then moves the player to another room.
 * Start loads both and notes the platform's timer; Update compares the timer with that start and
 * ignores the frame's seconds, and once the time is over it switches the room and clears active.
 */
#include "minigames/MiniGameThreeHours.h"

#include <string>

#include <boost/make_shared.hpp>

#include "minigames/SceneDrawing.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/RoomManager.h"

namespace {
const TRgbaColor kCaptionColor(247.0f / 255.0f, 222.0f / 255.0f, 139.0f / 255.0f, 1.0f);
}  // namespace

TQEMiniGameRef TKAZ_MiniGameThreeHours::CreateShared() { return boost::make_shared<TKAZ_MiniGameThreeHours>(); }

void TKAZ_MiniGameThreeHours::Start(const TSharedString& parameter) {
    (void)parameter;
    active = true;
    blackPicture = TTexture::Get("assets/interface/black");
    const std::string text = "<outline color='393c04' size='1'><font size='64'>" +
                             scene::Localized("3_JoyOffice_20").Str() + "</font></outline>";
    caption.reset(TTextLayout::Create(text, 1024, 768, kHAlignCenter | kVAlignCenter, "fonts/episode1r.mvec", 40,
                                      kCaptionColor));
    // Taken after the loading above, so that loading does not shorten the time on show.
    startTime = TPlatform::Instance()->GetTimer();
}

void TKAZ_MiniGameThreeHours::Update(float seconds) {
    (void)seconds;
    // The test of active keeps the room switch from being repeated by later updates.
    if (!active || TPlatform::Instance()->GetTimer() - startTime <= kShowMs) return;
    if (TQEGameRoomManager* rooms = gGameContext.roomManager) rooms->SwitchRoomByName("joysoffice", true);
    // Cleared even without a room manager, so the scene still ends.
    active = false;
}

void TKAZ_MiniGameThreeHours::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    if (blackPicture) blackPicture->DrawSprite(512.0f, 384.0f, alpha, 112.64f);
    // 80 pixels above the middle of the screen.
    if (caption) caption->RenderInRect(TIntRect(0, -80, 1024, 688), 1.0f, 0.0f, alpha);
    renderer->End2d();
}

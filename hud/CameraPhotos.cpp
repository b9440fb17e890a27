// The camera's pictures: the rooms rendered into its snapshots, and each photo cut out of the
// room's snapshot and shaped by the slot mask.
#include <algorithm>

#include "hud/CameraState.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"

bool TQEGameInterfaceStateCamera::RenderInto(const TTextureRef& snapshot, const TSharedString* roomName) {
    TRenderer* renderer = TRenderer::Instance();
    const TTextureRef picture = TTexture::CreateRenderTexture(kRoomWidth, kRoomHeight, true);
    if (!picture || !renderer->BeginRenderTarget(picture, false)) return false;
    if (const TQEGameRoomManager* rooms = gGameContext.roomManager) {
        boost::shared_ptr<TQEGameRoom> room = roomName ? rooms->FindRoom(*roomName) : rooms->GetCurrentRoomRef();
        if (room) room->Draw(1.0f);
    }
    renderer->EndRenderTarget();
    // Released: the picture goes nowhere.
    if (snapshot) snapshot->CopyRect(picture, TIntRect(0, 0, kRoomWidth, kRoomHeight), 0, 0);
    return true;
}

void TQEGameInterfaceStateCamera::RenderRoom() {
    if (!RenderInto(roomSnapshot, nullptr)) {
        redo = true;
        return;
    }
    for (int s = 0; s < kSlotCount; ++s)
        if (photos[s].state == SCameraPhoto::kTaken) MakePhoto(s);
}

void TQEGameInterfaceStateCamera::TakeSnapshot() {
    if (shotRoom.IsEmpty()) return;
    if (!RenderInto(shotSnapshot, &shotRoom)) redo = true;
}

void TQEGameInterfaceStateCamera::MakePhoto(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    SCameraPhoto& photo = photos[slot];
    TRenderer* renderer = TRenderer::Instance();
    photo.image = TTexture::CreateRenderTexture(kPhotoSize, kPhotoSize, true);
    if (!photo.image) return;
    if (renderer->BeginRenderTarget(photo.image, false)) {
        renderer->Begin2d();
        const int half = kPhotoSize / 2;
        DrawTexturedQuad(0.0f, 0.0f, static_cast<float>(kPhotoSize), static_cast<float>(kPhotoSize),
                         photo.sceneX - half, photo.sceneY - half, photo.sceneX + half, photo.sceneY + half,
                         roomSnapshot, 1.0f);
        renderer->End2d();
        renderer->EndRenderTarget();
    }

    // The mask's alpha, pixel by pixel, over the photo's colours. The room's picture is opaque,
    // so the photo takes the mask's alpha; what lay outside the picture stays transparent. A
    // mask smaller than the photo is read only where the two overlap; beyond it the photo is
    // transparent.
    TPackedColor* pixels = nullptr;
    TPackedColor* mask = nullptr;
    int pitch = 0, maskPitch = 0;
    const bool photoLocked = photo.image->LockPixels(pixels, pitch);
    const bool maskLocked = photoMaskImage && photoMaskImage->LockPixels(mask, maskPitch);
    if (photoLocked && maskLocked) {
        const int maskW = std::min(photoMaskImage->GetWidth(), maskPitch);
        const int maskH = photoMaskImage->GetHeight();
        for (int y = 0; y < kPhotoSize; ++y)
            for (int x = 0; x < kPhotoSize; ++x) {
                const int shape = x < maskW && y < maskH ? mask[y * maskPitch + x].GetAlpha() : 0;
                TPackedColor& pixel = pixels[y * pitch + x];
                pixel.SetAlpha(static_cast<uint8_t>(shape * pixel.GetAlpha() / 255));
            }
    }
    if (photoLocked) photo.image->UnlockPixels();
    if (maskLocked) photoMaskImage->UnlockPixels();
}

void TQEGameInterfaceStateCamera::DrawTexturedQuad(float x, float y, float w, float h, int sx0, int sy0, int sx1,
                                                   int sy1, const TTextureRef& texture, float alpha) {
    if (!texture) return;
    texture->DrawRegion(TIntRect(sx0, sy0, sx1, sy1), x, y, w, h, alpha);
}

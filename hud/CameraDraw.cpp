// The camera's picture: each slot's caption in its empty frame while it waits, its photo
// appearing on the object and flying into the slot, and the photos shrinking away at the end.
#include "hud/CameraState.h"
#include "hud/HudPictures.h"
#include "platform/video/TRenderer.h"

namespace {

const float kTwoPi = 6.28318530718f;
// A taken photo shows on its object until this progress, then flies.
const float kAppearEnd = 0.2f;

}  // namespace

void TQEGameInterfaceStateCamera::Draw(float fade) {
    if (!roomSnapshot) return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    DrawPhotos(fade);
    renderer->End2d();
}

void TQEGameInterfaceStateCamera::DrawPhotos(float f) {
    for (int s = 0; s < kSlotCount; ++s)
        if (photos[s].state != SCameraPhoto::kEmpty) DrawPhoto(photos[s], SlotCentre(s), f);
}

void TQEGameInterfaceStateCamera::DrawPhoto(const SCameraPhoto& photo, const TIntPoint& cell, float f) {
    using hudpictures::DrawCentred;
    const float x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
    const float t = photo.progress;
    TTextLayout* caption = photo.caption.get();
    if (caption) {
        const int box = static_cast<int>(f * kPhotoSize);
        caption->SetSize(box, box);
        caption->SetFontSize(static_cast<int>(f * 14.0f));
    }
    const TVec2 captionAt(x - 44.0f * f, y - 5.0f - 44.0f * f);

    switch (photo.state) {
    case SCameraPhoto::kFading:
        DrawCentred(photo.image, x, y, f * t, f * t);
        DrawCentred(photoFrameImage, x, y, f * t, f * t);
        break;
    case SCameraPhoto::kTaken: {
        const float sx = static_cast<float>(photo.sceneX), sy = static_cast<float>(photo.sceneY);
        if (t < kAppearEnd) {
            // Appearing on the object, swelling to 1.2.
            DrawCentred(photo.image, sx, sy, 5.0f * t, 1.0f + t);
            DrawCentred(photoFrameImage, sx, sy, 5.0f * t, 1.0f + t);
        } else if (t < 1.0f) {
            // One full turn on the way into the cell.
            const float u = (t - kAppearEnd) / (1.0f - kAppearEnd);
            const float px = sx + (x - sx) * u, py = sy + (y - sy) * u;
            const float scale = 1.2f - 0.2f * u, angle = kTwoPi * u;
            if (photo.image) photo.image->DrawSprite(px, py, 1.0f, scale, angle, 0);
            if (photoFrameImage) photoFrameImage->DrawSprite(px, py, 1.0f, scale, angle, 0);
        } else {
            DrawCentred(photo.image, x, y, f, f);
        }
        if (caption) caption->Render(captionAt, static_cast<float>(kPhotoSize), 1.0f, 0.0f, 1.0f - t);
        DrawCentred(emptySlotImage, x + 1.0f, y + 1.0f, 1.0f - f * t, f);
        DrawCentred(photoFrameImage, x, y, f, f);
        break;
    }
    case SCameraPhoto::kWaiting:
        if (caption) caption->Render(captionAt, static_cast<float>(kPhotoSize), f, 0.0f, f * t);
        DrawCentred(emptySlotImage, x + 1.0f, y + 1.0f, f, f);
        DrawCentred(photoFrameImage, x, y, f, f);
        break;
    default:
        break;
    }
}

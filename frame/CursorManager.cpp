/*
 * Keeps a picture and a system cursor for each cursor id and shows one of the two kinds, depending
 * on customCursor. RegisterCursor fills the slots, SetCursor and UpdatePosition choose what is
 * shown and where, and RenderSelf draws it as an overlay. ApplySystemCursor takes over when the
 * custom cursor is off; the two test the flag in opposite ways, so they do not both act. The lock
 * freezes id, position and visibility together.
 */
#include "frame/CursorManager.h"

#include "frame/ScreenWidth.h"
#include "platform/core/Log.h"
#include "platform/system/SystemCursors.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"

TQECursorManager* gCursorManager = nullptr;
// Filled by RegisterCursor; an id that was never registered keeps 0, which stands for no cursor.
int gSystemCursors[TQECursorManager::kCursorCount] = {};

TQECursorManager::TQECursorManager() {}

TQECursorManager::~TQECursorManager() {
    for (SCursorSlot& slot : slots) {
        // The cast gives nothing for plain images, so only animations are told to die before their
        // slot lets go of them.
        if (TAnimatedSpriteRef anim = TAnimatedSprite::Cast(slot.sprite))
            anim->Die();
        slot.sprite.reset();
    }
    // Nothing may reach a cursor window that is gone.
    if (gCursorManager == this) gCursorManager = nullptr;
}

TQECursorManager* TQECursorManager::GetInstance() { return gCursorManager; }
void TQECursorManager::SetInstance(TQECursorManager* manager) { gCursorManager = manager; }

void TQECursorManager::RegisterCursor(int id, const TSharedString& path, int offsetX, int offsetY) {
    // Done before the id is checked, so even a call with an ignored id sizes the overlay and hides
    // the system pointer.
    Resize(1024 + GetExtraScreenWidth(), 768);
    TPlatform::Instance()->SetPointerVisible(false);
    if (id < 0 || id >= kCursorCount)
        return;
    SCursorSlot& slot = slots[id];
    slot.offsetX = offsetX;
    slot.offsetY = offsetY;
    // The extension is looked for anywhere in the path, ".png" first. A path with neither keeps
    // the slot's earlier sprite, while its offsets and system cursor are still replaced.
    if (path.Find(".png") >= 0) {
        TSpriteRef sprite;
        TSprite::CreateShared(sprite, 0, TTexture::Get(path));
        slot.sprite = sprite;
    } else if (path.Find(".xml") >= 0) {
        TAnimatedSpriteRef anim;
        TAnimatedSprite::CreateShared(anim, 0);
        TAnimatedTextureRef texture = TAnimatedTexture::Get(path);
        // The animation loader is quiet about missing files; a missing cursor is worth a line.
        if (!texture)
            DebugPrintf("Cursor %d: no animation '%s'", id, path.CStr());
        anim->SetTexture(texture);
        anim->Play("DoAnim");
        slot.sprite = anim;
    }
    // Leaving a room, close-up, holding an item and use get the hand and the click penalty gets
    // the "no" sign; the other ids, camera and talk among them, keep the arrow.
    int kind = kSystemCursorArrow;
    if (id == 1 || id == 2 || id == 4 || id == 5)
        kind = kSystemCursorHand;
    else if (id == 8)
        kind = kSystemCursorNo;
    gSystemCursors[id] = SystemCursors()->Load(kind);
}

void TQECursorManager::SetCursor(int id) {
    // An id of -1 passes this test and is stored; both display methods then show nothing for it.
    if (locked || id < -1 || id >= kCursorCount)
        return;
    currentCursor = id;
}

void TQECursorManager::UpdatePosition(const TVec2& p) {
    if (locked)
        return;
    position = p;
    // After the pointer has left the window, the next unlocked move brings the cursor back.
    hidden = false;
}

void TQECursorManager::OnMouseLeave() {
    if (locked)
        return;
    hidden = true;
    // The overlay's last picture would otherwise stay on screen until something else caused a
    // redraw.
    TWindowManager::Instance()->RequestRedraw();
}

void TQECursorManager::SetCursorFrame(int id, int frame) {
    if (id < 0 || id >= kCursorCount)
        return;
    // The lock is not tested here, so the penalty can advance its animation while it holds the
    // cursor locked.
    if (TAnimatedSpriteRef anim = TAnimatedSprite::Cast(slots[id].sprite))
        anim->SetCurrentFrame(frame);
}

void TQECursorManager::RenderSelf() {
    if (hidden || currentCursor < 0 || currentCursor >= kCursorCount || !customCursor)
        return;
    const SCursorSlot& slot = slots[currentCursor];
    if (!slot.sprite)
        return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // A pointer at (100, 50) with offsets (12, 16) draws the sprite at (112, 66).
    const TDrawSpec spec(position + TVec2(static_cast<float>(slot.offsetX), static_cast<float>(slot.offsetY)),
                         1.0f, 1.0f, 0);
    slot.sprite->Draw(spec, -1);
    renderer->End2d();
}

void TQECursorManager::ApplySystemCursor() {
    if (hidden || customCursor || currentCursor < 0 || currentCursor >= kCursorCount)
        return;
    // SDL always has some cursor, so the engine's own record says whether one is in place.
    TSystemCursors* cursors = SystemCursors();
    if (cursors->Shown() != kSystemCursorNone)
        return;
    cursors->Show(gSystemCursors[currentCursor]);
}

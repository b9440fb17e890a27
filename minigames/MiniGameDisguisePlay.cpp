// Playing the dressing and gadget game: the pushes between panel items, picking an item up,
// dragging it, placing it or sending it back to the panel, the skip button, the end after the
// win, and the HUD's menu button, which the game covers.
#include "minigames/MiniGameDisguise.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/SoundChannels.h"
#include "hud/GameInterface.h"
#include "platform/core/Log.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/RoomManager.h"
#include "play/TutorialCodes.h"

namespace {

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
// A held item counts as out of the panel once its top edge is above this.
const int kOutOfPanelTop = 650;
// A drop above this (or left or right of the panel) is a drop outside the panel.
const int kDropPanelTop = 638;
// At this rate an item goes from 0 to fully shown in a third of a second, in the panel and in its
// place alike.
const float kAppearPerSecond = 3.0f;
const float kFallPerSecond = 800.0f;

// |a - b| < limit without overflowing, whatever the level file gave.
bool Within(int a, int b, int limit) { return std::llabs(static_cast<long long>(a) - b) < limit; }
// Counts the edge itself as inside, unlike Within. With target 300 and tolerance 20, a drop at 320
// is not placed but can still bring the item's own dialog.
bool WithinOrOn(int a, int b, int limit) { return std::llabs(static_cast<long long>(a) - b) <= limit; }

// Position and rotation match those the panel drawing uses, so presses are tested against the
// turned picture.
TDrawSpec PanelSpec(const SDisguiseItem& item) {
    TDrawSpec spec(TVec2(static_cast<float>(item.panelX), static_cast<float>(item.panelY)));
    spec.transform.ApplyRotation(item.rotation);
    return spec;
}

// High is tested first, which settles the case of a picture wider than the screen: with low 550
// and high 474, a value of 500 gives 474.
template <typename T>
T Clamped(T v, T low, T high) {
    return v > high ? high : (v < low ? low : v);
}

}  // namespace

// Measures the overlap along the line through both centres; out points from b towards a. With a at
// (100, 0) radius 30 and b at (60, 0) radius 20, the radii sum to 50, the centres are 40 apart and
// out is (10, 0). Circles that only touch return false, and out is written only on true.
bool ResolveCircleOverlap(const SDisguiseCircle& a, const SDisguiseCircle& b, TVec2& out) {
    const TVec2 d(a.x - b.x, a.y - b.y);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Equal centres give no direction to push in and would divide by zero below; written this way
    // the test also rejects NaN.
    if (!(len > 0.0f)) return false;
    const TVec2 n(d.x / len, d.y / len);
    const float pa = a.x * n.x + a.y * n.y;
    const float pb = b.x * n.x + b.y * n.y;
    const float depth = pa + a.r > pb + b.r ? (a.r + b.r) - (pa - pb) : (a.r + b.r) - (pb - pa);
    if (depth <= 0.0f) return false;
    out = n * depth;
    return true;
}

// The pushes run first because they need the drag left by the mouse moves since the last update,
// which is cleared near the end.
void TKAZ_MiniGameDisguise::Update(float seconds) {
    TQEGameInterface* hud = gGameContext.gameInterface;
    if (hud) hud->bagOpen = false;

    PushOthers();
    for (SDisguiseItem& item : items) {
        if (item.appear < 1.0f) item.appear = std::min(1.0f, item.appear + kAppearPerSecond * seconds);
        if (item.fallY < kFallEnd) item.fallY += kFallPerSecond * seconds;
    }

    // Zero means no closing is under way, so the picture is taken once, in the update where the
    // timer runs out.
    if (closingTimer > 0.0f) {
        closingTimer -= seconds;
        if (closingTimer <= 0.0f) {
            closingTimer = 0.0f;
            // The won game leaves as a picture of itself over the room.
            snapshot = TTexture::CreateRenderTexture(kScreenWidth, kScreenHeight, true);
            TRenderer* renderer = TRenderer::Instance();
            // The room goes in first, as the background. Draw needs full alpha here: snapshot is
            // already set, and any lower alpha would make Draw show that unfinished picture
            // instead of the game.
            if (snapshot && renderer->BeginRenderTarget(snapshot, false)) {
                if (gGameContext.roomManager) gGameContext.roomManager->Draw();
                Draw(1.0f);
                renderer->EndRenderTarget();
            }
            // Ends the game even if no picture could be made; Draw then fades the live scene
            // instead.
            active = false;
        }
    }

    skipButton.Update(seconds);
    // Without this a pointer at rest would keep turning the items it overlaps.
    dragDelta = TVec2();
    if (hud) hud->UpdateMenuButton(seconds);
}

// Only the held item pushes; the others do not push each other. Its own position stays untouched
// here, so one circle serves the whole loop.
void TKAZ_MiniGameDisguise::PushOthers() {
    const SDisguiseItem* held = HeldItem();
    if (!held) return;
    const SDisguiseCircle heldCircle{static_cast<float>(held->panelX), static_cast<float>(held->panelY), held->radius};
    const float dragLength = std::sqrt(dragDelta.x * dragDelta.x + dragDelta.y * dragDelta.y);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (i == heldIndex) continue;
        SDisguiseItem& item = items[static_cast<size_t>(i)];
        const SDisguiseCircle circle{static_cast<float>(item.panelX), static_cast<float>(item.panelY), item.radius};
        TVec2 out;
        if (ResolveCircleOverlap(heldCircle, circle, out)) {
            const float len = std::sqrt(out.x * out.x + out.y * out.y);
            // Overlaps up to a tenth of the last one acted on are ignored: after 40, an overlap of
            // 3 does nothing and one of 5 counts.
            if (len > 0.1f * lastPushLength) {
                // A tenth of the overlap a frame, away from the held item.
                if (len > 1.0f) {
                    // The cast drops the fraction, so 25 moves the item by 2 pixels and a
                    // component below 10 does not move it at all.
                    item.panelX += static_cast<int>(out.x / -10.0f);
                    item.panelY += static_cast<int>(out.y / -10.0f);
                }
                // Only a quick drag turns the item. dragDelta points backwards along the motion,
                // so dragging towards the item adds to its rotation, pulling away subtracts and a
                // purely sideways drag adds nothing. Drag (20, 0), push (15, 0) and radius 30 give
                // 300 / 9000, about 0.033.
                if (dragLength > 10.0f)
                    item.rotation += (dragDelta.x * out.x + dragDelta.y * out.y) / (300.0f * item.radius);
                lastPushLength = len;
            }
        }
        // Half the picture's size keeps all of it inside the panel, not just its centre. This runs
        // for items that were not pushed too.
        const TTextureRef texture = item.PanelTexture();
        const int halfW = texture ? texture->GetWidth() / 2 : 0;
        const int halfH = texture ? texture->GetHeight() / 2 : 0;
        if (item.panelY > kPanelBottom - halfH)
            item.panelY = kPanelBottom - halfH;
        else if (item.panelY < kPanelTop + halfH)
            item.panelY = kPanelTop + halfH;
        if (item.panelX > kPanelRight - halfW)
            item.panelX = kPanelRight - halfW;
        else if (item.panelX < kPanelLeft + halfW)
            item.panelX = kPanelLeft + halfW;
    }
}

bool TKAZ_MiniGameDisguise::OnMouseDown(const TIntPoint& point) {
    if (!firstPressDone) {
        firstPressDone = true;
        if (tutorialDisguise) gGameContext.tutorial.Show("assets/levels/tutorial/disguise_1.cfg");
        if (tutorialGadget) gGameContext.tutorial.Show("assets/levels/tutorial/gadget_1.cfg");
    }
    heldIndex = -1;
    if (gGameContext.dialogPlayer.active) return false;

    // Runs backwards because the panel is drawn in list order: the last item lies on top and must
    // be picked first.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        SDisguiseItem& item = items[static_cast<size_t>(i)];
        if (!item.inPanel || !item.panelSprite || !item.panelSprite->TestHit(point, PanelSpec(item), 1, -1)) continue;
        // Keeps the picture from jumping to the pointer: a press at (310, 700) on an item at (300,
        // 690) stores (10, 10), which each move subtracts again.
        grabOffset = TIntPoint(point.x - item.panelX, point.y - item.panelY);
        item.outOfPanel = false;
        gGameContext.tutorial.Notify(kTutorialDisguise, TSharedString());
        heldIndex = i;
        break;
    }
    if (heldIndex < 0) {
        // A press on nothing counts as a wrong click of the level.
        const int now = static_cast<int>(TPlatform::Instance()->GetTimer());
        // -1 stands for no earlier click, so the first one has no interval to add.
        if (gGameContext.lastClickTime != -1) {
            gGameContext.clickIntervalTotal += static_cast<uint32_t>(now - gGameContext.lastClickTime);
            gGameContext.clickCount += 1;
        }
        gGameContext.lastClickTime = now;
        gGameContext.AddToStat("NumofClicks", 1);
        gGameContext.AddToStat("IncorrectClicks", 1);
    }
    if (skipButton.button.enabled && skipButton.button.HitTest(point.x, point.y)) PressSkip();
    if (TQEGameInterface* hud = gGameContext.gameInterface) hud->OnButtonClick(point);
    return false;
}

// Goes through the items without asking for prerequisites or a drop position. Placed animations
// jump to their last frame, so they stand finished instead of playing as after a drop.
void TKAZ_MiniGameDisguise::PressSkip() {
    gGameContext.tutorial.Notify(kTutorialPlaceObjMiniGame, TSharedString());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        PlaceItem(i);
        SDisguiseItem& item = items[static_cast<size_t>(i)];
        if (item.placedAnim) item.placedAnim->SetCurrentFrame(item.placedAnim->GetFrameCount() - 1);
    }
    CheckWin();
    if (!won) {
        // Slots that no item can fill: the skip still ends the game, or the level could never go on.
        DebugPrintf("%s: the skip button leaves slots empty; the game ends anyway", levelFile.CStr());
        Win();
    }
}

bool TKAZ_MiniGameDisguise::OnMouseMove(const TIntPoint& point) {
    if (SDisguiseItem* held = HeldItem()) {
        const TTextureRef texture = held->PanelTexture();
        const int halfW = texture ? texture->GetWidth() / 2 : 0;
        const int halfH = texture ? texture->GetHeight() / 2 : 0;
        const int x = point.x - grabOffset.x;
        const int y = point.y - grabOffset.y;
        // Taken before the position changes and before it is limited to the screen, as old minus
        // wanted. Each move replaces the last value; they do not add up.
        dragDelta = TVec2(static_cast<float>(held->panelX - x), static_cast<float>(held->panelY - y));
        // The whole picture stays on the screen.
        held->panelX = x > kScreenWidth - halfW ? kScreenWidth - halfW : (x < halfW ? halfW : x);
        held->panelY = y > kScreenHeight - halfH ? kScreenHeight - halfH : (y < halfH ? halfH : y);
        // Judged afresh on each move, so an item dragged out and back counts as inside again. With
        // a half height of 40, a centre at 680 puts the top at 640, which is out; 700 is still in.
        held->outOfPanel = held->panelY - halfH < kOutOfPanelTop || held->panelX < halfW + kPanelLeft ||
                           held->panelX > kPanelRight - halfW;
    }
    if (skipButton.button.enabled) skipButton.button.hovered = skipButton.button.HitTest(point.x, point.y);
    // Kept for OnMouseLeave, which gets no position of its own.
    lastMousePos = point;
    if (TQEGameInterface* hud = gGameContext.gameInterface) hud->HoverMenuButton(point);
    return false;
}

// Every item bearing a required key must have left the panel, duplicates included. An empty list,
// or a key no item bears, counts as met.
bool TKAZ_MiniGameDisguise::PrerequisitesMet(const SDisguiseItem& item) const {
    for (const TSharedString& key : item.prerequisites)
        for (const SDisguiseItem& other : items)
            if (other.key == key && other.inPanel) return false;
    return true;
}

bool TKAZ_MiniGameDisguise::OnMouseUp(const TIntPoint& point) {
    // DropHeld uses the held item unchecked and needs heldIndex, so it is guarded here and runs
    // before the index is cleared.
    if (HeldItem()) DropHeld(point);
    grabOffset = TIntPoint();
    heldIndex = -1;
    return false;
}

// Ends in one of three ways: placed, left where it lies in the panel, or sent back with a falling
// picture. The tests use the pointer's position, not the picture's centre.
void TKAZ_MiniGameDisguise::DropHeld(const TIntPoint& p) {
    SDisguiseItem& item = *HeldItem();
    const bool ready = PrerequisitesMet(item);
    const bool atOrigin = p.x == 0 && p.y == 0;
    const bool inBox = !atOrigin && Within(p.x, item.targetX, item.toleranceX) && Within(p.y, item.targetY, item.toleranceY);
    if (inBox && ready && HasSlotFor(item.key)) {
        // The sound takes its number before the count goes up; the count stops at kPlaceSounds, so
        // later placements repeat that last sound.
        gSoundChannels.PlaySfx(disguiseMode ? TSharedString::Format("audio/sfx/minigame_disguise_%d.ogg", placeCount)
                                            : TSharedString("audio/sfx/gadged_in_box.ogg"));
        if (!firstPlacementDone) {
            firstPlacementDone = true;
            if (tutorialDisguise) gGameContext.tutorial.Show("assets/levels/tutorial/disguise_2.cfg");
            if (tutorialGadget) gGameContext.tutorial.Show("assets/levels/tutorial/gadget_2.cfg");
        }
        item.appear = 0.0f;
        if (placeCount < kPlaceSounds) ++placeCount;
        PlaceItem(heldIndex);
        if (item.placedAnim) item.placedAnim->Play("DoAnim");
        CheckWin();
        return;
    }
    // Let go inside the panel area without ever leaving it: it stays where it is.
    if (!item.outOfPanel) return;

    // An item can be out of the panel while the pointer is not: let go at y 645, it goes back
    // without dialog or error sound.
    if (p.y < kDropPanelTop || p.x < kPanelLeft || p.x > kPanelRight) {
        const bool tooEarly = !item.dialogFile.IsEmpty() && !atOrigin && !ready &&
                              WithinOrOn(p.x, item.targetX, item.toleranceX) &&
                              WithinOrOn(p.y, item.targetY, item.toleranceY);
        gGameContext.dialogPlayer.StartDialog(tooEarly ? item.dialogFile : TSharedString(kDefaultDialog), 0, false,
                                              false);
        gSoundChannels.PlaySfx("audio/sfx/error.ogg");
    }
    const TTextureRef texture = item.PanelTexture();
    const int w = texture ? texture->GetWidth() : 0;
    const int h = texture ? texture->GetHeight() : 0;
    // The falling picture starts at the pointer while the item itself grows in again in the panel,
    // at a new height and as near the drop's x as the edges allow.
    item.fallY = static_cast<float>(p.y);
    item.fallX = static_cast<float>(Clamped(p.x, w / 2, kScreenWidth - w / 2));
    item.panelY = RandomPanelY(h);
    if (item.panelX > kPanelRight - w / 2)
        item.panelX = kPanelRight - w / 2;
    else if (item.panelX < kPanelLeft + w / 2)
        item.panelX = kPanelLeft + w / 2;
    item.appear = 0.0f;
    // Draw fades from here to 730: a drop at 330 is half faded at 530, a quarter of a second
    // later.
    fallStartY = p.y;
}

// Leaving counts as letting go at the last known position, so no item stays held.
void TKAZ_MiniGameDisguise::OnMouseLeave() { OnMouseUp(lastMousePos); }

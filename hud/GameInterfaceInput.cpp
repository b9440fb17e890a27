// The HUD's pointer input: the state's, the buttons (hint, menu, the three mode areas), the
// bag area and the hover sounds.
#include "hud/GameInterface.h"

#include "frame/CursorManager.h"
#include "frame/SoundChannels.h"
#include "minigames/MiniGameManager.h"
#include "platform/system/TPlatform.h"
#include "play/GameContext.h"
#include "play/PauseMenuRequest.h"
#include "play/RoomManager.h"
#include "play/TutorialCodes.h"

namespace {

// The bag icon's area, right of the scene.
bool InBagArea(const TIntPoint& p) {
    // The bounds are exclusive: y counts from 582 to 715, and a point exactly at kPanelLeft is
    // outside.
    return p.x > TQEGameInterface::kPanelLeft && p.y > 581 && p.y < 716;
}

}  // namespace

// While this holds, OnMouseDown and OnMouseMove leave at once, so the HUD's hover flags and state
// keep their last values. A small game leaves the HUD usable.
bool TQEGameInterface::LargeGameShown() {
    const TQEMiniGameManager& games = gGameContext.miniGames;
    return games.IsActive() && !TQEMiniGameManager::IsSmallGame(games.GetCurrentName());
}

// Where areas overlap the lowest index wins. The result may be -1, so check it before indexing
// `buttons`.
int TQEGameInterface::HitButton(int x, int y) {
    for (int i = 0; i < kHudButtonCount; ++i)
        if (buttons[i].HitTest(x, y)) return i;
    return -1;
}

// Every press counts as taken, wherever it lands, unless a large mini-game is shown. The shown
// state gets the press first, and what it answers does not stop the buttons or the bag.
bool TQEGameInterface::OnMouseDown(const TIntPoint& p) {
    if (LargeGameShown()) return false;
    if (TQEGameInterfaceState* state = GetState(currentState).get()) state->OnMouseDown(p);

    const int b = HitButton(p.x, p.y);
    if (b != -1 && buttons[b].enabled) {
        gSoundChannels.PlaySfx("audio/sfx/click.ogg");
        buttons[b].pulseMode = 0;  // it dips and grows back
        if (b == kHudHintButton) {
            // The button has already clicked and dipped, but during a dialogue no hint is spent.
            if (gGameContext.dialogPlayer.active) return true;
            PressHint();
        } else if (b == kHudMenuButton) {
            OnButtonClick(p);
        }
    }
    // Checked after the buttons, so the menu still opens during a dialogue while the bag cannot be
    // toggled.
    if (gGameContext.dialogPlayer.active) return true;
    if (InBagArea(p) && bagEnabled) ToggleBag(-1);
    return true;
}

// The recharge starts only once a hint was really given; a refusal from the mini-game or the room
// leaves the button ready. Mini-game hints skip the tutorial notice and the statistics.
void TQEGameInterface::PressHint() {
    if (hintTimer != 0) return;
    SGameButton& hint = buttons[kHudHintButton];
    if (gGameContext.miniGames.IsActive()) {
        if (!gGameContext.miniGames.Hint()) return;
        hint.enabled = false;
        hintTimer = hintRecharge;
        return;
    }
    if (!gGameContext.roomManager || !gGameContext.roomManager->ShowHint()) return;
    gGameContext.tutorial.Notify(kTutorialIntHint, TSharedString());
    hint.enabled = false;
    // Draw derives the clock's frame from this: with a recharge of 1000, a timer of 1000 shows
    // frame 0 and 500 shows 500 * 59 / 1000 = 29.
    hintTimer = hintRecharge;
    gGameContext.AddToStat("HintsUsed", 1);
    // Only the first hint finds "0" here, so adding the elapsed time stores it as it is and later
    // hints leave it alone.
    if (gGameContext.GetStat("FirstHintTime") == "0")
        gGameContext.AddToStat("FirstHintTime",
                               static_cast<int>(TPlatform::Instance()->GetTimer() - gGameContext.levelStartTime));
}

void TQEGameInterface::OnButtonClick(const TIntPoint& p) {
    // Tests the point again rather than relying on the caller's hit test.
    if (HitButton(p.x, p.y) != kHudMenuButton || !buttons[kHudMenuButton].enabled) return;
    gSoundChannels.PlaySfx("audio/sfx/click.ogg");
    RequestPauseMenu();
}

bool TQEGameInterface::OnMouseMove(const TIntPoint& p) {
    if (LargeGameShown()) return false;
    if (p.x > kPanelLeft)
        if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(0);
    const int h = HitButton(p.x, p.y);
    // Goes before the state's OnMouseMove, so that `mousePos` is already current there.
    BroadcastMousePos(p.x, p.y);
    if (TQEGameInterfaceState* state = GetState(currentState).get()) state->OnMouseMove(p);
    buttons[kHudHintButton].SetHover(h == kHudHintButton);
    buttons[kHudMenuButton].SetHover(h == kHudMenuButton);

    const bool wasHovered = bagHovered;
    bagHovered = InBagArea(p);
    // Sounds on entry only: moving from y 500 to 600 inside the panel plays it, going on to 610
    // does not. Entry is recorded even while the bag is disabled.
    if (!wasHovered && bagHovered && bagEnabled) gSoundChannels.PlaySfx("audio/sfx/tobag.ogg");
    return false;
}

void TQEGameInterface::BroadcastMousePos(int x, int y) {
    if (x < kPanelLeft) {
        bagHovered = false;
        for (int b = kHudHintButton; b <= kHudCameraButton; ++b) buttons[b].hovered = false;
    }
    // Hidden states get the position too, unlike OnMouseMove, which reaches only the shown one.
    for (TQEGameInterfaceStateRef& state : states)
        if (state) state->SetMousePos(x, y);
}

void TQEGameInterface::UpdateMenuButton(float seconds) { buttons[kHudMenuButton].UpdatePulse(seconds); }

int TQEGameInterface::HoverMenuButton(const TIntPoint& p) {
    // All buttons are tested, so the menu button is not hovered where one of lower index covers
    // the point.
    return buttons[kHudMenuButton].SetHover(HitButton(p.x, p.y) == kHudMenuButton);
}

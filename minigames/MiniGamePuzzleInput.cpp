// The picture puzzle's input: a press selects a part, swaps two or presses the skip button, the
// right button turns a part, motion shows the use cursor over a part, and the HUD's hint sends
// one part home.
#include "minigames/MiniGamePuzzle.h"

#include "frame/SoundChannels.h"
#include "frame/SpriteHelpers.h"
#include "minigames/MiniGameHandOver.h"
#include "minigames/PuzzleBoard.h"
#include "platform/video/TDrawSpec.h"

namespace {

const int kCursorNormal = 0;
const int kCursorUse = 5;
const int kRightButtonDown = 1;

// The part drawn where its move started, turned as it is shown.
bool HitsPart(const SPuzzlePart& part, const TIntPoint& point) {
    if (!part.sprite) return false;
    TDrawSpec spec(part.position);
    spec.transform.ApplyRotation(part.Rotation());
    return part.sprite->TestHit(point, spec, 1, -1);
}

}  // namespace

int TKAZ_MiniGamePuzzle::PartAt(const TIntPoint& point) const {
    // Later parts lie on top.
    for (int i = static_cast<int>(parts.size()) - 1; i >= 0; --i)
        if (HitsPart(parts[static_cast<size_t>(i)], point)) return i;
    return -1;
}

bool TKAZ_MiniGamePuzzle::OnMouseDown(const TIntPoint& point) {
    if (!active || IsClosing()) return false;
    const int hit = PartAt(point);
    if (hit >= 0) {
        SPuzzlePart& part = parts[static_cast<size_t>(hit)];
        // A press on a part still under way is used up here: it neither selects the part nor
        // reaches the skip button beneath it.
        if (part.IsMoving()) return false;
        // The state flips first and the branches below read the new one together with
        // selectedPart. With nothing selected, a press on part 3 selects it; pressing 3 again puts
        // it back to idle; pressing 5 instead marks 5 as selected too, which means a swap of 5
        // with 3.
        part.state = part.state == kPuzzlePartSelected ? kPuzzlePartIdle : kPuzzlePartSelected;
        if (part.state == kPuzzlePartSelected && selectedPart < 0) {
            selectedPart = hit;
            gSoundChannels.PlaySfx("audio/sfx/mg_click.ogg");
        } else if (part.state == kPuzzlePartSelected) {
            SwapPuzzleParts(part, parts[static_cast<size_t>(selectedPart)]);
            // The pair is used up, so the next press starts a new selection.
            selectedPart = -1;
            gSoundChannels.PlaySfx("audio/sfx/mg_moving.ogg");
        } else {
            selectedPart = -1;
            gSoundChannels.PlaySfx("audio/sfx/mg_click.ogg");
        }
        return false;
    }
    // Reached only when no part lies under the point, so a part covering the button takes the
    // press.
    if (skipButton.button.enabled && skipButton.button.HitTest(point.x, point.y)) {
        gSoundChannels.PlaySfx("audio/sfx/click.ogg");
        SkipToSolved();
    }
    return false;
}

// Puts the board in its solved state but does not itself start the closing or end the game.
void TKAZ_MiniGamePuzzle::SkipToSolved() {
    for (SPuzzlePart& part : parts) {
        part.position = part.Home();
        // Target and position must agree, or a part caught in mid-glide would keep its old
        // destination.
        part.target = part.position;
        part.quarterTurns = 0;
        part.state = kPuzzlePartIdle;
    }
    // The index goes with the selected states cleared above; left behind, it would make the next
    // press swap with a part that no longer shows as selected.
    selectedPart = -1;
}

bool TKAZ_MiniGamePuzzle::OnMouseButton(const TIntPoint& point, int code) {
    if (!active || IsClosing() || code != kRightButtonDown || !rotationEnabled) return false;
    const int hit = PartAt(point);
    if (hit < 0) return false;
    SPuzzlePart& part = parts[static_cast<size_t>(hit)];
    // Wraps from 3 back to 0, so four presses bring a part round to where it began.
    part.quarterTurns = (part.quarterTurns + 1) % 4;
    gSoundChannels.PlaySfx("audio/sfx/mg_rotate.ogg");
    return false;
}

bool TKAZ_MiniGamePuzzle::OnMouseMove(const TIntPoint& point) {
    if (!active || IsClosing()) return false;
    int cursor = kCursorNormal;
    for (const SPuzzlePart& part : parts) {
        if (IsOpaqueAt(point.x, point.y, part.sprite, static_cast<int>(part.position.x),
                       static_cast<int>(part.position.y), 1.0f, part.Rotation())) {
            cursor = kCursorUse;
            break;
        }
    }
    SetMiniGameCursor(cursor);
    if (skipButton.button.enabled) skipButton.button.hovered = skipButton.button.HitTest(point.x, point.y);
    return false;
}

bool TKAZ_MiniGamePuzzle::Hint() {
    if (!active || IsClosing()) return false;
    int k = -1, j = -1;
    // Asked before the selection is touched, so when there is nothing to hint at the player's
    // selection survives and the caller gets false.
    if (!ChoosePuzzleHint(parts, k, j)) return false;
    for (SPuzzlePart& part : parts)
        if (part.state == kPuzzlePartSelected) part.state = kPuzzlePartIdle;
    // States and index are cleared together: a part left selected without its index would keep its
    // frame while the next press on another part began a second selection.
    selectedPart = -1;
    SPuzzlePart& home = parts[static_cast<size_t>(k)];
    SPuzzlePart& holder = parts[static_cast<size_t>(j)];
    SwapPuzzleParts(holder, home);
    home.quarterTurns = 0;
    // Both parts end up unturned, including one that may not have reached its own home yet.
    holder.quarterTurns = 0;
    gSoundChannels.PlaySfx("audio/sfx/mg_moving.ogg");
    return true;
}

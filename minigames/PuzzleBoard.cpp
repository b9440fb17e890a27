/*
 * The puzzle's moves and tests, worked on a vector of parts that the caller owns. The deal
 * scatters the parts over one another's homes; a swap only sets targets and the moving state, and
 * the stepping done afterwards puts each part on its target. The solved test and the hint compare
 * truncated positions with the layout's whole coordinates. A gliding part keeps its old position
 * until it arrives, so both also look at the state.
 */
#include "minigames/PuzzleBoard.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

const float kGlideSpeed = 500.0f;  // pixels per second

// Layout coordinates are bounded, so these truncations always fit.
int Trunc(float v) { return static_cast<int>(v); }

typedef std::pair<int, int> TPlace;

TPlace PlaceOf(const SPuzzlePart& part) { return TPlace(Trunc(part.position.x), Trunc(part.position.y)); }

}  // namespace

float SPuzzlePart::Rotation() const { return static_cast<float>(quarterTurns) * 1.57079632679f; }

void DealPuzzleParts(std::vector<SPuzzlePart>& parts, bool rotationEnabled) {
    const int n = static_cast<int>(parts.size());
    std::vector<bool> taken(parts.size(), false);
    for (int i = 0; i < n; ++i) {
        // Starting from the part's own index matters for the last one: if that place is still
        // free, it is kept without a draw. With three parts, 0 taking 1 and 1 taking 0 leave part
        // 2 at home.
        int j = i;
        // Every part but the last has at least two places left, one of them not its own.
        while ((j == i && i != n - 1) || taken[static_cast<size_t>(j)]) j = std::rand() % n;
        SPuzzlePart& part = parts[static_cast<size_t>(i)];
        part.quarterTurns = rotationEnabled ? std::rand() % 4 : 0;
        taken[static_cast<size_t>(j)] = true;
        part.position = parts[static_cast<size_t>(j)].Home();
        part.target = part.position;
        part.moveRemaining = 1.0f;
        part.state = kPuzzlePartIdle;
    }
}

void SwapPuzzleParts(SPuzzlePart& a, SPuzzlePart& b) {
    a.state = kPuzzlePartMoving;
    b.state = kPuzzlePartMoving;
    // Positions stay as they are until the glide ends, so both targets read the old places in
    // either order.
    a.target = b.position;
    b.target = a.position;
    a.moveRemaining = 1.0f;
    b.moveRemaining = 1.0f;
}

void StepPuzzleMoves(std::vector<SPuzzlePart>& parts, float seconds) {
    for (SPuzzlePart& part : parts) {
        if (part.state != kPuzzlePartMoving) continue;
        const TVec2 way = part.target - part.position;
        // Progress is kept as a fraction of the whole way, because position stays at the start.
        // Over 250 pixels, a frame of 0.1 s takes off 500 * 0.1 / 250 = 0.2, so the glide lasts
        // half a second.
        const float distance = std::sqrt(way.x * way.x + way.y * way.y);
        // Without a way to go the fall would be 0 / 0 in a frame of no time, and stay there.
        if (distance > 0.0f && part.moveRemaining > 0.0f) part.moveRemaining -= kGlideSpeed * seconds / distance;
        // The negated comparison also ends a move whose remainder is not a number.
        if (distance <= 0.0f || !(part.moveRemaining > 0.0f)) {
            part.moveRemaining = 0.0f;
            part.state = kPuzzlePartIdle;
            // Copied rather than added up, so that the solved test can compare position and target
            // exactly.
            part.position = part.target;
        }
    }
}

bool IsPuzzleSolved(const std::vector<SPuzzlePart>& parts) {
    TSharedString group;
    int originX = 0, originY = 0;
    bool solved = true;
    for (const SPuzzlePart& part : parts) {
        const int px = Trunc(part.position.x);
        const int py = Trunc(part.position.y);
        // Runs are cut by the same rule as in ReadPuzzleLayout, so the parts must keep the
        // layout's order. If a run's first part lies at (300, 200), a part with offset (64, 0)
        // belongs at (364, 200).
        if (part.group != group) {
            group = part.group;
            originX = px;
            originY = py;
        }
        // A selected part fails as well, since only the idle state passes.
        const bool inPlace = part.state == kPuzzlePartIdle && part.position == part.target &&
                             px - originX == part.offsetX && py - originY == part.offsetY && part.quarterTurns == 0;
        if (!inPlace) solved = false;
    }
    return solved;
}

bool ChoosePuzzleHint(const std::vector<SPuzzlePart>& parts, int& k, int& j) {
    const int n = static_cast<int>(parts.size());
    // Which still part lies on each place; a place under a moving part is being left or taken.
    std::map<TPlace, int> still;
    for (int i = 0; i < n; ++i)
        if (!parts[static_cast<size_t>(i)].IsMoving()) still.insert(std::make_pair(PlaceOf(parts[static_cast<size_t>(i)]), i));
    std::vector<int> holder(parts.size(), -1);
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const SPuzzlePart& part = parts[static_cast<size_t>(i)];
        const TPlace home(part.homeX, part.homeY);
        if (part.IsMoving() || PlaceOf(part) == home) continue;
        const auto on = still.find(home);
        if (on == still.end()) continue;
        // The holder is never the part itself: it lies on this home, and the part does not.
        holder[static_cast<size_t>(i)] = on->second;
        any = true;
    }
    if (!any) return false;
    // Ends because at least one part has a holder; the others are drawn again.
    do {
        k = std::rand() % n;
    } while (holder[static_cast<size_t>(k)] < 0);
    j = holder[static_cast<size_t>(k)];
    return true;
}

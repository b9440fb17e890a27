// The picture puzzle's layout file: the input is the XML layout a level's "StartGame:Puzzle="
// task names. The registry starts the puzzle with it beside the HUD: a layout without a part
// must end the game at once, any other must start it with every place held by one part. The
// puzzle is then drawn, pointed at, clicked and turned on its parts, hinted (every place must
// stay held by one part), skipped after 90 s (the board must then be won) and played to its end.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MiniGameFuzzSupport.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGamePuzzle.h"
#include "minigames/PuzzleLayoutFile.h"
#include "play/GameContext.h"

namespace {

const char kFile[] = "assets/locations/minigames/puzzle/fuzz.xml";
// Enough parts to touch each kind of them, few enough to keep an input quick.
const size_t kPartsVisited = 24;

TKAZ_MiniGamePuzzle* gGame = nullptr;

void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count && gGameContext.miniGames.fade > 0.0f; ++i) gGameContext.miniGames.Update(seconds);
}

TIntPoint PointOf(const SPuzzlePart& part) {
    return TIntPoint(static_cast<int>(part.position.x), static_cast<int>(part.position.y));
}

// Once no part moves, the parts lie on the homes, each home under as many parts as have it.
bool EveryPlaceHeldOnce(const std::vector<SPuzzlePart>& parts) {
    std::vector<std::pair<int, int>> homes, places;
    for (const SPuzzlePart& p : parts) {
        if (p.IsMoving()) return true;
        homes.push_back(std::make_pair(p.homeX, p.homeY));
        places.push_back(std::make_pair(PointOf(p).x, PointOf(p).y));
    }
    std::sort(homes.begin(), homes.end());
    std::sort(places.begin(), places.end());
    return homes == places;
}

bool AnyMoving() {
    for (const SPuzzlePart& p : gGame->parts)
        if (p.IsMoving()) return true;
    return false;
}

// Moves end within (the largest distance on the board) / 500 s, under 600 s for coordinates
// within the layout's limit.
void SettleMoves() {
    for (int i = 0; i < 1000 && AnyMoving(); ++i) gGameContext.miniGames.Update(1.0f);
    if (AnyMoving() || !EveryPlaceHeldOnce(gGame->parts)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    const boost::shared_ptr<TKAZ_MiniGamePuzzle> game = boost::make_shared<TKAZ_MiniGamePuzzle>();
    gGame = game.get();
    fuzzsupport::StartMiniGameWorld("level3", "Puzzle", game);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    std::srand(static_cast<unsigned>(size));
    gSoundChannels.StopAll();
    fuzzsupport::Hud().SetMode(-1);
    fuzzsupport::Hud().SetState(kHudTaskList);

    SPuzzleLayout layout;
    const bool readable = ReadPuzzleLayout(kFile, layout);
    gGameContext.miniGames.Start(TSharedString("Puzzle=") + kFile, false);
    if (gGame->active != readable) __builtin_trap();
    if (!readable) {
        Frames(1);
        if (gGameContext.miniGames.current != -1) __builtin_trap();  // ended at its first update
        Frames(20);
        gGameContext.miniGames.Reset();
        return 0;
    }
    if (gGame->parts.size() != layout.parts.size() || !EveryPlaceHeldOnce(gGame->parts)) __builtin_trap();
    Frames(12);
    fuzzsupport::DrawMiniGames();

    // Each part pointed at, pressed, turned, and pressed again; a miss pressed too.
    const size_t visited = std::min(gGame->parts.size(), kPartsVisited);
    for (size_t i = 0; i < visited && gGame->active; ++i) {
        const TIntPoint at = PointOf(gGame->parts[i]);
        gGameContext.miniGames.OnMouseMove(at);
        gGameContext.miniGames.OnMouseDown(at);
        gGameContext.miniGames.OnMouseButton(at, 1);
        if (i % 3 == 0) gGameContext.miniGames.OnMouseDown(at);
        Frames(1, 0.0f);
    }
    gGameContext.miniGames.OnMouseDown(TIntPoint(-5, -5));
    fuzzsupport::DrawMiniGames();
    SettleMoves();

    // Hints, each waited out.
    for (size_t i = 0; i < visited && gGame->active && !gGame->IsClosing(); ++i) {
        if (!gGame->Hint()) break;
        Frames(1, 0.05f);
        fuzzsupport::DrawMiniGames();
        SettleMoves();
    }

    // The skip button once it can be pressed; the next update must find the board won.
    if (gGame->active && !gGame->IsClosing()) {
        for (int i = 0; i < 91; ++i) gGameContext.miniGames.Update(1.0f);
        SettleMoves();
        const TIntPoint skip(406, 686);
        if (gGame->active && !gGame->IsClosing()) {
            // A part lying on the button takes the press instead.
            const bool partOnSkip = gGame->PartAt(skip) >= 0;
            gGameContext.miniGames.OnMouseMove(skip);
            gGameContext.miniGames.OnMouseDown(skip);
            Frames(1, 0.01f);
            if (!partOnSkip && gGame->active && !gGame->IsClosing()) __builtin_trap();
        }
    }
    fuzzsupport::DrawMiniGames();
    const bool won = gGame->IsClosing();
    Frames(100, 0.05f);
    if (won && gGame->active) __builtin_trap();  // 3 1/3 s after the win it has ended
    fuzzsupport::DrawMiniGames();
    gGameContext.miniGames.Reset();
    return 0;
}

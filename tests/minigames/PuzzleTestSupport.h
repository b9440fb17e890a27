#pragma once
// A picture puzzle over a data folder of plain pictures: part i is an 80 x 80 square of its own
// colour, the board and the selection frame are solid too, and each layout is written by the
// test. The puzzle's sounds are the game's own, played on the silent backend; a HUD and a cursor
// manager record what the puzzle asks of them. Time and random numbers are driven by the test.
#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/MiniGamePuzzle.h"
#include "minigames/PuzzleBoard.h"
#include "tests/frame/TestPng.h"
#include "tests/minigames/MiniGameTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace puzzletest {

using minigametest::Near;

const int kPartSize = 80;
const uint32_t kBoard = 0xFF202020u;      // 400 x 400 at (400, 400)
const uint32_t kSelection = 0xFFFFFF00u;  // 96 x 96 solid: drawn 105 x 105 under a selected part
const uint32_t kLight = 0xFFFFFFFFu;      // 64 x 64
const uint32_t kSkip = 0xFF800080u;       // 200 x 50: normal
const uint32_t kSkipHover = 0xFF008080u;
const uint32_t kSkipBar = 0xFF404040u;
const uint32_t kTextBack = 0xFF000080u;   // 100 x 40
// Part i's colour.
inline uint32_t PartColor(int i) { return 0xFF000000u | static_cast<uint32_t>(0x100000 * (i + 1) + 0x30 * i + 0x0F); }

const char kClick[] = "audio/sfx/mg_click.ogg";
const char kMoving[] = "audio/sfx/mg_moving.ogg";
const char kRotate[] = "audio/sfx/mg_rotate.ogg";
const char kWin[] = "audio/sfx/mg_win.ogg";
const char kSkipClick[] = "audio/sfx/click.ogg";

const TIntPoint kSkipCentre(406, 686);
const TIntPoint kNowhere(20, 20);

// The home of part i of a grid of `columns`, 100 pixels apart from (250, 250).
inline TIntPoint GridHome(int i, int columns) { return TIntPoint(250 + 100 * (i % columns), 250 + 100 * (i / columns)); }

inline std::string PartPicture(int i) { return "p/part" + std::to_string(i) + ".png"; }
inline std::string Part(const TIntPoint& home, int picture, const std::string& group = "") {
    return "<part posx=\"" + std::to_string(home.x) + "\" posy=\"" + std::to_string(home.y) + "\"" +
           (group.empty() ? std::string() : " group=\"" + group + "\"") + ">" + PartPicture(picture) + "</part>";
}
// A "puzzle" element with these attributes around the elements.
inline std::string Layout(const std::string& attributes, const std::string& elements) {
    return "<?xml version=\"1.0\"?>\n<puzzle " + attributes + ">\n" + elements + "\n</puzzle>\n";
}
// A grid of n parts, part i at GridHome(i), with the board under them and the selection frame.
inline std::string GridLayout(int n, int columns, bool rotate) {
    std::string elements = "<image posx=\"400\" posy=\"400\">p/board.png</image>";
    for (int i = 0; i < n; ++i) elements += Part(GridHome(i, columns), i);
    elements += "<selection>p/frame.png</selection>";
    return Layout(rotate ? "rotate=\"1\"" : "", elements);
}

class PuzzleTest : public minigametest::MiniGameFixture {
protected:
    TQEMiniGameBase& Played() override { return puzzle; }

    void SetUp() override {
        for (int i = 0; i < 12; ++i) data.Write(PartPicture(i), testpng::Solid(kPartSize, kPartSize, PartColor(i)));
        data.Write("p/board.png", testpng::Solid(400, 400, kBoard));
        data.Write("p/frame.png", testpng::Solid(96, 96, kSelection));
        data.Write("p/textback.png", testpng::Solid(100, 40, kTextBack));
        data.Write("assets/interface/int_skip1.png", testpng::Solid(200, 50, kSkipBar));
        data.Write("assets/interface/int_skip2.png", testpng::Solid(200, 50, kSkipHover));
        data.Write("assets/interface/int_skip3.png", testpng::Solid(200, 50, kSkip));
        data.Write("assets/interface/light_minigame.png", testpng::Solid(64, 64, kLight));
        for (int k = 0; k < TKAZ_MiniGamePuzzle::kClosingEffects; ++k)
            data.Write("assets/fx/mini_game_" + std::to_string(k) + ".lua", "Emitter{ rate = 5, pos = \"dLocus\" }\n");
        data.Write("texts/texts.txt", "text_skip = Skip\npuzzle_title = Put it together\n");
        for (const char* sound : {kClick, kMoving, kRotate, kWin, kSkipClick})
            data.Write(sound, testsupport::ReadSourceData(sound));
        StartWorld(data.Path());
        std::srand(1);
    }

    void TearDown() override {
        puzzle.Release();
        EndWorld();
    }

    // Writes the layout as "p/<name>.xml" and starts the puzzle with it.
    void StartWith(const std::string& name, const std::string& layout) {
        data.Write("p/" + name + ".xml", layout);
        puzzle.Start(("p/" + name + ".xml").c_str());
    }

    // Where part i lies now, as a point to click.
    TIntPoint At(int i) const {
        const SPuzzlePart& p = puzzle.parts[static_cast<size_t>(i)];
        return TIntPoint(static_cast<int>(p.position.x), static_cast<int>(p.position.y));
    }
    // The part whose home is at the point, or -1.
    int OwnerOf(const TIntPoint& place) const {
        for (size_t i = 0; i < puzzle.parts.size(); ++i)
            if (puzzle.parts[i].homeX == place.x && puzzle.parts[i].homeY == place.y) return static_cast<int>(i);
        return -1;
    }
    // The part lying on the point, or -1.
    int PartOn(const TIntPoint& place) const {
        for (size_t i = 0; i < puzzle.parts.size(); ++i)
            if (At(static_cast<int>(i)) == place) return static_cast<int>(i);
        return -1;
    }
    bool AnyMoving() const {
        for (const SPuzzlePart& p : puzzle.parts)
            if (p.IsMoving()) return true;
        return false;
    }
    // 16 ms updates until no part moves, at most 5 s.
    void SettleMoves() {
        for (int i = 0; i < 320 && AnyMoving(); ++i) puzzle.Update(0.016f);
    }
    // Every part idle and the places a permutation of the homes: each home held by one part.
    ::testing::AssertionResult EveryPlaceHeldOnce() const {
        for (const SPuzzlePart& owner : puzzle.parts) {
            int holders = 0;
            for (size_t i = 0; i < puzzle.parts.size(); ++i)
                if (At(static_cast<int>(i)) == TIntPoint(owner.homeX, owner.homeY)) ++holders;
            if (holders != 1)
                return ::testing::AssertionFailure()
                       << "place (" << owner.homeX << ", " << owner.homeY << ") held by " << holders << " parts";
        }
        return ::testing::AssertionSuccess();
    }

    testsupport::TempDir data;
    TKAZ_MiniGamePuzzle puzzle;
};

}  // namespace puzzletest

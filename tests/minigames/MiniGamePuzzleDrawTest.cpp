// The picture puzzle's picture, read back from a render texture: the board under the parts at
// their places, a selected part lifted over its frame, a moving part on its eased way and dimmed
// halfway, the text box, the closing light, and the skip button's charge bar.
#include <cmath>

#include "tests/minigames/PuzzleTestSupport.h"

namespace {

using puzzletest::Near;
using puzzletest::PartColor;
using puzzletest::PuzzleTest;
using testsupport::PixelAt;

uint32_t Blend(uint32_t over, uint32_t under, float a) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float o = static_cast<float>((over >> shift) & 0xFF), u = static_cast<float>((under >> shift) & 0xFF);
        out |= static_cast<uint32_t>(std::lround(o * a + u * (1.0f - a))) << shift;
    }
    return out;
}

class PuzzleDraw : public PuzzleTest {
protected:
    // Four parts of a 2 x 2 grid put on the given places (indices of homes).
    void StartPlaced(const int (&places)[4], const std::string& extra = "") {
        std::string elements = "<image posx=\"400\" posy=\"400\">p/board.png</image>";
        for (int i = 0; i < 4; ++i) elements += puzzletest::Part(puzzletest::GridHome(i, 2), i);
        elements += "<selection>p/frame.png</selection>" + extra;
        StartWith("draw", puzzletest::Layout("", elements));
        for (int i = 0; i < 4; ++i) {
            SPuzzlePart& p = puzzle.parts[static_cast<size_t>(i)];
            p.position = p.target = puzzle.parts[static_cast<size_t>(places[i])].Home();
        }
    }
    uint32_t On(const TTextureRef& screen, const TIntPoint& p, int dx = 0, int dy = 0) {
        return PixelAt(screen, p.x + dx, p.y + dy);
    }
};

TEST_F(PuzzleDraw, PartsLieOnTheBoardAtTheirPlacesAndASelectedOneOverItsFrame) {
    const int places[4] = {1, 0, 2, 3};
    StartPlaced(places, "<text posx=\"500\" posy=\"100\" widht=\"100\" height=\"40\" bg=\"p/textback.png\">"
                        "puzzle_title</text>");
    TTextureRef screen = Render();
    ASSERT_TRUE(screen);
    for (int i = 0; i < 4; ++i) {
        EXPECT_PRED2(Near, On(screen, At(i)), PartColor(i)) << "part " << i;
        EXPECT_PRED2(Near, On(screen, At(i), 39, 39), PartColor(i));
        EXPECT_PRED2(Near, On(screen, At(i), 41, 0), puzzletest::kBoard) << "the board between the parts";
    }
    EXPECT_PRED2(Near, PixelAt(screen, 201, 201), puzzletest::kBoard);
    EXPECT_EQ(PixelAt(screen, 199, 400), 0u) << "the board ends there";
    EXPECT_PRED2(Near, PixelAt(screen, 502, 102), puzzletest::kTextBack) << "the text box's background";

    puzzle.OnMouseDown(At(3));
    screen = Render();
    EXPECT_PRED2(Near, On(screen, At(3), 43, 0), PartColor(3)) << "lifted to 88 x 88";
    EXPECT_PRED2(Near, On(screen, At(3), 48, 0), puzzletest::kSelection) << "its frame round it";
    EXPECT_PRED2(Near, On(screen, At(3), 0, -48), puzzletest::kSelection);
    EXPECT_PRED2(Near, On(screen, At(2), 43, 0), puzzletest::kBoard) << "the others stay as they were";

    // At half the registry's fade everything is half there.
    screen = Render(0.5f);
    EXPECT_NEAR(static_cast<int>(On(screen, At(0)) >> 24), 255 * 3 / 4, 4) << "a part over the half-shown board";
    EXPECT_NEAR(static_cast<int>(PixelAt(screen, 201, 201) >> 24), 128, 3);
}

// Parts 0 and 1 exchange places 100 pixels apart: after 0.1 s (half the move) each is drawn
// sin(45°) of the way, lifted, at 40 % over the board.
TEST_F(PuzzleDraw, AMovingPartGlidesEasedAndDimsHalfway) {
    const int places[4] = {0, 1, 3, 2};
    StartPlaced(places);
    puzzle.OnMouseDown(At(0));
    puzzle.OnMouseDown(At(1));
    puzzle.Update(0.1f);
    ASSERT_NEAR(puzzle.parts[0].moveRemaining, 0.5f, 1e-5);
    const TTextureRef screen = Render();
    const int way = static_cast<int>(std::lround(100.0f * std::sin(0.25f * 3.14159265f)));  // 71
    // They pass each other: look beside the other's picture.
    const TIntPoint from0 = puzzletest::GridHome(0, 2);
    const TIntPoint shown0(from0.x + way, from0.y);
    EXPECT_PRED2(Near, On(screen, shown0, 36, 0), Blend(PartColor(0), puzzletest::kBoard, 0.4f));
    EXPECT_PRED2(Near, On(screen, shown0, 42, 0), Blend(PartColor(0), puzzletest::kBoard, 0.4f)) << "lifted";
    EXPECT_PRED2(Near, On(screen, shown0, 46, 0), puzzletest::kBoard);
    const TIntPoint from1 = puzzletest::GridHome(1, 2);
    EXPECT_PRED2(Near, On(screen, TIntPoint(from1.x - way, from1.y), -36, 0),
                 Blend(PartColor(1), puzzletest::kBoard, 0.4f));
    EXPECT_PRED2(Near, On(screen, from0, -35, 0), puzzletest::kBoard) << "no part left at rest on its start";
    EXPECT_PRED2(Near, On(screen, At(2)), PartColor(2));

    puzzle.Update(0.099f);
    const TTextureRef nearEnd = Render();
    EXPECT_GT(puzzle.parts[0].moveRemaining, 0.0f);
    EXPECT_PRED2(Near, On(nearEnd, puzzletest::GridHome(1, 2)), PartColor(0)) << "opaque again at the end";
}

TEST_F(PuzzleDraw, TheClosingLightShowsOnceTheWinHasSettled) {
    const int places[4] = {0, 1, 2, 3};
    StartPlaced(places);
    const TIntPoint light(405, 390);
    EXPECT_FALSE(Near(PixelAt(Render(), light.x, light.y), puzzletest::kLight));
    puzzle.Update(0.01f);
    ASSERT_TRUE(puzzle.IsClosing());
    const float early = static_cast<float>(PixelAt(Render(), light.x, light.y) & 0xFF);
    EXPECT_LT(early, 0x40) << "barely there just after the win";
    Run(0.1f, 7);  // the timer is below 0.8
    EXPECT_PRED2(Near, PixelAt(Render(), light.x, light.y), puzzletest::kLight);
}

// While locked, the charge bar lies over the normal image from its right edge, as wide as the
// part of the 90 s still to run; then the normal image alone.
TEST_F(PuzzleDraw, TheSkipButtonChargesForNinetySeconds) {
    const int places[4] = {1, 0, 3, 2};
    StartPlaced(places);
    const TIntPoint skip = puzzletest::kSkipCentre;
    struct {
        float at;
        uint32_t left, right;
    } steps[] = {{0.0f, puzzletest::kSkipBar, puzzletest::kSkipBar},
                 {45.0f, puzzletest::kSkip, puzzletest::kSkipBar},
                 {90.0f, puzzletest::kSkip, puzzletest::kSkip}};
    float elapsed = 0.0f;
    for (const auto& s : steps) {
        Run(s.at - elapsed, 1);
        elapsed = s.at;
        const TTextureRef screen = Render();
        SCOPED_TRACE(testing::Message() << s.at << " s");
        EXPECT_PRED2(Near, PixelAt(screen, skip.x - 95, skip.y - 20), s.left);
        EXPECT_PRED2(Near, PixelAt(screen, skip.x + 95, skip.y - 20), s.right);
    }
    EXPECT_TRUE(puzzle.skipButton.button.enabled);
}

}  // namespace

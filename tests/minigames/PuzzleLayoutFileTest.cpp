// The puzzle's layout file: what each element gives, in document order; the parts' offsets from
// the first part of each run of one group; the "rotate" switch; bad numbers; and the files with
// no puzzle in them, which end the game at once with a log line instead of an empty board that
// would count as won.
#include <boost/make_shared.hpp>

#include "minigames/MiniGameManager.h"
#include "minigames/PuzzleLayoutFile.h"
#include "tests/minigames/PuzzleTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using puzzletest::Layout;
using puzzletest::Part;
using puzzletest::PuzzleTest;

// Read() writes into the temporary folder that PuzzleTest::SetUp() made the data folder, so the
// reader finds the text by its relative path. Each call overwrites the same file, and the path is
// part of the log text that the number tests look for.
class PuzzleLayoutFile : public PuzzleTest {
protected:
    bool Read(const std::string& text, SPuzzleLayout& out) {
        data.Write("p/layout.xml", text);
        return ReadPuzzleLayout("p/layout.xml", out);
    }
};

TEST_F(PuzzleLayoutFile, ElementsAreReadInDocumentOrderAndOthersIgnored) {
    SPuzzleLayout layout;
    // The layout mixes elements that must be read with near misses: an unknown element, "Part"
    // with a capital, and a text with "width" instead of "widht". Pictures and texts are
    // interleaved, so the order within each list can be checked. The misspelt "widht" is the name
    // the reader expects; correcting it here would make the first text's width fail.
    ASSERT_TRUE(Read(Layout("rotate=\"1\"",
                            "<image posx=\"400\" posy=\"380\">p/board.png</image>"
                            "<selection>p/first.png</selection>"
                            "<text posx=\"10\" posy=\"20\" widht=\"300\" height=\"40\" bg=\"p/textback.png\">"
                            "puzzle_title</text>"
                            "<part posx=\"250\" posy=\"260\">p/part0.png</part>"
                            "<width>ignored</width><Part posx=\"1\" posy=\"1\">p/part5.png</Part>"
                            "<part posx=\"350\" posy=\"260\">\n  p/part1.png\n</part>"
                            "<text posx=\"5\" posy=\"6\" width=\"300\" height=\"7\">second</text>"
                            "<selection>p/frame.png</selection>"
                            "<image posx=\"-3\" posy=\"9\">p/board.png</image>"),
                     layout));
    EXPECT_TRUE(layout.rotationEnabled);
    ASSERT_EQ(layout.parts.size(), 2u) << "\"Part\" is not \"part\"";
    EXPECT_EQ(layout.parts[0].imageName, "p/part0.png");
    EXPECT_EQ(layout.parts[1].imageName, "p/part1.png") << "blanks round the text dropped";
    EXPECT_EQ(layout.parts[1].homeX, 350);
    EXPECT_EQ(layout.parts[1].homeY, 260);
    ASSERT_EQ(layout.texts.size(), 2u);
    EXPECT_EQ(layout.texts[0].label, "puzzle_title");
    EXPECT_EQ(layout.texts[0].left, 10);
    EXPECT_EQ(layout.texts[0].top, 20);
    EXPECT_EQ(layout.texts[0].width, 300);
    EXPECT_EQ(layout.texts[0].height, 40);
    EXPECT_EQ(layout.texts[0].backgroundName, "p/textback.png");
    EXPECT_EQ(layout.texts[1].width, 0) << "only \"widht\" gives the width";
    EXPECT_EQ(layout.texts[1].backgroundName, "");
    ASSERT_EQ(layout.images.size(), 2u);
    // Negative coordinates are kept as they are, so a picture may start outside the screen.
    EXPECT_EQ(layout.images[1].x, -3);
    EXPECT_EQ(layout.images[1].y, 9);
    EXPECT_EQ(layout.selectionName, "p/frame.png") << "the later selection";
}

// The attributes are pasted as they stand into the "puzzle" tag, so an empty string leaves the
// switch out.
struct SRotateCase {
    const char* what;
    const char* attributes;
    bool enabled;
};

// PuzzleLayoutFile already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PuzzleRotateSwitch : public PuzzleLayoutFile, public ::testing::WithParamInterface<SRotateCase> {};

TEST_P(PuzzleRotateSwitch, OnlyRotateOneTurnsTheParts) {
    SPuzzleLayout layout;
    // The one part is needed because a layout without parts is refused, and the read would fail
    // before the switch could be checked.
    ASSERT_TRUE(Read(Layout(GetParam().attributes, Part(TIntPoint(100, 100), 0)), layout));
    EXPECT_EQ(layout.rotationEnabled, GetParam().enabled);
}

// The value has to be 1 once blanks are dropped: "2" and "true" leave rotation off. The
// attribute's name is matched with its case, so "Rotate" counts as absent.
INSTANTIATE_TEST_SUITE_P(Values, PuzzleRotateSwitch,
                         ::testing::Values(SRotateCase{"one", "rotate=\"1\"", true},
                                           SRotateCase{"one with blanks", "rotate=\" 1 \"", true},
                                           SRotateCase{"zero", "rotate=\"0\"", false},
                                           SRotateCase{"two", "rotate=\"2\"", false},
                                           SRotateCase{"true", "rotate=\"true\"", false},
                                           SRotateCase{"absent", "", false},
                                           SRotateCase{"other case", "Rotate=\"1\"", false}),
                         testsupport::NamedBy<&SRotateCase::what>());

// Parts before the first named group measure from (0, 0); a named group from its first part;
// a run without a group after a named one from its own first part.
TEST_F(PuzzleLayoutFile, OffsetsRunFromTheFirstPartOfEachRunOfOneGroup) {
    SPuzzleLayout layout;
    ASSERT_TRUE(Read(Layout("", Part(TIntPoint(50, 60), 0) + Part(TIntPoint(200, 300), 1, "g") +
                                    Part(TIntPoint(280, 310), 2, "g") + Part(TIntPoint(500, 500), 3) +
                                    Part(TIntPoint(520, 540), 4) + Part(TIntPoint(100, 90), 5, "h") +
                                    Part(TIntPoint(90, 100), 6, "g")),
                     layout));
    ASSERT_EQ(layout.parts.size(), 7u);
    // Part 2 is (280, 310) less (200, 300), so (80, 10); part 4 is (520, 540) less (500, 500), so
    // (20, 40). The last part returns to group "g" after "h" and starts a new run at (0, 0);
    // measured from the first "g" it would be (-110, -200).
    const int expected[][2] = {{50, 60}, {0, 0}, {80, 10}, {0, 0}, {20, 40}, {0, 0}, {0, 0}};
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        EXPECT_EQ(layout.parts[i].offsetX, expected[i][0]) << "part " << i;
        EXPECT_EQ(layout.parts[i].offsetY, expected[i][1]) << "part " << i;
    }
    EXPECT_EQ(layout.parts[2].group, "g");
    // The group's name must not carry over to the part after it that names none.
    EXPECT_EQ(layout.parts[3].group, "");
}

// value is the raw text of posx, read the number expected from it, and logged whether a complaint
// is due. A number can be both used and logged.
struct SNumberCase {
    const char* what;
    const char* value;
    int read;
    bool logged;
};

class PuzzleLayoutNumbers : public PuzzleLayoutFile, public ::testing::WithParamInterface<SNumberCase> {};

TEST_P(PuzzleLayoutNumbers, BadNumbersAreLoggedAndReadSafely) {
    const SNumberCase& c = GetParam();
    testsupport::LogCapture log;
    SPuzzleLayout layout;
    // Only posx varies; posy stays a plain 5 to show that a bad number does not disturb the
    // attribute beside it or drop the part.
    ASSERT_TRUE(Read(Layout("", std::string("<part posx=\"") + c.value + "\" posy=\"5\">p/part0.png</part>"), layout));
    ASSERT_EQ(layout.parts.size(), 1u);
    EXPECT_EQ(layout.parts[0].homeX, c.read);
    EXPECT_EQ(layout.parts[0].homeY, 5);
    // The line has to name the file, the part, counted from 1, and the attribute, so that a
    // layout's writer can find the number.
    EXPECT_EQ(log.Count("p/layout.xml\": part 1: posx"), c.logged ? 1 : 0);
}

// The leading digits are kept and the rest is reported: "12px" gives 12 and "3.5" gives 3, while
// text without digits gives 0. Blanks round a number are no fault. 2147483647 still fits a 32-bit
// int and -99999999999 does not, yet both end at the coordinate limit with their sign kept.
INSTANTIATE_TEST_SUITE_P(
    Values, PuzzleLayoutNumbers,
    ::testing::Values(SNumberCase{"decimal", "120", 120, false}, SNumberCase{"negative", "-40", -40, false},
                      SNumberCase{"blank around", " 7 ", 7, false}, SNumberCase{"empty", "", 0, true},
                      SNumberCase{"words", "left", 0, true}, SNumberCase{"trailing letters", "12px", 12, true},
                      SNumberCase{"fraction", "3.5", 3, true},
                      SNumberCase{"far beyond the screen", "2147483647", kPuzzleCoordinateLimit, true},
                      SNumberCase{"far before the screen", "-99999999999", -kPuzzleCoordinateLimit, true}),
    testsupport::NamedBy<&SNumberCase::what>());

// The files in which there is no puzzle to play. Each is logged once with its path, and the game
// ends at its first update without a win, leaving the HUD as it was.
struct SBadLayoutCase {
    const char* what;
    const char* parameter;  // the start parameter: the path
    const char* file;       // written to p/bad.xml; null: nothing written
    const char* logged;
};

class PuzzleBadLayouts : public PuzzleLayoutFile, public ::testing::WithParamInterface<SBadLayoutCase> {};

// The game runs under a registry here, not through the fixture's own puzzle, because ending it
// shows in the registry's current and fade. Start() only leaves the game inactive; the registry
// lets go of it at the next update.
TEST_P(PuzzleBadLayouts, EndTheGameWithALogLineInsteadOfAnEmptyBoard) {
    const SBadLayoutCase& c = GetParam();
    if (c.file) data.Write("p/bad.xml", c.file);
    testsupport::LogCapture log;
    hud.SetMode(-1);
    TQEMiniGameManager registry;
    boost::shared_ptr<TKAZ_MiniGamePuzzle> game = boost::make_shared<TKAZ_MiniGamePuzzle>();
    registry.RegisterMiniGame("Puzzle", game);
    // What follows "=" becomes the path, so the case without one sends "Puzzle=" and the log shows
    // an empty name.
    registry.Start(TSharedString("Puzzle=") + c.parameter, false);
    EXPECT_FALSE(game->active);
    // The fault must be logged exactly once, while the line saying that the puzzle ends may appear
    // more than once.
    EXPECT_EQ(log.Count(c.logged), 1) << "one line naming the fault";
    EXPECT_GE(log.Count("the puzzle ends"), 1);
    EXPECT_FALSE(hud.locked) << "the HUD keeps its modes";
    EXPECT_TRUE(game->parts.empty());

    registry.Update(0.1f);
    EXPECT_EQ(registry.current, -1) << "ended at the first update";
    EXPECT_TRUE(Sounds().empty()) << "no win is played";
    EXPECT_FALSE(game->IsClosing());
    // Once ended, the game has to ignore a click on the skip button, a request for a hint and
    // further updates; a closing begun by any of them would show up in the fade.
    game->OnMouseDown(puzzletest::kSkipCentre);
    EXPECT_FALSE(game->Hint());
    for (int i = 0; i < 3; ++i) registry.Update(0.1f);
    EXPECT_EQ(registry.fade, 0.0f);
    registry.Reset();
}

// There are three kinds of fault. A file that is absent, empty or not well-formed gives "no
// layout", even when a "puzzle" tag was begun before the text broke off. Sound XML whose top
// element is not "puzzle" gives the second message, also when a puzzle lies deeper. A puzzle
// without a "part" gives the third; "parts" is another element and does not count.
INSTANTIATE_TEST_SUITE_P(
    Files, PuzzleBadLayouts,
    ::testing::Values(
        SBadLayoutCase{"missing file", "p/none.xml", nullptr, "no layout in \"p/none.xml\""},
        SBadLayoutCase{"no path", "", nullptr, "no layout in \"\""},
        SBadLayoutCase{"empty file", "p/bad.xml", "", "no layout in \"p/bad.xml\""},
        SBadLayoutCase{"not xml", "p/bad.xml", "<puzzle><part posx=\"1\">a.png</puzzle>", "no layout in \"p/bad.xml\""},
        SBadLayoutCase{"cut short", "p/bad.xml", "<puzzle rotate=\"1\"><part posx=", "no layout in \"p/bad.xml\""},
        SBadLayoutCase{"no puzzle element", "p/bad.xml", "<puzzles><part posx=\"1\">p/part0.png</part></puzzles>",
                       "\"p/bad.xml\" has no \"puzzle\" element"},
        SBadLayoutCase{"puzzle not at the top", "p/bad.xml",
                       "<game><puzzle><part posx=\"1\">p/part0.png</part></puzzle></game>",
                       "\"p/bad.xml\" has no \"puzzle\" element"},
        SBadLayoutCase{"no part", "p/bad.xml",
                       "<puzzle rotate=\"1\"><image posx=\"1\" posy=\"1\">p/board.png</image><parts/></puzzle>",
                       "\"p/bad.xml\" has no part"}),
    testsupport::NamedBy<&SBadLayoutCase::what>());

// A start text without "=" hands the game its own name as the path.
TEST_F(PuzzleLayoutFile, AStartTextWithoutAPathEndsTheGame) {
    // No file called "Puzzle" exists in the data folder, so the name taken as a path leads to the
    // same ending as a missing layout.
    testsupport::LogCapture log;
    TQEMiniGameManager registry;
    boost::shared_ptr<TKAZ_MiniGamePuzzle> game = boost::make_shared<TKAZ_MiniGamePuzzle>();
    registry.RegisterMiniGame("Puzzle", game);
    registry.Start("Puzzle", false);
    EXPECT_FALSE(game->active);
    EXPECT_EQ(log.Count("no layout in \"Puzzle\""), 1);
    registry.Update(0.1f);
    EXPECT_EQ(registry.current, -1);
}

// A bad layout after a good puzzle leaves nothing of that puzzle behind.
TEST_F(PuzzleLayoutFile, ABadLayoutAfterAGoodOneKeepsNothingOfIt) {
    // The good layout fills the puzzle with four parts, a board picture and a selection frame. The
    // asserts confirm that it started, since the checks for emptiness below would otherwise prove
    // nothing.
    StartWith("good", puzzletest::GridLayout(4, 2, true));
    ASSERT_TRUE(puzzle.active);
    ASSERT_EQ(puzzle.parts.size(), 4u);
    testsupport::LogCapture log;
    // The second start uses the same object with no Release() between, so Start() itself has to
    // clear the old puzzle even though the new file cannot be read.
    puzzle.Start("p/missing.xml");
    EXPECT_FALSE(puzzle.active);
    EXPECT_TRUE(puzzle.parts.empty());
    EXPECT_TRUE(puzzle.images.empty());
    EXPECT_FALSE(puzzle.selectionFrame);
    for (const TSpriteRef& effect : puzzle.closingEffects) EXPECT_FALSE(effect);
}

}  // namespace

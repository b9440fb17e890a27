// The puzzle's board on its own: the deal from seeded random numbers, the glide of a move, the
// test for a solved board with its groups, and the hint's choice, which must leave every place
// held by one part however hints and swaps mix.
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "minigames/PuzzleBoard.h"
#include "tests/support/ParamNames.h"

namespace {

// The part starts at rest on its home. Home() is read after homeX and homeY are set, so those two
// assignments must stay first. The offsets default to (0, 0), not to the home, so a board meant
// for IsPuzzleSolved() has to pass them: an ungrouped part takes its home as offset, a part of a
// group its distance from the group's first part.
SPuzzlePart PartAt(int x, int y, const char* group = "", int offsetX = 0, int offsetY = 0) {
    SPuzzlePart p;
    p.homeX = x;
    p.homeY = y;
    p.position = p.target = p.Home();
    p.group = group;
    p.offsetX = offsetX;
    p.offsetY = offsetY;
    return p;
}

// n parts without a group, 100 pixels apart in a row: each offset is its home.
std::vector<SPuzzlePart> Row(int n) {
    // Row(3) gives homes at x = 100, 200 and 300, all at y = 300. The homes are distinct, which
    // EveryPlaceHeldOnce() relies on.
    std::vector<SPuzzlePart> parts;
    for (int i = 0; i < n; ++i) parts.push_back(PartAt(100 + 100 * i, 300, "", 100 + 100 * i, 300));
    return parts;
}

// Gives the index of the one part at (x, y); -1 stands both for an empty place and for one shared
// by several parts. It compares position, not target, and position stays at the start until a
// glide ends, so the answer describes the final board only once the moves are over.
int Holder(const std::vector<SPuzzlePart>& parts, int x, int y) {
    int found = -1, count = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (static_cast<int>(parts[i].position.x) == x && static_cast<int>(parts[i].position.y) == y) {
            found = static_cast<int>(i);
            ++count;
        }
    return count == 1 ? found : -1;
}

::testing::AssertionResult EveryPlaceHeldOnce(const std::vector<SPuzzlePart>& parts) {
    // With n parts and n distinct homes, one holder for each home means that the positions are a
    // permutation of the homes. Two parts sharing a home would fail here even when both lie on it.
    for (size_t i = 0; i < parts.size(); ++i)
        if (Holder(parts, parts[i].homeX, parts[i].homeY) < 0)
            return ::testing::AssertionFailure() << "the home of part " << i << " is not held by exactly one part";
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------------ the deal

TEST(PuzzleDeal, EveryPartButTheLastStartsOnAnotherPartsPlace) {
    for (int n : {1, 2, 3, 5, 9}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << n << " parts, seed " << seed);
            std::srand(seed);
            std::vector<SPuzzlePart> parts = Row(n);
            DealPuzzleParts(parts, false);
            EXPECT_TRUE(EveryPlaceHeldOnce(parts));
            for (int i = 0; i < n; ++i) {
                const SPuzzlePart& p = parts[static_cast<size_t>(i)];
                const bool home = p.position == p.Home();
                // The last part may be left on its home: with three parts, 0 and 1 can trade
                // places while 2 stays. A single part is also the last one, so this check skips it
                // and the next one requires it to be home.
                if (i < n - 1) {
                    EXPECT_FALSE(home) << "part " << i;
                }
                if (n == 1) {
                    EXPECT_TRUE(home);
                }
                // The deal must leave the board at rest, so target has to move along with position
                // and the state has to stay idle.
                EXPECT_EQ(p.target, p.position);
                EXPECT_EQ(p.state, kPuzzlePartIdle);
                EXPECT_EQ(p.quarterTurns, 0) << "no rotation without the switch";
            }
            if (n == 2) {
                EXPECT_EQ(parts[0].position, parts[1].Home()) << "two parts are always exchanged";
            }
        }
    }
}

TEST(PuzzleDeal, TheSameSeedDealsTheSameAndRotationTakesEveryQuarterTurn) {
    std::srand(11);
    std::vector<SPuzzlePart> first = Row(6);
    DealPuzzleParts(first, true);
    // Seeding again right before the second deal restarts the sequence; Row() draws no numbers, so
    // both deals see the same ones.
    std::srand(11);
    std::vector<SPuzzlePart> again = Row(6);
    DealPuzzleParts(again, true);
    std::set<int> turns;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].quarterTurns, again[i].quarterTurns);
    }
    // Twenty boards of four parts give 80 turns. The asserts hold each to 0 to 3, so four
    // different values in the set mean that every quarter turn came up.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        std::vector<SPuzzlePart> parts = Row(4);
        DealPuzzleParts(parts, true);
        for (const SPuzzlePart& p : parts) {
            ASSERT_GE(p.quarterTurns, 0);
            ASSERT_LE(p.quarterTurns, 3);
            turns.insert(p.quarterTurns);
        }
    }
    EXPECT_EQ(turns.size(), 4u);
}

// ------------------------------------------------------------------ moves

TEST(PuzzleMoves, ASwapGlidesAtFiveHundredPixelsASecondAndEndsOnTheOtherPlace) {
    // The gap is 300 across and 400 down, so the glide takes one second. The steps of 0.5, 0.49
    // and 0.02 s bring the clock to 0.5, 0.99 and 1.01 s: half way, just before the end and just
    // past it.
    std::vector<SPuzzlePart> parts = {PartAt(100, 100), PartAt(400, 500)};  // 500 pixels apart
    SwapPuzzleParts(parts[0], parts[1]);
    StepPuzzleMoves(parts, 0.5f);
    EXPECT_EQ(parts[0].state, kPuzzlePartMoving);
    EXPECT_NEAR(parts[0].moveRemaining, 0.5f, 1e-5);
    EXPECT_EQ(parts[0].position, TVec2(100, 100)) << "the position stays until the move ends";
    StepPuzzleMoves(parts, 0.49f);
    EXPECT_EQ(parts[1].state, kPuzzlePartMoving);
    StepPuzzleMoves(parts, 0.02f);
    // The last step overshoots by 0.01 s, yet moveRemaining must be exactly zero and not slightly
    // below it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(parts[static_cast<size_t>(i)].state, kPuzzlePartIdle);
        EXPECT_EQ(parts[static_cast<size_t>(i)].moveRemaining, 0.0f);
    }
    EXPECT_EQ(parts[0].position, TVec2(400, 500));
    EXPECT_EQ(parts[1].position, TVec2(100, 100));
}

// Two parts on one place (a layout may give two the same home): their swap has no length, and
// must end at the first update even when that update takes no time.
TEST(PuzzleMoves, AMoveOfNoLengthEndsAtTheFirstUpdate) {
    for (float seconds : {0.0f, 0.016f}) {
        // Each offset equals its part's home, so the board counts as solved as soon as both
        // swapped parts are idle again; a part stuck in the moving state would fail the last
        // check.
        std::vector<SPuzzlePart> parts = {PartAt(200, 200, "", 200, 200), PartAt(200, 200, "", 200, 200),
                                          PartAt(300, 200, "", 300, 200)};
        SwapPuzzleParts(parts[0], parts[1]);
        StepPuzzleMoves(parts, seconds);
        EXPECT_EQ(parts[0].state, kPuzzlePartIdle) << seconds << " s";
        EXPECT_EQ(parts[1].state, kPuzzlePartIdle) << seconds << " s";
        EXPECT_EQ(parts[0].moveRemaining, 0.0f);
        EXPECT_TRUE(IsPuzzleSolved(parts));
    }
}

// ------------------------------------------------------------------ solved

struct SSolvedCase {
    const char* what;
    std::vector<SPuzzlePart> parts;
    bool solved;
};

SSolvedCase Moved(const char* what, std::vector<SPuzzlePart> parts, std::vector<std::pair<int, TVec2>> moves,
                  bool solved) {
    // position and target change together, as on a part at rest; with position alone the two would
    // disagree. The board is passed by value, so each case alters a copy of its own.
    for (const auto& m : moves) parts[static_cast<size_t>(m.first)].position = parts[static_cast<size_t>(m.first)].target = m.second;
    return SSolvedCase{what, parts, solved};
}

// Both groups hold the offsets (0, 0) and (100, 0), measured from their own first part, so by
// shape alone either group fits the other's place. The ungrouped part's offset is its full home.
std::vector<SPuzzlePart> TwoBlocks() {
    // An ungrouped part first, then two groups "a" and "b" of the same shape: two parts side by side.
    return {PartAt(50, 50, "", 50, 50), PartAt(100, 300, "a", 0, 0), PartAt(200, 300, "a", 100, 0),
            PartAt(100, 500, "b", 0, 0), PartAt(200, 500, "b", 100, 0)};
}

// Every part lies on its home, so only the half turn of part 1 keeps this board unsolved. The hint
// test uses it too: a part that is home but turned does not qualify for a hint.
std::vector<SPuzzlePart> Turned() {
    std::vector<SPuzzlePart> parts = Row(3);
    parts[1].quarterTurns = 2;
    return parts;
}

// The part's position is already its home, so the state alone has to make the check fail.
std::vector<SPuzzlePart> StillMoving() {
    std::vector<SPuzzlePart> parts = Row(3);
    parts[2].state = kPuzzlePartMoving;
    return parts;
}

// As with a moving part, the places are all right and only the state differs: a selected part has
// to be put down before the board counts.
std::vector<SPuzzlePart> Selected() {
    std::vector<SPuzzlePart> parts = Row(3);
    parts[0].state = kPuzzlePartSelected;
    return parts;
}

class PuzzleSolved : public ::testing::TestWithParam<SSolvedCase> {};

TEST_P(PuzzleSolved, AsTheLayoutPlacesTheParts) { EXPECT_EQ(IsPuzzleSolved(GetParam().parts), GetParam().solved); }

// Grouped parts are judged by their distance from the group's first part, not by their homes.
// Shifted whole, "b" lies at (110, 520) and (210, 520): the distance is still (100, 0), so the
// board is solved. Exchanged within "a", the second part lies at (100, 300) and the first at (200,
// 300): the distance is (-100, 0), so it is not. An ungrouped part has no such freedom: (60, 50)
// against its offset (50, 50) fails.
INSTANTIATE_TEST_SUITE_P(
    Boards, PuzzleSolved,
    ::testing::Values(SSolvedCase{"every part home", Row(4), true}, SSolvedCase{"empty board", {}, true},
                      SSolvedCase{"one part turned", Turned(), false},
                      SSolvedCase{"one part still moving", StillMoving(), false},
                      SSolvedCase{"one part selected", Selected(), false},
                      Moved("two parts exchanged", Row(3), {{0, TVec2(200, 300)}, {1, TVec2(100, 300)}}, false),
                      SSolvedCase{"two groups home", TwoBlocks(), true},
                      Moved("two groups of one shape exchanged", TwoBlocks(),
                            {{1, TVec2(100, 500)}, {2, TVec2(200, 500)}, {3, TVec2(100, 300)}, {4, TVec2(200, 300)}},
                            true),
                      Moved("a group's parts exchanged within it", TwoBlocks(),
                            {{1, TVec2(200, 300)}, {2, TVec2(100, 300)}}, false),
                      Moved("the ungrouped part off its home", TwoBlocks(), {{0, TVec2(60, 50)}}, false),
                      Moved("a group shifted whole", TwoBlocks(), {{3, TVec2(110, 520)}, {4, TVec2(210, 520)}},
                            true)),
    testsupport::NamedBy<&SSolvedCase::what>());

// ------------------------------------------------------------------ the hint's choice

TEST(PuzzleHintChoice, NoQualifyingPartDrawsNothing) {
    std::vector<std::vector<SPuzzlePart>> boards = {{}, Row(3), Turned()};
    for (const std::vector<SPuzzlePart>& parts : boards) {
        std::srand(5);
        // The first number after the seed is noted and the seed set again. If the chooser drew
        // even one number, the next rand() would give the second of the sequence instead.
        const int expected = std::rand();
        std::srand(5);
        int k = -7, j = -7;
        EXPECT_FALSE(ChoosePuzzleHint(parts, k, j)) << parts.size() << " parts";
        EXPECT_EQ(std::rand(), expected) << "no random number was drawn";
    }
}

TEST(PuzzleHintChoice, PicksAPartOffItsHomeAndTheOneOnItsHome) {
    std::vector<SPuzzlePart> parts = Row(3);
    // A cycle: 0 on 1's place, 1 on 2's, 2 on 0's.
    parts[0].position = parts[0].target = parts[1].Home();
    parts[1].position = parts[1].target = parts[2].Home();
    parts[2].position = parts[2].target = parts[0].Home();
    std::set<int> chosen;
    // In the cycle each part is off its home and finds a resting part there, so all three qualify;
    // thirty seeds give each of them the chance to be drawn.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        int k = -1, j = -1;
        ASSERT_TRUE(ChoosePuzzleHint(parts, k, j));
        // k is the part to send home and j the one lying on k's home, so swapping the two brings k
        // home.
        EXPECT_EQ(parts[static_cast<size_t>(j)].position, parts[static_cast<size_t>(k)].Home());
        chosen.insert(k);
    }
    EXPECT_EQ(chosen.size(), 3u) << "drawn at random among the three";
}

// During the swap of A and B, A still lies where it started; a part whose home that is must not
// be sent there, or two parts end on one place and another place stays empty.
TEST(PuzzleHintChoice, PartsThatMoveTakeNoPartInAHint) {
    std::vector<SPuzzlePart> parts = Row(3);
    parts[0].position = parts[0].target = parts[1].Home();
    parts[1].position = parts[1].target = parts[2].Home();
    parts[2].position = parts[2].target = parts[0].Home();
    // Positions do not change yet: 0 lies at x = 200, 1 at 300 and 2 at 100. Parts 1 and 2 are out
    // because they move, and part 0 because its home at 100 is still covered by part 2.
    SwapPuzzleParts(parts[1], parts[2]);  // 2 goes home, 1 to part 0's home
    int k = -1, j = -1;
    EXPECT_FALSE(ChoosePuzzleHint(parts, k, j)) << "part 0's home lies under moving part 2";
    // The swap covers 200 pixels, 0.4 s at the glide's speed, so one second surely ends it. Part 2
    // is then home and no longer a candidate.
    StepPuzzleMoves(parts, 1.0f);
    // Now 0 and 1 lie on each other's homes.
    ASSERT_TRUE(ChoosePuzzleHint(parts, k, j));
    EXPECT_TRUE((k == 0 && j == 1) || (k == 1 && j == 0)) << k << ", " << j;
}

// Swaps and hints mixed at random, some while parts move: once every move has ended, each
// place is held by exactly one part, and hints alone then finish the board.
TEST(PuzzleHintChoice, HintsAndSwapsMixedKeepEveryPlaceHeldOnce) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::srand(seed);
        std::vector<SPuzzlePart> parts = Row(6);
        DealPuzzleParts(parts, false);
        for (int step = 0; step < 40; ++step) {
            const int a = std::rand() % 6, b = std::rand() % 6;
            // The coin is drawn first, so it uses a number on every step. A toss for a swap that
            // meets the same part twice or a moving part falls through to a hint instead.
            if (std::rand() % 2 && a != b && !parts[static_cast<size_t>(a)].IsMoving() &&
                !parts[static_cast<size_t>(b)].IsMoving()) {
                SwapPuzzleParts(parts[static_cast<size_t>(a)], parts[static_cast<size_t>(b)]);
            } else {
                int k = -1, j = -1;
                if (ChoosePuzzleHint(parts, k, j)) {
                    // Both parts must be at rest before the swap: a moving part's position is not
                    // where it will end, so exchanging places with it could send two parts to one
                    // place.
                    ASSERT_FALSE(parts[static_cast<size_t>(k)].IsMoving());
                    ASSERT_FALSE(parts[static_cast<size_t>(j)].IsMoving());
                    SwapPuzzleParts(parts[static_cast<size_t>(j)], parts[static_cast<size_t>(k)]);
                }
            }
            // Steps last 0 to 0.3 s while the longest glide, 500 pixels from end to end of the
            // row, takes one second, so later swaps and hints often meet parts still on their way.
            StepPuzzleMoves(parts, 0.1f * static_cast<float>(std::rand() % 4));
        }
        StepPuzzleMoves(parts, 10.0f);
        ASSERT_TRUE(EveryPlaceHeldOnce(parts));
        int hints = 0;
        int k = -1, j = -1;
        // Each hint brings k home, and j was not home since it lay on k's place. The number of
        // parts at home therefore grows with every hint, and the last swap settles two, so six
        // parts need at most five hints. The limit of 10 only stops an endless loop if that
        // breaks.
        while (ChoosePuzzleHint(parts, k, j) && hints < 10) {
            SwapPuzzleParts(parts[static_cast<size_t>(j)], parts[static_cast<size_t>(k)]);
            StepPuzzleMoves(parts, 10.0f);
            ++hints;
        }
        EXPECT_TRUE(IsPuzzleSolved(parts)) << hints << " hints";
    }
}

}  // namespace

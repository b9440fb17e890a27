// The picture puzzle played by presses: dealt from seeded random numbers and solved by clicks
// and right clicks to its win and end; selecting, deselecting and the press on a moving part;
// turning; the skip button's 90 s; the hint, during a swap too; the pointer; the ignored input
// after the win; releasing twice and starting afresh; and the puzzle in the registry.
#include <boost/make_shared.hpp>

#include "frame/GameMain.h"
#include "minigames/MiniGameManager.h"
#include "play/FxSprite.h"
#include "tests/minigames/PuzzleTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using puzzletest::GridHome;
using puzzletest::PuzzleTest;
using S = std::vector<std::string>;

// Sounds() hands over what was played since it was last asked and starts again from nothing, so a
// comparison with a one-entry list also proves that no other sound was played.
const S kClickSound = {puzzletest::kClick};
const S kMovingSound = {puzzletest::kMoving};

// Plays the puzzle through its input methods and reads the outcome from its parts. A press returns
// false whether or not it hit something, so tests must judge its effect by the parts' states,
// selectedPart and the sounds. Click and RightClick check that return value on each call.
class PuzzlePlay : public PuzzleTest {
protected:
    void Click(const TIntPoint& p) { EXPECT_FALSE(puzzle.OnMouseDown(p)) << "a press is never taken"; }
    void RightClick(const TIntPoint& p, int code = 1) { EXPECT_FALSE(puzzle.OnMouseButton(p, code)); }

    // Every part turned upright with right clicks, then each place in turn given its part with
    // two clicks, the moves waited out after each swap. The board is solved only after the last.
    // Returns the number of swaps.
    int SolveByClicks() {
        for (size_t i = 0; i < puzzle.parts.size(); ++i) {
            // Right clicks still missing to a full turn: a part at 3 needs one, a part at 1 needs
            // three. The outer remainder turns the 4 of an upright part into 0.
            const int turns = (4 - puzzle.parts[i].quarterTurns) % 4;
            for (int t = 0; t < turns; ++t) {
                RightClick(At(static_cast<int>(i)));
                EXPECT_EQ(Sounds(), S({puzzletest::kRotate}));
            }
        }
        int swaps = 0;
        for (size_t place = 0; place < puzzle.parts.size(); ++place) {
            const TIntPoint home(puzzle.parts[place].homeX, puzzle.parts[place].homeY);
            // The part lying on the place now, as against the owner, whose home it is. Bringing
            // the owner here sends the other part to where the owner lay, so places already
            // settled are not disturbed.
            const int on = PartOn(home);
            const int owner = OwnerOf(home);
            if (on == owner) continue;
            // The place is still wrongly held, so a win at this point would have come too early.
            EXPECT_FALSE(puzzle.IsClosing()) << "solved before swap " << swaps + 1;
            // The first click selects and the second, on another part, swaps the two. The owner
            // goes first so that its selection can be checked before it moves.
            Click(At(owner));
            EXPECT_EQ(puzzle.parts[static_cast<size_t>(owner)].state, kPuzzlePartSelected);
            EXPECT_EQ(puzzle.selectedPart, owner);
            EXPECT_EQ(Sounds(), kClickSound);
            Click(At(on));
            EXPECT_EQ(puzzle.parts[static_cast<size_t>(owner)].state, kPuzzlePartMoving);
            EXPECT_EQ(puzzle.parts[static_cast<size_t>(on)].state, kPuzzlePartMoving);
            EXPECT_EQ(puzzle.selectedPart, -1);
            EXPECT_EQ(Sounds(), kMovingSound);
            ++swaps;
            // Needed before the next swap, because a press on a moving part does nothing. After
            // the last swap these updates also bring the win.
            SettleMoves();
        }
        return swaps;
    }
};

// ------------------------------------------------------------------ a whole puzzle

struct SPlayCase {
    const char* what;
    int parts;
    int columns;
    bool rotate;
    unsigned seed;
};

class PuzzleWholeGame : public PuzzlePlay, public ::testing::WithParamInterface<SPlayCase> {};

TEST_P(PuzzleWholeGame, DealtFromASeedSolvedByClicksWonAndEndedThreeSecondsLater) {
    const SPlayCase& c = GetParam();
    hud.SetMode(-1);
    // The deal draws from std::rand, so the seed has to be set before the layout is started.
    std::srand(c.seed);
    StartWith("grid", puzzletest::GridLayout(c.parts, c.columns, c.rotate));
    ASSERT_TRUE(puzzle.active);
    ASSERT_EQ(puzzle.parts.size(), static_cast<size_t>(c.parts));
    EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
    EXPECT_FALSE(hud.buttons[kHudCameraButton].enabled);
    EXPECT_TRUE(EveryPlaceHeldOnce());
    // The last part is left out, so the test makes no claim about whether the deal moves it.
    for (int i = 0; i + 1 < c.parts; ++i) EXPECT_FALSE(At(i) == GridHome(i, c.columns)) << "part " << i << " dealt away";
    bool anyTurned = false;
    for (const SPuzzlePart& p : puzzle.parts) anyTurned = anyTurned || p.quarterTurns != 0;
    // With turning on, at least one part must come out of the deal turned, which depends on the
    // seed. With it off, every part must be upright.
    EXPECT_EQ(anyTurned, c.rotate);

    // The same seed deals the same board.
    std::vector<TVec2> dealt;
    // Copied now, because the second start replaces the parts.
    for (const SPuzzlePart& p : puzzle.parts) dealt.push_back(p.position);
    // The first deal has used up part of the sequence, so without seeding again the second would
    // draw other numbers.
    std::srand(c.seed);
    StartWith("grid", puzzletest::GridLayout(c.parts, c.columns, c.rotate));
    for (size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(puzzle.parts[i].position, dealt[i]);

    // A dealt board must not count as solved by itself.
    Run(0.016f, 3);
    EXPECT_FALSE(puzzle.IsClosing());
    EXPECT_GE(SolveByClicks(), 1);
    ASSERT_TRUE(puzzle.IsClosing()) << "won at the update in which the last move ended";
    EXPECT_EQ(Sounds(), S({puzzletest::kWin}));
    for (size_t i = 0; i < puzzle.parts.size(); ++i) EXPECT_EQ(At(static_cast<int>(i)), GridHome(static_cast<int>(i), c.columns));

    // A cursor other than the default, so that the end of the game can be seen to put it back to
    // 0.
    cursors->SetCursor(5);
    // 33 updates make 3.3 s, just short of the 3 1/3 s the closing lasts; the one after them
    // reaches 3.4 s and ends the game.
    Run(0.1f, 33);
    EXPECT_TRUE(puzzle.active) << "3.3 s after the win";
    EXPECT_TRUE(hud.locked);
    Run(0.1f, 1);
    EXPECT_FALSE(puzzle.active) << "3 1/3 s after the win";
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_FALSE(hud.locked);
    EXPECT_TRUE(hud.buttons[kHudCameraButton].enabled);
    EXPECT_EQ(hud.currentState, kHudTaskList);
    EXPECT_TRUE(Sounds().empty()) << "the win is heard once";
}

INSTANTIATE_TEST_SUITE_P(Boards, PuzzleWholeGame,
                         ::testing::Values(SPlayCase{"nine parts", 9, 3, false, 3},
                                           SPlayCase{"nine parts another seed", 9, 3, false, 77},
                                           SPlayCase{"two parts", 2, 2, false, 5},
                                           SPlayCase{"six turning parts", 6, 3, true, 12},
                                           SPlayCase{"four turning parts", 4, 2, true, 40}),
                         testsupport::NamedBy<&SPlayCase::what>());

// With one part there is no other place to deal it to. Start does not test for the win; Update
// does, so the puzzle is not closing until the first update has run.
TEST_F(PuzzlePlay, ASinglePartStartsSolvedAndIsWonAtTheFirstUpdate) {
    StartWith("one", puzzletest::GridLayout(1, 1, false));
    EXPECT_EQ(At(0), GridHome(0, 1));
    EXPECT_FALSE(puzzle.IsClosing());
    puzzle.Update(0.016f);
    EXPECT_TRUE(puzzle.IsClosing());
    EXPECT_EQ(Sounds(), S({puzzletest::kWin}));
}

// ------------------------------------------------------------------ selecting

TEST_F(PuzzlePlay, ClickingTheSelectedPartAgainDeselectsIt) {
    StartWith("grid", puzzletest::GridLayout(4, 2, false));
    Click(At(2));
    EXPECT_EQ(puzzle.selectedPart, 2);
    EXPECT_EQ(Sounds(), kClickSound);
    Click(At(2));
    EXPECT_EQ(puzzle.selectedPart, -1);
    EXPECT_EQ(puzzle.parts[2].state, kPuzzlePartIdle);
    EXPECT_EQ(Sounds(), kClickSound);
    Click(puzzletest::kNowhere);
    // A part is 80 pixels wide and reaches 40 from its centre, and neighbouring homes are 100
    // apart. An offset of 45 therefore lies past part 0 and short of the next.
    Click(TIntPoint(At(0).x + 45, At(0).y));  // in the gap beside a part
    EXPECT_TRUE(Sounds().empty());
    for (const SPuzzlePart& p : puzzle.parts) EXPECT_EQ(p.state, kPuzzlePartIdle);
}

// The second part lies over the first and moves away: a press where both are does nothing while it
// moves, and selects the part now on top once it has gone.
TEST_F(PuzzlePlay, APressOnAMovingPartDoesNothingAndReachesNoPartBelow) {
    StartWith("overlap", puzzletest::Layout("", puzzletest::Part(TIntPoint(250, 250), 0) +
                                                    puzzletest::Part(TIntPoint(290, 250), 1) +
                                                    puzzletest::Part(TIntPoint(600, 250), 2)));
    // Homes as dealt places: 1 over 0, 2 far away.
    const TVec2 places[] = {TVec2(250, 250), TVec2(290, 250), TVec2(600, 250)};
    // Undoes the random deal. Position and target are set together so that each part is at rest
    // where it is put.
    for (int i = 0; i < 3; ++i) puzzle.parts[static_cast<size_t>(i)].position = puzzle.parts[static_cast<size_t>(i)].target = places[i];
    // Part 0 reaches from x 210 to 290 and part 1 from 250 to 330, so 270 lies on both.
    const TIntPoint both(270, 250);
    Click(both);
    EXPECT_EQ(puzzle.selectedPart, 1) << "the later part lies on top";
    // Starts the swap. No update follows before the next press, so part 1 is already moving but
    // still covers the shared point.
    Click(At(2));
    ASSERT_TRUE(puzzle.parts[1].IsMoving());
    Sounds();
    Click(both);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(puzzle.selectedPart, -1);
    EXPECT_EQ(puzzle.parts[0].state, kPuzzlePartIdle) << "the press stopped at the moving part";
    SettleMoves();
    // Part 2 now rests at x 290 and covers 270 from above part 0.
    Click(both);
    EXPECT_EQ(puzzle.selectedPart, 2) << "part 2 came to part 1's place";
}

// ------------------------------------------------------------------ turning

struct STurnCase {
    const char* what;
    bool rotate;
    int code;
    int state;  // the part's state when it is right-clicked
    // Zero stands for a click that must do nothing, and the test then expects no sound either.
    int turnsAfter;
};

class PuzzleTurning : public PuzzlePlay, public ::testing::WithParamInterface<STurnCase> {};

TEST_P(PuzzleTurning, TheRightButtonTurnsTheTopmostPartAQuarter) {
    const STurnCase& c = GetParam();
    StartWith("grid", puzzletest::GridLayout(4, 2, c.rotate));
    // The deal may have turned the parts, and turnsAfter counts from upright.
    for (SPuzzlePart& p : puzzle.parts) p.quarterTurns = 0;
    // The wanted state is reached by real clicks: one selects part 1, and a second on part 3 sets
    // both moving. Those clicks play sounds, which are dropped before the right click is judged.
    if (c.state == kPuzzlePartSelected) Click(At(1));
    if (c.state == kPuzzlePartMoving) {
        Click(At(1));
        Click(At(3));
    }
    Sounds();
    // No update has run since the swap began, so a moving part 1 is still found at its starting
    // place.
    RightClick(At(1), c.code);
    EXPECT_EQ(puzzle.parts[1].quarterTurns, c.turnsAfter);
    EXPECT_EQ(puzzle.parts[1].state, c.state) << "turning changes nothing else";
    EXPECT_EQ(Sounds(), c.turnsAfter ? S({puzzletest::kRotate}) : S());
    RightClick(puzzletest::kNowhere, c.code);
    EXPECT_TRUE(Sounds().empty());
}

// Only code 1 turns a part, and only where the layout allows turning. Being selected or on the
// move does not prevent it.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PuzzleTurning,
    ::testing::Values(STurnCase{"idle part", true, 1, kPuzzlePartIdle, 1},
                      STurnCase{"selected part", true, 1, kPuzzlePartSelected, 1},
                      STurnCase{"moving part", true, 1, kPuzzlePartMoving, 1},
                      STurnCase{"turning off", false, 1, kPuzzlePartIdle, 0},
                      STurnCase{"other button code", true, 2, kPuzzlePartIdle, 0},
                      STurnCase{"button code zero", true, 0, kPuzzlePartIdle, 0}),
    testsupport::NamedBy<&STurnCase::what>());

TEST_F(PuzzlePlay, FourQuarterTurnsComeBackUprightAndOnlyUprightPartsWin) {
    StartWith("grid", puzzletest::GridLayout(2, 2, true));
    SPuzzlePart& p = puzzle.parts[0];
    p.quarterTurns = 0;
    // Eight clicks are two full turns, so the count has to wrap from 3 to 0 twice: the fifth click
    // gives 1 again.
    for (int turn = 1; turn <= 8; ++turn) {
        RightClick(At(0));
        EXPECT_EQ(p.quarterTurns, turn % 4);
        EXPECT_NEAR(p.Rotation(), (turn % 4) * 1.5707963f, 1e-5);
    }
    // Compared without tolerance, so an angle that gathered rounding errors over the eight turns
    // would fail here.
    EXPECT_EQ(p.Rotation(), 0.0f) << "exactly upright after full turns";
    // Both home, one turned: no win, and no hint either.
    for (SPuzzlePart& q : puzzle.parts) q.position = q.target = q.Home();
    // Three quarters, so that the single right click below brings the count round to 0 and
    // completes the board.
    puzzle.parts[1].quarterTurns = 3;
    Sounds();
    Run(0.016f, 2);
    EXPECT_FALSE(puzzle.IsClosing());
    EXPECT_FALSE(puzzle.Hint());
    RightClick(At(1));
    // The turn alone does not win. The board is tested in the update, as it is after a move.
    puzzle.Update(0.016f);
    EXPECT_TRUE(puzzle.IsClosing());
}

// ------------------------------------------------------------------ skip

TEST_F(PuzzlePlay, SkipIsLockedForNinetySecondsThenPutsEveryPartHomeUpright) {
    StartWith("grid", puzzletest::GridLayout(9, 3, true));
    // A selection to watch: if a press on the locked button did anything, it would show in
    // selectedPart.
    Click(At(4));
    Sounds();
    // 89.9 s of 16 ms frames, with presses on the skip button now and then.
    for (int frame = 1; frame <= 5619; ++frame) {
        puzzle.Update(0.016f);
        if (frame % 625 == 0) {
            puzzle.OnMouseMove(puzzletest::kSkipCentre);
            Click(puzzletest::kSkipCentre);
        }
    }
    EXPECT_FALSE(puzzle.skipButton.button.enabled);
    EXPECT_FALSE(puzzle.skipButton.button.hovered);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(puzzle.IsClosing());
    EXPECT_EQ(puzzle.selectedPart, 4) << "the presses did nothing";

    // Seven more frames make 5626, or 90.016 s.
    Run(0.016f, 7);  // past 90 s
    ASSERT_TRUE(puzzle.skipButton.button.enabled);
    puzzle.OnMouseMove(puzzletest::kSkipCentre);
    EXPECT_TRUE(puzzle.skipButton.button.hovered);
    Click(puzzletest::kSkipCentre);
    EXPECT_EQ(Sounds(), S({puzzletest::kSkipClick}));
    EXPECT_EQ(puzzle.selectedPart, -1);
    // Skipping puts the parts at their homes at once, without a move: they are idle and upright
    // before another update runs.
    for (size_t i = 0; i < puzzle.parts.size(); ++i) {
        EXPECT_EQ(At(static_cast<int>(i)), GridHome(static_cast<int>(i), 3));
        EXPECT_EQ(puzzle.parts[i].quarterTurns, 0);
        EXPECT_EQ(puzzle.parts[i].state, kPuzzlePartIdle);
    }
    EXPECT_FALSE(puzzle.IsClosing()) << "not before the next update";
    puzzle.Update(0.016f);
    EXPECT_TRUE(puzzle.IsClosing());
    EXPECT_EQ(Sounds(), S({puzzletest::kWin}));
    // 3.5 s, more than the 3 1/3 s of the closing.
    Run(0.5f, 7);
    EXPECT_FALSE(puzzle.active);
}

// ------------------------------------------------------------------ hint

// A cycle of three parts: 0 on 1's home, 1 on 2's, 2 on 0's. While 1 and 2 swap, 2 still lies on
// 0's home; a hint then would send 0 there, where 1 is about to land.
TEST_F(PuzzlePlay, TheHintWaitsForASwapToEndAndThenBringsAPartHome) {
    StartWith("row", puzzletest::GridLayout(3, 3, true));
    // Entry i is the part whose home part i is put on.
    const int cycle[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        SPuzzlePart& p = puzzle.parts[static_cast<size_t>(i)];
        p.position = p.target = puzzle.parts[static_cast<size_t>(cycle[i])].Home();
        // Each part gets one quarter turn, so that it can be seen which parts the hint sets
        // upright and which it leaves turned.
        p.quarterTurns = 1;
    }
    // Part 1 lies on 2's home and part 2 on 0's, so this swap brings 2 home and leaves 0 and 1 on
    // each other's places. A single hint can then finish both.
    Click(At(1));
    Click(At(2));
    Sounds();
    EXPECT_FALSE(puzzle.Hint()) << "every qualifying place lies under a moving part";
    EXPECT_TRUE(Sounds().empty());
    SettleMoves();
    ASSERT_TRUE(EveryPlaceHeldOnce());
    EXPECT_EQ(At(2), GridHome(2, 3));

    Click(At(2));  // a selection the hint clears
    Sounds();
    ASSERT_TRUE(puzzle.Hint());
    EXPECT_EQ(Sounds(), kMovingSound);
    EXPECT_EQ(puzzle.selectedPart, -1);
    EXPECT_EQ(puzzle.parts[2].state, kPuzzlePartIdle);
    EXPECT_TRUE(puzzle.parts[0].IsMoving() && puzzle.parts[1].IsMoving());
    EXPECT_EQ(puzzle.parts[0].quarterTurns, 0) << "both upright";
    EXPECT_EQ(puzzle.parts[1].quarterTurns, 0);
    // Parts 0 and 1 are moving and part 2 is already home.
    EXPECT_FALSE(puzzle.Hint()) << "nothing else qualifies while they move";
    SettleMoves();
    EXPECT_TRUE(EveryPlaceHeldOnce());
    EXPECT_EQ(At(0), GridHome(0, 3));
    EXPECT_EQ(At(1), GridHome(1, 3));
    // Part 2 was neither mover of the hint and keeps its quarter turn. The hint deals with parts
    // in the wrong place, so it has no help to offer for that.
    EXPECT_FALSE(puzzle.IsClosing()) << "part 2 is still turned";
    EXPECT_FALSE(puzzle.Hint()) << "only a turn is missing";
}

TEST_F(PuzzlePlay, HintsAloneSolveADealtBoard) {
    std::srand(21);
    StartWith("grid", puzzletest::GridLayout(9, 3, false));
    int hints = 0;
    // The limit stops the loop should hints never lead to a win.
    while (!puzzle.IsClosing() && hints < 12) {
        ASSERT_TRUE(puzzle.Hint());
        ++hints;
        // A hint during a move could be refused, so each one is waited out, and the update that
        // ends the last move also brings the win.
        SettleMoves();
        ASSERT_TRUE(EveryPlaceHeldOnce()) << "after hint " << hints;
    }
    EXPECT_TRUE(puzzle.IsClosing());
    // Each hint brings at least one part home and the last brings two, so nine parts need at most
    // eight.
    EXPECT_LE(hints, 8);
}

// ------------------------------------------------------------------ the pointer

TEST_F(PuzzlePlay, MovesShowTheUseCursorOverAPartAndTheSkipHoverOnceUsable) {
    StartWith("grid", puzzletest::GridLayout(4, 2, false));
    // Cursor 5 is expected over a part and 0 elsewhere. The last two points test the edge of part
    // 3, whose half size is 40: an offset of 39 is inside and 41 outside.
    for (const auto& c : {std::make_pair(At(0), 5), std::make_pair(puzzletest::kNowhere, 0),
                          std::make_pair(TIntPoint(At(3).x + 39, At(3).y - 39), 5),
                          std::make_pair(TIntPoint(At(3).x + 41, At(3).y), 0)}) {
        // Neither of the expected values, so the move itself must have set the cursor, over empty
        // space as well.
        cursors->SetCursor(2);
        EXPECT_FALSE(puzzle.OnMouseMove(c.first));
        EXPECT_EQ(cursors->currentCursor, c.second) << c.first.x << ", " << c.first.y;
    }
    puzzle.skipButton.button.hovered = false;
    puzzle.OnMouseMove(puzzletest::kSkipCentre);
    EXPECT_FALSE(puzzle.skipButton.button.hovered) << "locked";
    // 90 updates of one second run the lock out.
    Run(1.0f, 90);
    puzzle.OnMouseMove(puzzletest::kSkipCentre);
    EXPECT_TRUE(puzzle.skipButton.button.hovered);
    puzzle.OnMouseMove(puzzletest::kNowhere);
    EXPECT_FALSE(puzzle.skipButton.button.hovered);
}

// A part twice as wide as tall, turned a quarter, stands upright: the press, the cursor and the
// picture all find it in the same place.
TEST_F(PuzzlePlay, ATurnedPartIsHitAndHoveredWhereItIsDrawn) {
    // Written before the start, since the layout names this picture and it is loaded then.
    data.Write("p/bar.png", testpng::Solid(80, 40, puzzletest::PartColor(7)));
    StartWith("bar", puzzletest::Layout("rotate=\"1\"", "<part posx=\"300\" posy=\"300\">p/bar.png</part>"
                                                        "<part posx=\"600\" posy=\"300\">p/part0.png</part>"));
    for (SPuzzlePart& p : puzzle.parts) p.position = p.target = p.Home();
    SPuzzlePart& bar = puzzle.parts[0];
    bar.quarterTurns = 0;
    // Upright, the 80 x 40 bar covers x 260 to 340 and y 280 to 320, so it holds the second point
    // but not the first. After a quarter turn it covers x 280 to 320 and y 260 to 340, and the two
    // points change roles.
    const TIntPoint above(300, 270), beside(335, 300);
    EXPECT_EQ(puzzle.PartAt(above), -1);
    EXPECT_EQ(puzzle.PartAt(beside), 0);
    bar.quarterTurns = 1;
    EXPECT_EQ(puzzle.PartAt(above), 0);
    EXPECT_EQ(puzzle.PartAt(beside), -1);
    puzzle.OnMouseMove(above);
    EXPECT_EQ(cursors->currentCursor, 5);
    puzzle.OnMouseMove(beside);
    EXPECT_EQ(cursors->currentCursor, 0);
    const TTextureRef screen = Render();
    EXPECT_PRED2(puzzletest::Near, testsupport::PixelAt(screen, above.x, above.y), puzzletest::PartColor(7));
    // This layout has no board picture, so a place without a part stays fully transparent.
    EXPECT_EQ(testsupport::PixelAt(screen, beside.x, beside.y), 0u);
}

// ------------------------------------------------------------------ after the win

TEST_F(PuzzlePlay, AfterTheWinEveryInputIsIgnored) {
    StartWith("grid", puzzletest::GridLayout(4, 2, true));
    // Clears the deal and its turns. Exchanging parts 0 and 1 afterwards leaves a board that one
    // hint completes.
    for (SPuzzlePart& p : puzzle.parts) {
        p.position = p.target = p.Home();
        p.quarterTurns = 0;
    }
    puzzle.parts[0].position = puzzle.parts[0].target = puzzle.parts[1].Home();
    puzzle.parts[1].position = puzzle.parts[1].target = puzzle.parts[0].Home();
    puzzle.Update(0.016f);
    ASSERT_TRUE(puzzle.Hint());
    SettleMoves();
    ASSERT_TRUE(puzzle.IsClosing());
    // 2 s into the closing, so the puzzle is still active while the inputs are tried.
    Run(1.0f, 2);
    Sounds();
    // Over empty space a move would normally set cursor 0, so a 5 that survives shows that motion
    // was ignored.
    cursors->SetCursor(5);
    // Kept to show that input neither hurries the closing nor starts it again.
    const float closing = puzzle.closingTimer;
    for (const TIntPoint& p : {At(0), At(3), puzzletest::kNowhere}) {
        Click(p);
        RightClick(p);
        puzzle.OnMouseMove(p);
    }
    EXPECT_FALSE(puzzle.Hint());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(cursors->currentCursor, 5) << "motion sets no cursor";
    EXPECT_EQ(puzzle.closingTimer, closing);
    for (const SPuzzlePart& p : puzzle.parts) {
        EXPECT_EQ(p.state, kPuzzlePartIdle);
        EXPECT_EQ(p.quarterTurns, 0);
    }
    // Brings the time since the win to at least 3.5 s, past the end of the closing. The presses
    // that follow meet a puzzle that is no longer active but still has its parts.
    Run(0.5f, 3);
    ASSERT_FALSE(puzzle.active);
    Click(At(0));
    RightClick(At(0));
    EXPECT_FALSE(puzzle.Hint());
    EXPECT_TRUE(Sounds().empty());
}

// ------------------------------------------------------------------ life

TEST_F(PuzzlePlay, ReleaseIsSafeTwiceAndBeforeAnyStartAndDropsTheEffects) {
    // A puzzle that was never started has no parts, pictures or effects, and each call has to cope
    // with that.
    TKAZ_MiniGamePuzzle fresh;
    fresh.Release();
    fresh.Release();
    fresh.Draw(1.0f);
    fresh.Update(0.1f);
    fresh.OnGameWindowInit();
    EXPECT_FALSE(fresh.OnMouseDown(puzzletest::kSkipCentre));
    EXPECT_FALSE(fresh.OnMouseButton(puzzletest::kSkipCentre, 1));
    EXPECT_FALSE(fresh.OnMouseMove(puzzletest::kSkipCentre));
    EXPECT_FALSE(fresh.Hint());

    // Counted before the start, because the platform may already run other tasks. The checks below
    // look only at the difference.
    const int tasks = TPlatform::Instance()->FrameTaskCount();
    StartWith("grid", puzzletest::GridLayout(4, 2, false));
    for (const TSpriteRef& effect : puzzle.closingEffects) {
        const TFxSpriteRef fx = TFxSprite::Cast(effect);
        ASSERT_TRUE(fx && fx->animTask);
        EXPECT_TRUE(TPlatform::Instance()->HasFrameTask(fx->animTask));
    }
    // Starting the puzzle adds one frame task per closing effect. They belong to the effects, so a
    // release that left them behind would let the count grow with each start.
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), tasks + TKAZ_MiniGamePuzzle::kClosingEffects);
    puzzle.Release();
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), tasks) << "the effects' tasks went with them";
    EXPECT_TRUE(puzzle.parts.empty() && puzzle.images.empty() && puzzle.texts.empty());
    EXPECT_FALSE(puzzle.skipText);
    EXPECT_FALSE(puzzle.selectionFrame);
    EXPECT_FALSE(puzzle.closingLight);
    EXPECT_FALSE(puzzle.skipButton.button.normalImage);
    // The second release finds everything gone already and must not take away tasks that belong to
    // others.
    puzzle.Release();
    puzzle.Draw(1.0f);
    EXPECT_FALSE(puzzle.Hint());
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), tasks);
}

TEST_F(PuzzlePlay, EveryStartIsAFreshPuzzle) {
    StartWith("grid", puzzletest::GridLayout(4, 2, false));
    // 91 s unlock the skip button, which is the quickest way to a finished game.
    Run(1.0f, 91);
    Click(puzzletest::kSkipCentre);
    // 4 s cover the update that finds the win and the 3 1/3 s of closing after it.
    Run(0.5f, 8);
    ASSERT_FALSE(puzzle.active);

    // Differs in part count, columns and turning, so anything left over from the first puzzle
    // would show.
    StartWith("other", puzzletest::GridLayout(6, 3, true));
    EXPECT_TRUE(puzzle.active);
    EXPECT_FALSE(puzzle.IsClosing());
    EXPECT_EQ(puzzle.parts.size(), 6u);
    EXPECT_TRUE(puzzle.rotationEnabled);
    EXPECT_FALSE(puzzle.skipButton.button.enabled) << "90 s again";
    EXPECT_EQ(puzzle.skipButton.lockLeft, 90.0f);
    EXPECT_EQ(puzzle.selectedPart, -1);
    EXPECT_TRUE(EveryPlaceHeldOnce());
    EXPECT_TRUE(hud.locked);
    Click(At(0));
    EXPECT_EQ(puzzle.selectedPart, 0) << "it takes presses again";
}

// ------------------------------------------------------------------ the registry

// Start-up registers the puzzle as "Puzzle" after "Phone" and before "Lock"; the registry starts
// it with the layout's path, passes it the pointer and the hint, and fades it out at its end.
TEST_F(PuzzlePlay, TheRegistryRunsThePuzzleUnderItsName) {
    // A registry of its own, so the global one stays untouched. It creates its own puzzle, and the
    // checks use that object instead of the fixture's.
    TQEMiniGameManager registry;
    RegisterMiniGames(registry);
    // Stays -1 if a name is not registered. Only index is checked for that directly.
    int index = -1, phone = -1, lock = -1;
    for (int i = 0; i < registry.GetGameCount(); ++i) {
        if (registry.GameAt(i)->name == "Puzzle") index = i;
        if (registry.GameAt(i)->name == "Phone") phone = i;
        if (registry.GameAt(i)->name == "Lock") lock = i;
    }
    ASSERT_GE(index, 0);
    EXPECT_LT(phone, index);
    EXPECT_GT(lock, index);
    TKAZ_MiniGamePuzzle* game = dynamic_cast<TKAZ_MiniGamePuzzle*>(registry.GameAt(index));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(TQEMiniGameManager::IsSmallGame("Puzzle"));

    data.Write("p/grid.xml", puzzletest::GridLayout(2, 2, false));
    registry.Start("Puzzle=p/grid.xml", false);
    ASSERT_TRUE(game->active);
    ASSERT_EQ(game->parts.size(), 2u);
    // Half a second is enough to fade the game in fully.
    registry.Update(0.5f);
    EXPECT_EQ(registry.fade, 1.0f);
    // Read from the part, since the deal decides where it lies.
    const TIntPoint first(static_cast<int>(game->parts[0].position.x), static_cast<int>(game->parts[0].position.y));
    registry.OnMouseDown(first);
    EXPECT_EQ(game->selectedPart, 0);
    // With two parts the deal can only have exchanged them, so one hint solves the board. It also
    // clears the selection just made.
    EXPECT_TRUE(registry.Hint());
    // One second covers the move of 0.2 s and leaves about 0.8 s of the closing already run.
    for (int i = 0; i < 10; ++i) registry.Update(0.1f);
    EXPECT_TRUE(game->IsClosing());
    // Three more seconds bring the closing past 3 1/3 s. The game ends within this loop with less
    // than half a second left over, so the registry is still fading out at the checks below.
    for (int i = 0; i < 30; ++i) registry.Update(0.1f);
    EXPECT_FALSE(game->active);
    EXPECT_EQ(registry.current, -1);
    EXPECT_EQ(registry.GetCurrentName(), "Puzzle") << "fading out";
    registry.Update(0.5f);
    EXPECT_EQ(registry.fade, 0.0f);
    registry.Reset();
    EXPECT_TRUE(game->parts.empty()) << "released with the level";
}

}  // namespace

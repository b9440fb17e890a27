#pragma once
// The picture puzzle's board: the parts' homes are its places, one part on each. The deal, the
// glide of the parts that move, the test for a solved board and the hint's choice of parts.
// Random numbers come from the C library's rand, as everywhere in the game.
#include <vector>

#include "minigames/PuzzleRecords.h"

// Puts every part on the home of another (the last takes the place left, which may be its own)
// and, with rotation enabled, turns each by 0 to 3 quarter turns. Parts end up idle.
void DealPuzzleParts(std::vector<SPuzzlePart>& parts, bool rotationEnabled);

// Starts a move of part a to part b's place and of b to a's.
void SwapPuzzleParts(SPuzzlePart& a, SPuzzlePart& b);

// Moves every moving part on at 500 pixels a second; a part whose move has ended is idle on its
// target. A move of no length ends at once.
void StepPuzzleMoves(std::vector<SPuzzlePart>& parts, float seconds);

// Every part idle where it is headed, upright, and placed as the layout places it: parts before
// the first named group on their own homes, the parts of a run of one group in the layout's
// shape around the run's first part, wherever that lies. An empty board counts as solved.
bool IsPuzzleSolved(const std::vector<SPuzzlePart>& parts);

// The hint's pair: a part `k` off its home, and the part `j` that lies on k's home, neither of
// them moving (a moving part's place is about to change). k is drawn at random among the parts
// that qualify. False, drawing nothing, when none does.
bool ChoosePuzzleHint(const std::vector<SPuzzlePart>& parts, int& k, int& j);

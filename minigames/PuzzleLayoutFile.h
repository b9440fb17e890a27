#pragma once
// The picture puzzle's layout file: an XML document whose first "puzzle" element holds, in
// document order, the parts ("part"), fixed pictures ("image"), text boxes ("text", its width
// spelt "widht") and the selection frame ("selection"). See minigames/README.md.
#include <vector>

#include "minigames/PuzzleRecords.h"
#include "platform/core/TSharedString.h"

struct SPuzzleLayout {
    bool rotationEnabled = false;  // "rotate" is exactly 1
    std::vector<SPuzzlePart> parts;  // names, homes, groups and offsets; no pictures yet
    std::vector<SPuzzleText> texts;
    std::vector<SPuzzleImage> images;
    TSharedString selectionName;  // the last "selection" element's
};

// Coordinates and sizes are kept within this many pixels of 0, so that the game's sums and
// conversions of them never overflow.
const int kPuzzleCoordinateLimit = 100000;

// Reads the layout at `path` into `out`. False, with a log line, when the file cannot be read,
// is not XML, has no "puzzle" element or no part: there is no puzzle to play then. A number
// that is not a whole decimal is logged and read by its leading digits (0 without any), one
// out of range is logged and cut to the limit; a missing one reads as 0.
bool ReadPuzzleLayout(const TSharedString& path, SPuzzleLayout& out);

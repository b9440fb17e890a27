#pragma once
// The level file of the dressing and gadget game: one "key:value" a line.
//   back:<picture>      the background
//   slot:<name>,<key>   a place that expects the item of that key
//   obj:<x>,<y>,<tolerance x>,<tolerance y>,<key>,<silhouette 1/0>,<name>[,<keys>[,<dialog>]]
//                       an item; <keys> joined by "-" must leave the panel before it can be placed
//   action:<text>       kept, unused
// Empty fields are dropped, so an item with a dialog file needs its prerequisite keys. A line
// that cannot be used is skipped with a "file:line" log line; the rest of the file still counts.
#include <string>
#include <vector>

#include "minigames/DisguiseItems.h"
#include "platform/core/TSharedString.h"

class TBlockFileReader;

struct SDisguiseLevel {
    std::vector<SDisguiseItem> items;  // in file order, their file fields only
    std::vector<SDisguiseSlot> slots;  // in file order
    TSharedString backImage;
    TSharedString action;
};

// Reads the file through the file system; false (and a log line) when it cannot be opened, which
// leaves `level` empty.
bool ReadDisguiseLevel(const TSharedString& path, SDisguiseLevel& level);
// Reads the lines that `reader` gives (one a block).
void ReadDisguiseLevel(TBlockFileReader& reader, SDisguiseLevel& level);
// The same from text in memory; `fileName` starts the log lines.
void ReadDisguiseLevelText(const std::string& text, const TSharedString& fileName, SDisguiseLevel& level);

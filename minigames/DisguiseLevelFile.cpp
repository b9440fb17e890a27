/*
 * Turns the "key:value" text of a dressing game level into an SDisguiseLevel. Both entry points, a
 * path or text in memory, build a block reader with the same one-line rules and hand it to the
 * shared overload, which empties the level and passes it line by line to ReadLine. ReadLine picks
 * the record by its key; items and slots are parsed into a local record and appended only when
 * their parser returns true, so a rejected line leaves nothing half filled in the level.
 */
#include "minigames/DisguiseLevelFile.h"

#include <cstring>
#include <vector>

#include "frame/BlockFileReader.h"
#include "frame/TextHelpers.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"

namespace {

// ReadItem indexes f[0] to f[6] without further checks, so this minimum must cover them; the
// fields after these are optional.
const int kItemFields = 7;
// Far off the screen, and far from overflowing when play adds or subtracts pointer positions.
const int kPositionLimit = 100000;

// One line makes one block, which is why ReadLine looks at Line(0) alone.
SBlockFileRules LineRules() {
    SBlockFileRules rules;
    rules.blockLines = 1;
    rules.dropLoneLastLine = false;
    rules.blockName = "line";
    return rules;
}

// One of the four numbers of an item; false (logged) for text that is no number or lies far
// off the screen.
bool ReadNumber(const TBlockFileReader& reader, const TSharedString& field, const char* what, int& value) {
    if (!IsNumberText(field)) {
        reader.Log(0, "%s '%s' is not a number; item skipped", what, field.CStr());
        return false;
    }
    value = field.ToInt();
    // The limit itself passes: 100000 is kept, 100001 is refused.
    if (value < -kPositionLimit || value > kPositionLimit) {
        reader.Log(0, "%s %d lies far off the screen; item skipped", what, value);
        return false;
    }
    return true;
}

bool ReadItem(const TBlockFileReader& reader, const TSharedString& value, SDisguiseItem& item) {
    const std::vector<TSharedString> f = SplitString(value, ',');
    if (f.size() < static_cast<size_t>(kItemFields)) {
        reader.Log(0, "an item needs x, y, tolerance x, tolerance y, key, silhouette flag and name "
                      "(%d fields found); item skipped", static_cast<int>(f.size()));
        return false;
    }
    // The first bad number ends the chain, so an item logs at most one of them.
    if (!ReadNumber(reader, f[0], "target x", item.targetX) || !ReadNumber(reader, f[1], "target y", item.targetY) ||
        !ReadNumber(reader, f[2], "tolerance x", item.toleranceX) ||
        !ReadNumber(reader, f[3], "tolerance y", item.toleranceY))
        return false;
    // Zero is accepted; only a negative half size is refused.
    if (item.toleranceX < 0 || item.toleranceY < 0) {
        reader.Log(0, "a drop box cannot be smaller than nothing (tolerance %d, %d); item skipped", item.toleranceX,
                   item.toleranceY);
        return false;
    }
    item.key = f[4];
    // Just the value 1 turns the shape on; a 0 or 2 leaves it off without a log line.
    item.showSilhouette = f[5].ToInt() == 1;
    item.name = f[6];
    // "coat-scarf" becomes the two keys "coat" and "scarf".
    if (f.size() > 7) item.prerequisites = SplitString(f[7], '-');
    if (f.size() > 8) item.dialogFile = f[8];
    return true;
}

bool ReadSlot(const TBlockFileReader& reader, char* value, SDisguiseSlot& slot) {
    char* cursor = value;
    slot.slotName = NextToken(&cursor, ',');
    // Without a comma the name is the key too.
    slot.expectedKey = NextToken(&cursor, ',');
    if (slot.expectedKey.IsEmpty()) {
        reader.Log(0, "a slot needs a name and the key it expects; slot skipped");
        return false;
    }
    return true;
}

void ReadLine(const TBlockFileReader& reader, SDisguiseLevel& level) {
    const TSharedString& line = reader.Line(0);
    // NextToken works through a char pointer that it moves, so it gets a copy of the line,
    // including the closing zero.
    std::vector<char> buffer(line.CStr(), line.CStr() + line.Length() + 1);
    char* cursor = buffer.data();
    const TSharedString key = NextToken(&cursor, ':');
    if (key.IsEmpty() && cursor[std::strspn(cursor, " ")] == 0) return;  // a blank line
    const TSharedString value = cursor;

    if (key == "obj") {
        SDisguiseItem item;
        if (ReadItem(reader, value, item)) level.items.push_back(item);
    } else if (key == "slot") {
        SDisguiseSlot slot;
        if (ReadSlot(reader, cursor, slot)) level.slots.push_back(slot);
    } else if (key == "action") {
        // A repeated action or back line replaces the earlier one, while obj and slot lines add
        // up.
        level.action = value;
    } else if (key == "back") {
        if (value.IsEmpty()) reader.Log(0, "no background picture named");
        level.backImage = value;
    } else {
        reader.Log(0, "unknown key '%s'; line ignored", key.CStr());
    }
}

}  // namespace

void ReadDisguiseLevel(TBlockFileReader& reader, SDisguiseLevel& level) {
    level = SDisguiseLevel();
    while (reader.NextBlock()) ReadLine(reader, level);
}

void ReadDisguiseLevelText(const std::string& text, const TSharedString& fileName, SDisguiseLevel& level) {
    TBlockFileReader reader(text, fileName, LineRules());
    ReadDisguiseLevel(reader, level);
}

// True means only that the file was opened: skipped lines, or a level without items, do not change
// the result.
bool ReadDisguiseLevel(const TSharedString& path, SDisguiseLevel& level) {
    level = SDisguiseLevel();
    TFileHandle* file = path.IsEmpty() ? nullptr : OpenFileHandle(path, 1);
    if (!file) {
        DebugPrintf("%s: the dressing game's level file cannot be opened; the game has no items", path.CStr());
        return false;
    }
    TBlockFileReader reader(file, path, LineRules());
    ReadDisguiseLevel(reader, level);
    CloseFileHandle(file);
    return true;
}

#pragma once
// The bytes of "user:profiles.dat": the version text "09.000.019", a count byte, then each
// record (little-endian, no padding): name length and name, custom cursor, tutorial, level
// name length and level name, reserved (32 bits), saved-game length D (32 bits), D bytes.
#include <cstddef>
#include <string>
#include <vector>

#include "frame/PlayerProfile.h"

extern const char kProfilesVersion[];  // 10 characters, no terminator in the file
const size_t kMaxStoredProfiles = 255;  // what the count byte can say

// One record in the file's layout, appended to `out`. A saved game longer than the buffer is
// written as none.
void WriteProfile(std::string& out, const SPlayerProfile& record);
// The whole file: the version, the count and the first 255 records.
std::string WriteProfilesFile(const std::vector<SPlayerProfile>& records);

// What reading a file found besides its records.
struct SProfilesReading {
    bool versionMatches = false;  // false: nothing else was read
    int declared = 0;             // the count byte
    bool endsEarly = false;       // a record was cut short; it and those after it are not read
    int emptyNames = 0;           // complete records without a name, left out
    int damagedStates = 0;        // saved games over 16384 bytes, skipped (the record is kept)
    size_t extraBytes = 0;        // bytes after the last declared record, ignored
};

// The complete, named records of the file, in file order, into `records` (replaced). Records
// start from Reset; option bytes other than 1 read as 0; names are cut as SetName cuts them.
SProfilesReading ReadProfilesFile(const std::string& bytes, std::vector<SPlayerProfile>& records);

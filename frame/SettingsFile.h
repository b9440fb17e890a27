#pragma once
// The bytes of "user:settings.cfg", no header, no padding: profile name length and name, full
// screen, play time length and play time (decimal ms, "%d"), effect volume, music volume, mute.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/TSharedString.h"

struct SSettingsFields {
    TSharedString profileName;
    bool fullScreen = true;
    uint32_t playTime = 0;  // ms; written as a signed number, as the file has always held it
    uint8_t sfxVolume = 75;
    uint8_t musicVolume = 75;
    bool mute = false;
};

// A name over 255 bytes is cut (on a UTF-8 boundary) to what its length byte can say.
std::string WriteSettingsFile(const SSettingsFields& fields);

// How far a read got.
struct SSettingsReading {
    enum { kFieldCount = 6 };
    int fieldsRead = 0;     // kFieldCount for a whole file
    size_t extraBytes = 0;  // after the last field, ignored
};

// Reads the fields in file order into `fields`; those the bytes end before keep their values.
// Full screen is on for any byte but 0, mute only for 1.
SSettingsReading ReadSettingsFile(const std::string& bytes, SSettingsFields& fields);
// The name of field `index` (0..5) for log lines.
const char* SettingsFieldName(int index);

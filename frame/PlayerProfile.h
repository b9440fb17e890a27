#pragma once
// One player's profile: name, the level reached, the saved game and two options. A plain
// record, copied by value.
#include <cstdint>

#include "platform/core/TSharedString.h"

struct SPlayerProfile {
    enum {
        kTextSize = 32,                 // name and level name: 31 bytes and a zero
        kMaxTextLength = kTextSize - 1,
        kStateSize = 16384,             // the saved game's buffer
    };

    // Every byte 0, then custom cursor 1, tutorial 1, level "level1".
    void Reset();
    // The story from the start: no saved game (buffer cleared), level "level1".
    void ResetProgress();
    // The field cleared, then the text cut to 31 bytes (on a UTF-8 boundary) and copied in.
    void SetName(const TSharedString& text);
    void SetLevelName(const TSharedString& text);
    TSharedString GetName() const;
    TSharedString GetLevelName() const;

    // Fields, in order.
    char name[kTextSize];
    char levelName[kTextSize];
    uint32_t stateLength;  // bytes used in `state`; 0 = no saved game
    uint8_t state[kStateSize];
    uint32_t reserved;     // kept through the file, never used
    uint8_t customCursor;  // 1 = the game's cursor images
    uint8_t tutorial;      // 1 = tutorial notes shown
};

// A profile name as the records hold it: cut once to 31 bytes on a UTF-8 boundary (and at a
// zero byte). The lists,
// the records and every lookup use it, so a long name still finds its own profile.
TSharedString ProfileRecordName(const TSharedString& name);

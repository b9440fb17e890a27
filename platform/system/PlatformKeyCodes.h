#pragma once
// Key codes of the keys that have no ASCII code, beside the ones TPlatformEvent.h names.
// Keys with an ASCII code use it (letters in lower case, as on an unshifted keyboard).
#include "platform/windows/TPlatformEvent.h"

enum TPlatformKeyCode {
    kKeySpace = 32,
    kKeyLeft = 256,
    kKeyRight = 257,
    kKeyUp = 258,
    kKeyDown = 259,
    kKeyHome = 260,
    kKeyEnd = 261,
    kKeyPageUp = 262,
    kKeyPageDown = 263,
    kKeyInsert = 264,
    kKeyShift = 265,
    kKeyControl = 266,
    kKeyAlt = 267,
    kKeyF1 = 280,  // F1..F12 are 280..291
    kKeyF12 = 291,
};

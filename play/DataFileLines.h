#pragma once
// Whole lines of the level's block files (level.cfg, objects.cfg), read as ReadTextLine reads
// them into a 1024-byte buffer, except that the rest of a line longer than 1023 characters is
// dropped instead of read as the next line, so that one overlong line cannot shift every block
// after it.
#include "platform/core/TSharedString.h"

class TFileHandle;

enum { kDataLineMax = 1023 };

// Reads the next physical line into `line`; `cut` tells whether characters were dropped.
// Returns true while the file has more data after this line (the last line comes with false).
bool ReadDataLine(TFileHandle* file, TSharedString& line, bool& cut);

// Whether `text` is a whole decimal number (optional sign, digits, optional fraction and
// exponent), blanks around it allowed.
bool IsNumberText(const TSharedString& text);

#pragma once
// The tutorial file: one note a line, "TYPE[=parameter],label,picture or -,x,y[,arrow x,arrow
// y[,arrow angle]]", split at ',' with empty pieces dropped. Each line replaces the note of the
// line before, so the last line is the note that shows. Read through the block-file reader, a
// line a block.
#include "platform/core/TSharedString.h"

class TBlockFileReader;

// An arrow position of a note without an arrow.
constexpr int kTutorialNoArrow = -100;

// One note as its line gives it.
struct STutorialNote {
    int type = 0;             // ETutorialCode (play/TutorialCodes.h)
    TSharedString parameter;  // empty: any parameter matches
    TSharedString textLabel;  // text-table label; "tut_start" is the yes/no question
    TSharedString picture;    // empty for "-"
    int x = 0;
    int y = 0;
    int arrowX = kTutorialNoArrow;
    int arrowY = kTutorialNoArrow;
    float arrowAngle = 0.0f;  // radians, clockwise on screen
};

// Characters kept of a line (a 1024-byte buffer).
constexpr int kTutorialLineMax = 1023;

// One line as a note; false (with a log line through the reader, unless the line is blank) for
// a line with fewer than the five fields every note needs.
bool ParseTutorialLine(const TBlockFileReader& reader, STutorialNote& note);
// Every line of the file; `note` becomes the last line that is a note. False, with `note` as it
// was, when no line is.
bool ReadTutorialNote(TBlockFileReader& reader, STutorialNote& note);

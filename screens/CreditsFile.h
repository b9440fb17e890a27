#pragma once
// The credits file: plain text, one line of the screen per line of the file. A line with "|"
// is a two-column line (the text before the first "|" on the left, the rest on the right); any
// other line is centred across both columns. "[" and "]" mark a header, drawn in the header
// colour. The three blocks always have the same number of lines, so line k of the file is line k
// of each of them.
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

struct SCreditsBlocks {
    std::string left;
    std::string right;
    std::string centre;
    int lines = 0;
};

// "rrggbbaa" in lower-case hexadecimal, each channel x 255 truncated (held to 0..1 first).
TSharedString CreditsHeaderColour(const TRgbaColor& colour);

// One part of a line as it goes into a block: spaces and tabs trimmed at both ends, "[" and "]"
// turned into the header colour's markup, a line break appended.
std::string CreditsBlockLine(const std::string& part, const TSharedString& headerColour);

// Adds one line of the file (its line break already gone; a trailing CR is dropped here).
void AddCreditsLine(SCreditsBlocks& blocks, std::string line, const TSharedString& headerColour);

// `count` empty lines at the end of each block.
void AddEmptyCreditsLines(SCreditsBlocks& blocks, int count);

// Every line of the file; a file that cannot be opened gives empty blocks. Lines longer than
// 1023 bytes come as several lines.
SCreditsBlocks ReadCreditsFile(const TSharedString& path, const TSharedString& headerColour);
// The same from text in memory (the fuzz target and the tests).
SCreditsBlocks ReadCreditsText(const std::string& text, const TSharedString& headerColour);

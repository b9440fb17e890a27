#pragma once
// Line and field readers shared by the game's text data files.
#include <vector>

#include "platform/core/TSharedString.h"

class TFileHandle;

// Reads one line without its line break (a trailing "\r" is dropped), storing at most max - 1
// bytes; the rest of a longer line comes with the next call. Returns true while the file has
// more data after this line, so the last line comes with false: use the line before testing.
bool ReadTextLine(TFileHandle* file, char* buffer, int max);

// The next field up to `delimiter`, cut in place; leading spaces are skipped. With no delimiter
// left the rest is returned and the cursor stays, so the last field repeats.
char* NextToken(char** cursor, char delimiter);
char* NextCommaToken(char** cursor);

// The non-empty pieces of `text` between delimiters.
std::vector<TSharedString> SplitString(const TSharedString& text, char delimiter);

// Whether `text` is a whole decimal number (optional sign, digits, optional fraction and
// exponent), blanks around it allowed.
bool IsNumberText(const TSharedString& text);

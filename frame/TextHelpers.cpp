/*
 * Parses text data with no state kept between calls: lines are copied into the caller's buffer,
 * fields are cut inside the caller's text, and split pieces are separate strings.
 */
#include "frame/TextHelpers.h"

#include <cstdlib>

#include "platform/files/FileHandle.h"

bool ReadTextLine(TFileHandle* file, char* buffer, int max) {
    if (!buffer || max <= 0) return false;
    buffer[0] = 0;
    if (!file || file->AtEnd()) return false;
    int stored = 0;
    // One byte is kept for the terminator: with max 4, "abcdef" arrives as "abc", then "def".
    while (stored < max - 1) {
        char c = 0;
        if (file->Read(&c, 1) != 1) break;
        if (c == '\n') break;
        buffer[stored++] = c;
    }
    if (stored > 0 && buffer[stored - 1] == '\r')
        buffer[stored - 1] = 0;
    else
        buffer[stored] = 0;
    return !file->AtEnd();
}

// Empty fields come back as "" and trailing spaces stay: "a ,,b" yields "a ", "", "b".
char* NextToken(char** cursor, char delimiter) {
    if (!cursor || !*cursor) return nullptr;
    char* p = *cursor;
    while (*p == ' ') ++p;
    char* start = p;
    while (*p && *p != delimiter) ++p;
    if (*p == delimiter) {
        *p = 0;
        *cursor = p + 1;
    }
    return start;
}

char* NextCommaToken(char** cursor) { return NextToken(cursor, ','); }

std::vector<TSharedString> SplitString(const TSharedString& text, char delimiter) {
    std::vector<TSharedString> pieces;
    TSharedString rest = text;
    while (!rest.IsEmpty()) {
        const int at = rest.FindChar(delimiter);
        if (at < 0) {
            pieces.push_back(rest);
            break;
        }
        // Zero means a leading or doubled delimiter, so "a,,b" gives just "a" and "b".
        if (at > 0) pieces.push_back(rest.SubString(0, at));
        rest = rest.SubString(at + 1);
    }
    return pieces;
}

bool IsNumberText(const TSharedString& text) {
    const char* s = text.CStr();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return false;
    char* end = nullptr;
    std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Text left over after the number fails: "12 " passes, "12x" stops at the x.
    return *end == 0;
}

#include "play/DataFileLines.h"

#include <cstdlib>
#include <cstring>

#include "platform/files/FileHandle.h"

bool ReadDataLine(TFileHandle* file, TSharedString& line, bool& cut) {
    // ReadTextLine's rules (line break not stored, trailing '\r' dropped, the last line comes
    // with false), but over the whole physical line: a full buffer cannot tell a line of exactly
    // its size from a longer one.
    std::string text;
    cut = false;
    if (!file || file->AtEnd()) {
        line = TSharedString();
        return false;
    }
    char c = 0;
    while (file->Read(&c, 1) == 1) {
        if (c == '\n') break;
        text += c;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (static_cast<int>(text.size()) > kDataLineMax) {
        text.resize(kDataLineMax);
        cut = true;
    }
    line = TSharedString(std::move(text));
    return !file->AtEnd();
}

bool IsNumberText(const TSharedString& text) {
    const char* s = text.CStr();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return false;
    char* end = nullptr;
    std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == 0;
}

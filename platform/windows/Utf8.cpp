/*
 * Encodes code points as UTF-8 and counts or trims them by telling lead bytes from continuation
 * bytes (10xxxxxx), without validating the text.
 */
#include "platform/windows/Utf8.h"

void AppendUtf8(std::string& text, int cp) {
    // Surrogates and values outside Unicode become U+FFFD, so the bytes appended are well-formed.
    if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // 0x20AC gives E2 82 AC here.
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8FromCodePoint(int cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

int CountUtf8CodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void RemoveLastUtf8CodePoint(std::string& text) {
    if (text.empty()) return;
    // Steps back to the lead byte: "a" plus E2 82 AC goes from 3 to 1, leaving "a".
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

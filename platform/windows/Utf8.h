#pragma once
// Internal: the few UTF-8 operations the text widgets need.
#include <string>

void AppendUtf8(std::string& text, int codePoint);
std::string Utf8FromCodePoint(int codePoint);
int CountUtf8CodePoints(const std::string& text);
// Removes the last code point (a no-op on empty text).
void RemoveLastUtf8CodePoint(std::string& text);

/*
 * Searches, cuts, parses and formats text held in a std::string, with int positions and -1 for not
 * found. Out-of-range positions are clamped or give an empty result instead of throwing.
 */
#include "platform/core/TSharedString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

// Copies exactly `length` bytes, so `s` needs no terminator; null or a length below 1 gives empty
// text.
TSharedString::TSharedString(const char* s, int length) {
    if (s && length > 0) mText.assign(s, static_cast<size_t>(length));
}

int TSharedString::Find(const TSharedString& what, int from) const {
    if (from < 0) from = 0;
    // A start equal to the length is allowed: empty text is found there.
    if (from > Length()) return -1;
    size_t at = mText.find(what.mText, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int TSharedString::FindChar(char c, int from) const {
    if (from < 0) from = 0;
    if (from >= Length()) return -1;
    size_t at = mText.find(c, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// A negative length means up to the end. A negative start becomes 0 without shortening the length.
TSharedString TSharedString::SubString(int start, int length) const {
    if (start < 0) start = 0;
    if (start >= Length()) return TSharedString();
    size_t n = length < 0 ? std::string::npos : static_cast<size_t>(length);
    return TSharedString(mText.substr(static_cast<size_t>(start), n));
}

// Reads leading digits and ignores the rest: "12abc" gives 12, "abc" gives 0.
int TSharedString::ToInt() const {
    const char* p = mText.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') { negative = (*p == '-'); ++p; }
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        // The cap is one above the largest int so that -2147483648 can still be reached; a
        // positive value is lowered below.
        if (v > 2147483648LL) v = 2147483648LL;  // saturate instead of overflowing
        ++p;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    return static_cast<int>(v);
}

float TSharedString::ToFloat() const {
    if (mText.empty()) return 0.0f;
    return std::strtof(mText.c_str(), nullptr);
}

TSharedString TSharedString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    TSharedString out = FormatV(fmt, args);
    va_end(args);
    return out;
}

TSharedString TSharedString::FormatV(const char* fmt, va_list args) {
    if (!fmt) return TSharedString();
    // The measuring pass uses up its argument list, so it works on a copy and leaves `args` for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    TSharedString out;
    if (n > 0) {
        // One byte more for the terminator, which is not copied into the result.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.mText.assign(buf.data(), static_cast<size_t>(n));
    }
    return out;
}

int TSharedString::CompareNoCase(const TSharedString& o) const {
    return strcasecmp(mText.c_str(), o.mText.c_str());
}

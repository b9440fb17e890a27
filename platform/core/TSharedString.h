#pragma once
// The engine's text type: names, keys, texts and settings everywhere.
// A value type; copies are cheap enough for the game's short texts.
#include <cstdarg>
#include <string>

class TSharedString {
public:
    TSharedString() = default;
    TSharedString(const char* s) : mText(s ? s : "") {}
    TSharedString(const char* s, int length);
    TSharedString(const std::string& s) : mText(s) {}
    TSharedString(std::string&& s) : mText(std::move(s)) {}

    int Length() const { return static_cast<int>(mText.size()); }
    bool IsEmpty() const { return mText.empty(); }
    const char* CStr() const { return mText.c_str(); }
    const std::string& Str() const { return mText; }

    // Index of the first occurrence at or after `from`, or -1.
    int Find(const TSharedString& what, int from = 0) const;
    int FindChar(char c, int from = 0) const;
    // `length` < 0 takes the rest; out-of-range parts are cut, never a fault.
    TSharedString SubString(int start, int length = -1) const;

    // Leading blanks are skipped, an optional sign is read, then digits; anything else gives 0.
    int ToInt() const;
    // 0 for empty text.
    float ToFloat() const;

    // printf-style formatting of any length.
    static TSharedString Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static TSharedString FormatV(const char* fmt, va_list args);

    TSharedString& operator+=(const TSharedString& o) { mText += o.mText; return *this; }
    TSharedString& operator+=(const char* o) { mText += (o ? o : ""); return *this; }
    TSharedString& operator+=(char c) { mText += c; return *this; }
    friend TSharedString operator+(TSharedString a, const TSharedString& b) { a += b; return a; }

    // <0, 0 or >0, byte-wise.
    int Compare(const TSharedString& o) const { return mText.compare(o.mText); }
    int CompareNoCase(const TSharedString& o) const;
    bool operator==(const TSharedString& o) const { return Compare(o) == 0; }
    bool operator!=(const TSharedString& o) const { return Compare(o) != 0; }
    bool operator<(const TSharedString& o) const { return Compare(o) < 0; }
    bool operator==(const char* o) const { return mText == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }

private:
    std::string mText;
};

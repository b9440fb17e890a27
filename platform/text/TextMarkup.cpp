/*
 * Turns marked-up text into a flat list of runs, with one style to a run and a separate run for a
 * line break. The parser walks the bytes once, gathering plain text until a tag or a newline cuts
 * it off. Styles sit on a stack as complete copies, so the top entry is the whole look in force
 * and closing a tag is just cutting the stack back. Pending text has to be flushed before the
 * stack changes, because a run takes its style at the flush. A tag that cannot be read falls back
 * to plain text, so there is no error to report.
 */
#include "platform/text/TextMarkup.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// Newline is left out on purpose: ReadTag has to see it to give the tag up.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsNameChar(char c) {
    // The cast matters: bytes of UTF-8 text can be negative as char, which std::isalnum does not
    // accept. The hyphen lets "x-literal" read as a single name.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct TTag {
    bool closing = false;
    std::string name;  // lower case
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
};

// Reads a tag starting at text[at] == '<'. On success `end` is the index after '>'.
// A tag never spans a line, so a lone "<" cannot swallow the rest of the text.
bool ReadTag(const std::string& text, size_t at, TTag& tag, size_t& end) {
    size_t i = at + 1;
    const size_t n = text.size();
    if (i < n && text[i] == '/') { tag.closing = true; ++i; }
    if (i >= n || !std::isalpha(static_cast<unsigned char>(text[i]))) return false;
    size_t nameStart = i;
    while (i < n && IsNameChar(text[i])) ++i;
    tag.name = Lower(text.substr(nameStart, i - nameStart));
    for (;;) {
        while (i < n && IsSpace(text[i])) ++i;
        if (i >= n || text[i] == '\n') return false;
        if (text[i] == '>') { end = i + 1; return true; }
        // A slash between attributes is skipped, so "<b/>" opens b just as "<b>" does.
        if (text[i] == '/') { ++i; continue; }
        if (!IsNameChar(text[i])) return false;
        size_t attrStart = i;
        while (i < n && IsNameChar(text[i])) ++i;
        std::string attrName = Lower(text.substr(attrStart, i - attrStart));
        while (i < n && IsSpace(text[i])) ++i;
        if (i >= n || text[i] != '=') continue;  // a bare attribute: no value, ignored
        ++i;
        while (i < n && IsSpace(text[i])) ++i;
        if (i >= n) return false;
        std::string value;
        if (text[i] == '\'' || text[i] == '"') {
            char quote = text[i++];
            size_t valueStart = i;
            while (i < n && text[i] != quote && text[i] != '\n') ++i;
            if (i >= n || text[i] != quote) return false;
            value = text.substr(valueStart, i - valueStart);
            ++i;
        } else {
            // An unquoted value runs to a space, ">" or newline and may be empty. A newline is
            // left in place for the loop's next turn, which then rejects the tag.
            size_t valueStart = i;
            while (i < n && !IsSpace(text[i]) && text[i] != '>' && text[i] != '\n') ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        tag.attributes.emplace_back(std::move(attrName), std::move(value));
    }
}

// Reads the leading number and ignores what follows it, so "12px" gives 12. Without digits it
// returns false and leaves `out` alone. Clamping comes before the cast so that a huge value cannot
// wrap: "999999" gives 100000.
bool ParseInt(const std::string& value, int& out) {
    const char* p = value.c_str();
    char* endp = nullptr;
    long v = std::strtol(p, &endp, 10);
    if (endp == p) return false;
    if (v > 100000) v = 100000;
    if (v < -100000) v = -100000;
    out = static_cast<int>(v);
    return true;
}

class TMarkupParser {
public:
    explicit TMarkupParser(int baseSize) { mBase.size = baseSize; }

    std::vector<TMarkupRun> Parse(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '<') {
                TTag tag;
                size_t end = 0;
                if (ReadTag(text, i, tag, end)) {
                    Flush();
                    Apply(tag);
                    i = end;
                    continue;
                }
                // Just the "<" is taken as text and scanning goes on with the next character, so
                // in "<<b>" the second "<" still opens a tag.
                mPending += c;
            } else if (c == '\n') {
                Flush();
                TMarkupRun brk;
                brk.style = Current();
                brk.lineBreak = true;
                mRuns.push_back(std::move(brk));
            } else if (c == '\t') {
                mPending += ' ';
            } else if (c != '\r') {
                mPending += c;
            }
            ++i;
        }
        Flush();
        // Moving the member out leaves the parser spent, so one parser serves one Parse call.
        return std::move(mRuns);
    }

private:
    const TTextStyle& Current() const { return mStack.empty() ? mBase : mStack.back().second; }

    void Flush() {
        if (mPending.empty()) return;
        TMarkupRun run;
        run.text = std::move(mPending);
        run.style = Current();
        mRuns.push_back(std::move(run));
        // A moved-from string has no guaranteed content, so it is cleared before more text is
        // gathered.
        mPending.clear();
    }

    void Apply(const TTag& tag) {
        if (tag.closing) {
            // Closes the latest open tag of that name (and whatever was opened inside it);
            // a closing tag with no opening one is ignored.
            for (size_t k = mStack.size(); k-- > 0;) {
                if (mStack[k].first == tag.name) {
                    // With "<font><b>" open, "</font>" cuts the stack to empty and ends the bold
                    // too; a later "</b>" then finds nothing to close.
                    mStack.resize(k);
                    return;
                }
            }
            return;
        }
        // Starting from the style in force makes nested tags add up, and an attribute that is
        // missing or unreadable keeps the inherited value.
        TTextStyle style = Current();
        if (tag.name == "font") {
            for (const auto& [name, value] : tag.attributes) {
                if (name == "size") {
                    int size = 0;
                    if (ParseInt(value, size)) style.size = size;
                } else if (name == "color" || name == "colour") {
                    if (ParseHexColor(value, style.color)) style.hasColor = true;
                }
            }
        } else if (tag.name == "outline") {
            // A plain <outline> is one pixel thick even inside a thicker one, while its colour is
            // inherited. A given size is held to 0..16, so 40 becomes 16 and -3 becomes 0.
            style.outline = 1;
            for (const auto& [name, value] : tag.attributes) {
                if (name == "size") {
                    int size = 0;
                    if (ParseInt(value, size)) style.outline = size < 0 ? 0 : (size > 16 ? 16 : size);
                } else if (name == "color" || name == "colour") {
                    ParseHexColor(value, style.outlineColor);
                }
            }
        } else if (tag.name == "b") {
            style.bold = true;
        } else {
            return;  // unknown tags are dropped, and so are their closings
        }
        mStack.emplace_back(tag.name, style);
    }

    TTextStyle mBase;
    std::vector<std::pair<std::string, TTextStyle>> mStack;
    std::vector<TMarkupRun> mRuns;
    std::string mPending;
};

}  // namespace

// Alpha starts at 255 for the six-digit form. "#ff8000" gives the bytes 255, 128, 0, 255, stored
// as about 1, 0.5, 0, 1. `out` is written after the last digit has passed, so a bad value changes
// nothing.
bool ParseHexColor(const std::string& value, TRgbaColor& out) {
    size_t start = (!value.empty() && value[0] == '#') ? 1 : 0;
    size_t digits = value.size() - start;
    if (digits != 6 && digits != 8) return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < digits / 2; ++k) {
        int hi = HexDigit(value[start + 2 * k]);
        int lo = HexDigit(value[start + 2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[k] = hi * 16 + lo;
    }
    out = TRgbaColor(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
    return true;
}

std::vector<TMarkupRun> ParseMarkup(const std::string& text, int baseSize) {
    return TMarkupParser(baseSize).Parse(text);
}

std::string MarkupLiteral(const std::string& text) {
    // A "<" followed by another "<" opens no tag; the closing tag that follows it closes
    // nothing, since no tag of that name is ever opened, and leaves no trace.
    static const char kBreak[] = "</x-literal>";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // "<b>" becomes "<</x-literal>b>", which parses into two runs of the same style, "<" and
        // "b>".
        out += c;
        if (c == '<') out += kBreak;
    }
    return out;
}

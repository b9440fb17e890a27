/*
 * Parses "label = text" lines into a map and fills the numbered places of a text when it is asked
 * for. Load reads a file and hands it to LoadFromText, which adds to what is already there, so a
 * second file overrides only the labels it repeats. Each GetString passes its arguments as an
 * array to GetStringArgs, where lookup, the missing-label report and replacement happen.
 */
#include "platform/files/TTextTable.h"

#include "platform/core/Log.h"
#include "platform/core/TextTrim.h"
#include "platform/files/VirtualFs.h"

namespace {

// "\n" is a line break and "\\" a backslash; any other backslash is kept as it stands.
std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The next character is consumed with the backslash, so two backslashes followed by n give
        // one backslash and an n, not a line break. A lone backslash at the end is kept.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

bool TTextTable::Load(const TSharedString& file) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes, false)) {
        DebugPrintf("texts: cannot read \"%s\"", file.CStr());
        return false;
    }
    LoadFromText(bytes, file);
    return true;
}

void TTextTable::LoadFromText(const std::string& text, const TSharedString& source) {
    // After a load, a label that is still missing is logged once more.
    mReportedMissing.clear();
    size_t pos = 0;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first label.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    int lineNumber = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the logged number matches the
        // file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The first "=" splits the line, so "a = b = c" gives label "a" and text "b = c".
        size_t eq = trimmed.find('=');
        std::string label = eq == std::string::npos ? std::string() : TrimBlanks(trimmed.substr(0, eq));
        if (label.empty()) {
            DebugPrintf("texts: %s line %d: expected \"label = text\"", source.CStr(), lineNumber);
            continue;
        }
        // Assigned rather than inserted, so a label repeated within one file ends with its last
        // text.
        mTexts[label] = Unescape(TrimBlanks(trimmed.substr(eq + 1)));
    }
}

TSharedString TTextTable::GetString(const TSharedString& label) const { return GetStringArgs(label, nullptr, 0); }

TSharedString TTextTable::GetString(const TSharedString& label, const TSharedString& a1) const {
    const TSharedString args[] = {a1};
    return GetStringArgs(label, args, 1);
}

TSharedString TTextTable::GetString(const TSharedString& label, const TSharedString& a1,
                                    const TSharedString& a2) const {
    const TSharedString args[] = {a1, a2};
    return GetStringArgs(label, args, 2);
}

TSharedString TTextTable::GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                                    const TSharedString& a3) const {
    const TSharedString args[] = {a1, a2, a3};
    return GetStringArgs(label, args, 3);
}

TSharedString TTextTable::GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                                    const TSharedString& a3, const TSharedString& a4) const {
    const TSharedString args[] = {a1, a2, a3, a4};
    return GetStringArgs(label, args, 4);
}

TSharedString TTextTable::GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                                    const TSharedString& a3, const TSharedString& a4,
                                    const TSharedString& a5) const {
    const TSharedString args[] = {a1, a2, a3, a4, a5};
    return GetStringArgs(label, args, 5);
}

TSharedString TTextTable::GetStringArgs(const TSharedString& label, const TSharedString* args, int count) const {
    auto it = mTexts.find(label.Str());
    if (it == mTexts.end()) {
        // The label is recorded only while logging is on, so one missed with logging off is still
        // reported after it is turned on.
        if (mLogMissing && mReportedMissing.insert(label.Str()).second)
            DebugPrintf("texts: missing label \"%s\"", label.CStr());
        return TSharedString(MissingText());
    }
    if (!args || count <= 0) return TSharedString(it->second);
    if (count > 5) count = 5;
    const std::string& text = it->second;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // With count 2 only '1' and '2' pass, so "%3" stays. One digit is read: "%12" with "x" as
        // the first argument gives "x2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] < '1' + count) {
            out += args[text[i + 1] - '1'].Str();
            ++i;
        } else {
            out += text[i];
        }
    }
    return TSharedString(std::move(out));
}

bool TTextTable::Has(const TSharedString& label) const { return mTexts.count(label.Str()) != 0; }

void TTextTable::Clear() {
    mTexts.clear();
    mReportedMissing.clear();
}

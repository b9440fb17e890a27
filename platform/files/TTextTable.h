#pragma once
// Localized texts by label, read from our text files in the data folder (format in README.md):
// UTF-8, one "label = text" per line, "#" comment lines, "\n" for a line break.
#include <map>
#include <set>
#include <string>

#include "platform/core/TSharedString.h"

class TTextTable {
public:
    // Adds the file's texts; a label already known takes the new text. False (and a log line)
    // when the file cannot be read. Bad lines are logged and skipped.
    bool Load(const TSharedString& file);
    // Same as Load, from text already in memory; `source` names it in log lines.
    void LoadFromText(const std::string& text, const TSharedString& source);

    // The text of `label` with "%1".."%5" replaced by the arguments given (in one pass, so an
    // argument's own "%2" stays as it is); a "%n" with no argument stays in the text.
    // "#####" when the label is missing.
    TSharedString GetString(const TSharedString& label) const;
    TSharedString GetString(const TSharedString& label, const TSharedString& a1) const;
    TSharedString GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2) const;
    TSharedString GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                            const TSharedString& a3) const;
    TSharedString GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                            const TSharedString& a3, const TSharedString& a4) const;
    TSharedString GetString(const TSharedString& label, const TSharedString& a1, const TSharedString& a2,
                            const TSharedString& a3, const TSharedString& a4, const TSharedString& a5) const;
    // The general form: `count` arguments (at most 5 are used).
    TSharedString GetStringArgs(const TSharedString& label, const TSharedString* args, int count) const;

    bool Has(const TSharedString& label) const;
    int Count() const { return static_cast<int>(mTexts.size()); }
    void Clear();

    // A missing label is logged once per label while this is on (the default).
    void SetLogMissing(bool log) { mLogMissing = log; }
    bool GetLogMissing() const { return mLogMissing; }

    static const char* MissingText() { return "#####"; }

private:
    std::map<std::string, std::string> mTexts;
    bool mLogMissing = true;
    mutable std::set<std::string> mReportedMissing;
};

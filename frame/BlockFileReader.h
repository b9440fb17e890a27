#pragma once
// The game's text data files made of fixed-size blocks of lines (a level's rooms, scene objects
// and tasks): one reader for all of them, so that every such file cuts long lines, numbers its
// lines in log lines and ends the same way.
//
// Lines are read as ReadTextLine reads them (line break not stored, a trailing "\r" dropped),
// except that the rest of a line longer than `lineMax` is dropped instead of read as the next
// line, so that one overlong line cannot shift every block after it. A UTF-8 byte-order mark at
// the start of the file is skipped.
#include <string>
#include <vector>

#include "platform/core/TSharedString.h"

class TFileHandle;

// How the blocks of one kind of file are read.
struct SBlockFileRules {
    int blockLines = 6;  // lines per block
    int lineMax = 1023;  // characters kept of a line (what a 1024-byte buffer holds)
    // A block that starts on the file's last line: dropped when true, otherwise read with
    // empty lines for the rest, like any block cut short by the end of the file.
    bool dropLoneLastLine = true;
    const char* blockName = "block";  // what a block is, for log lines: "room", "task"
    // Logs nothing: for a second look at a file whose own reader says what is wrong with it.
    bool quiet = false;
};

class TBlockFileReader {
public:
    // Reads an open file (null reads as empty); `fileName` starts every log line.
    TBlockFileReader(TFileHandle* file, const TSharedString& fileName, const SBlockFileRules& rules);
    // Reads text already in memory, as the file holding it would be read.
    TBlockFileReader(const std::string& text, const TSharedString& fileName, const SBlockFileRules& rules);
    TBlockFileReader(const TBlockFileReader&) = delete;
    TBlockFileReader& operator=(const TBlockFileReader&) = delete;

    // Reads the next block; false once the file holds no further block. Long lines and blocks
    // cut short by the end of the file are logged here.
    bool NextBlock();

    // Line k (from 0) of the current block; empty for a line the file did not have.
    const TSharedString& Line(int k) const;
    const char* Text(int k) const { return Line(k).CStr(); }
    // Whether line k came from the file (a block cut short by the end lacks its last lines).
    bool HasLine(int k) const { return k >= 0 && k < mPresent; }
    // Whether every line of the block is empty.
    bool IsBlank() const;
    // The file's line number (from 1) of line k of the current block.
    int LineNumber(int k) const { return mFirstLine + k; }
    const TSharedString& FileName() const { return mFileName; }

    // Logs "<file>:<line number of line k>: <message>".
    void Log(int k, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));

private:
    bool AtEnd() const;
    bool ReadByte(char& c);
    void SkipByteOrderMark();
    // The next physical line; `cut` when characters were dropped. True while the file has
    // more data after it.
    bool ReadLine(TSharedString& line, bool& cut);

    TFileHandle* mFile = nullptr;
    std::string mText;  // the text in memory, when not reading a file
    size_t mTextPos = 0;
    std::string mPending;  // bytes read ahead at the start that were no byte-order mark
    bool mStarted = false;
    TSharedString mFileName;
    SBlockFileRules mRules;
    std::vector<TSharedString> mLines;
    int mPresent = 0;
    int mFirstLine = 1;
    int mNextLine = 1;
};

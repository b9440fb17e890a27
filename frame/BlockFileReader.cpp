/*
 * Cuts a file or a text in memory into blocks of a fixed number of lines. NextBlock fills the line
 * buffer through ReadLine, which takes single bytes from ReadByte, so both sources share one path.
 * Bytes read ahead while looking for the byte-order mark are served again before the source
 * itself. Line, HasLine and LineNumber describe the block of the latest NextBlock call, and the
 * next call overwrites it.
 */
#include "frame/BlockFileReader.h"

#include <cstdarg>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"

namespace {
const char kByteOrderMark[] = "\xEF\xBB\xBF";
// Line returns a reference, so an index out of range needs an empty string that outlives the call.
const TSharedString kNoLine;
}  // namespace

TBlockFileReader::TBlockFileReader(TFileHandle* file, const TSharedString& fileName, const SBlockFileRules& rules)
    : mFile(file), mFileName(fileName), mRules(rules) {
    // With zero lines per block NextBlock would report success without consuming anything, and a
    // loop over the blocks would not end.
    if (mRules.blockLines < 1) mRules.blockLines = 1;
    // A negative limit would turn into a huge size in ReadLine's resize.
    if (mRules.lineMax < 1) mRules.lineMax = 1;
}

TBlockFileReader::TBlockFileReader(const std::string& text, const TSharedString& fileName,
                                   const SBlockFileRules& rules)
    : mText(text), mFileName(fileName), mRules(rules) {
    if (mRules.blockLines < 1) mRules.blockLines = 1;
    if (mRules.lineMax < 1) mRules.lineMax = 1;
}

bool TBlockFileReader::AtEnd() const {
    // Bytes put back by SkipByteOrderMark still count as data even when the source is used up, as
    // in a file of one character.
    if (!mPending.empty()) return false;
    if (mFile) return mFile->AtEnd();
    return mTextPos >= mText.size();
}

bool TBlockFileReader::ReadByte(char& c) {
    if (!mPending.empty()) {
        c = mPending[0];
        mPending.erase(0, 1);
        return true;
    }
    if (mFile) return mFile->Read(&c, 1) == 1;
    if (mTextPos >= mText.size()) return false;
    c = mText[mTextPos++];
    return true;
}

void TBlockFileReader::SkipByteOrderMark() {
    // Editors on Windows like to start a file with one; it would become part of the first name.
    mStarted = true;
    std::string head;
    char c = 0;
    while (head.size() < 3 && ReadByte(c)) {
        head += c;
        // Stops at the first byte that departs from the mark, so an ordinary file has one byte put
        // back, and one starting EF BB 41 has three.
        if (head != std::string(kByteOrderMark, head.size())) break;
    }
    if (head != kByteOrderMark) mPending = head;
}

bool TBlockFileReader::ReadLine(TSharedString& line, bool& cut) {
    // The whole physical line is read: a full buffer cannot tell a line of exactly its size
    // from a longer one.
    std::string text;
    char c = 0;
    while (ReadByte(c)) {
        if (c == '\n') break;
        text += c;
    }
    // Dropped before measuring, so 1023 characters followed by "\r\n" still fit a limit of 1023.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    cut = static_cast<int>(text.size()) > mRules.lineMax;
    if (cut) text.resize(static_cast<size_t>(mRules.lineMax));
    line = TSharedString(std::move(text));
    // A final line break therefore starts no further line: "a\n" is one line, "a\n\nb" is three.
    return !AtEnd();
}

bool TBlockFileReader::NextBlock() {
    if (!mStarted) SkipByteOrderMark();
    // Clearing every line first is what leaves the missing lines of a short block empty, and the
    // whole block blank when the file has ended.
    mLines.assign(static_cast<size_t>(mRules.blockLines), TSharedString());
    mPresent = 0;
    mFirstLine = mNextLine;
    if (AtEnd()) return false;

    bool more = true;
    for (int k = 0; k < mRules.blockLines && more; ++k) {
        bool cut = false;
        more = ReadLine(mLines[static_cast<size_t>(k)], cut);
        ++mPresent;
        ++mNextLine;
        if (cut) Log(k, "line longer than %d characters, its rest is ignored", mRules.lineMax);
    }
    if (mPresent == mRules.blockLines) return true;

    if (mPresent == 1 && mRules.dropLoneLastLine) {
        if (!mLines[0].IsEmpty())
            Log(0, "%s block cut short by the end of the file after its first line, dropped", mRules.blockName);
        mLines[0] = TSharedString();
        mPresent = 0;
        return false;
    }
    // Trailing blank lines are not worth a log line, but the block is still returned, so callers
    // may meet a blank one.
    if (!IsBlank()) Log(0, "%s block cut short by the end of the file, its missing lines are empty", mRules.blockName);
    return true;
}

const TSharedString& TBlockFileReader::Line(int k) const {
    if (k < 0 || k >= static_cast<int>(mLines.size())) return kNoLine;
    return mLines[static_cast<size_t>(k)];
}

bool TBlockFileReader::IsBlank() const {
    for (const TSharedString& line : mLines)
        if (!line.IsEmpty()) return false;
    return true;
}

void TBlockFileReader::Log(int k, const char* fmt, ...) const {
    if (mRules.quiet) return;
    // Longer messages are cut to 511 characters by vsnprintf.
    char message[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    DebugPrintf("%s:%d: %s", mFileName.CStr(), LineNumber(k), message);
}

// The line and field readers of the game's text data files.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/TextHelpers.h"
#include "platform/files/FileHandle.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/TestSupport.h"

namespace {

// What one call gave: the text left in the buffer and the returned flag, which is false for the
// line that ends the file.
struct TLine {
    std::string text;
    bool more;
};

// Every (line, result) pair ReadTextLine gives for a file holding `bytes`.
std::vector<TLine> ReadAll(const std::string& bytes, int max) {
    testsupport::TempDir dir;
    dir.Write("f.txt", bytes);
    SetDataFolder(dir.Path());
    std::vector<TLine> lines;
    TFileHandle* file = OpenFileHandle("f.txt", 1);
    EXPECT_NE(file, nullptr);
    // Filled with 'x' and not zeros, so that a missing terminator cannot be hidden by memory that
    // was zero already.
    std::vector<char> buffer(static_cast<size_t>(max) + 8, 'x');
    // The limit turns a reader that never reports the end into a failed size check instead of a
    // hang.
    for (int guard = 0; guard < 100; ++guard) {
        const bool more = ReadTextLine(file, buffer.data(), max);
        lines.push_back({buffer.data(), more});
        if (!more) break;
    }
    CloseFileHandle(file);
    return lines;
}

// The size passed in counts the terminator, so 2000 characters read with 1024 come as 1023 and
// then 977. A break that ends the file adds no empty line after it, and an empty file still gives
// one empty line.
TEST(TextHelpers, ReadTextLine) {
    const std::string long2000(2000, 'a');
    const std::string long1023(1023, 'b');
    struct Case {
        const char* what;
        std::string bytes;
        int max;
        std::vector<TLine> expected;
    } cases[] = {
        {"CR LF", "abc\r\ndef", 1024, {{"abc", true}, {"def", false}}},
        {"final break", "abc\ndef\n", 1024, {{"abc", true}, {"def", false}}},
        {"long line cut", long2000, 1024, {{std::string(1023, 'a'), true}, {std::string(977, 'a'), false}}},
        // The line break right after a full buffer comes as an empty line of its own.
        {"exactly full", long1023 + "\nz", 1024, {{long1023, true}, {"", true}, {"z", false}}},
        {"empty file", "", 1024, {{"", false}}},
        {"lone CR", "\r", 1024, {{"", false}}},
        {"dialog size", long2000 + "\n", 2048, {{long2000, false}}},
    };
    for (const Case& c : cases) {
        const std::vector<TLine> got = ReadAll(c.bytes, c.max);
        // This must stop the test on a mismatch, since the loop below indexes the expected lines
        // by the number of lines got.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.what << " line " << i;
            EXPECT_EQ(got[i].more, c.expected[i].more) << c.what << " line " << i;
        }
    }
}

TEST(TextHelpers, ReadTextLineWithoutAFile) {
    // The buffer starts with text, so the empty string below shows that the call clears it even
    // when there is no file.
    char buffer[16] = "junk";
    EXPECT_FALSE(ReadTextLine(nullptr, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
}

// The readers' loop: use the line, then test the result, so the last line of a file without a
// final break is not lost.
TEST(TextHelpers, ReaderLoopUsesTheLastLine) {
    testsupport::TempDir dir;
    dir.Write("data.cfg", "one,1\ntwo,2\r\nthree,3");
    SetDataFolder(dir.Path());
    TFileHandle* file = OpenFileHandle("data.cfg", 1);
    ASSERT_NE(file, nullptr);
    std::vector<std::string> names;
    int sum = 0;
    char buffer[1024];
    bool more = true;
    while (more) {
        more = ReadTextLine(file, buffer, sizeof buffer);
        char* cursor = buffer;
        // The name is copied into a string because the next read reuses the buffer. The first
        // token moves the cursor on, so the second call gives the number; losing the last line
        // would leave the sum at 3.
        names.push_back(NextCommaToken(&cursor));
        sum += std::atoi(NextCommaToken(&cursor));
    }
    CloseFileHandle(file);
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(sum, 6);
}

TEST(TextHelpers, NextTokenRepeatsTheLastField) {
    // An array and not a literal, because the cursor is a plain char pointer.
    char text[] = "  12,34";
    char* cursor = text;
    EXPECT_STREQ(NextToken(&cursor, ','), "12");
    EXPECT_STREQ(NextToken(&cursor, ','), "34");
    // The end of the text cannot be told from the token: a caller has to know how many fields to
    // ask for.
    EXPECT_STREQ(NextToken(&cursor, ','), "34");

    char spaced[] = "a;  b ; c";
    cursor = spaced;
    EXPECT_STREQ(NextToken(&cursor, ';'), "a");
    EXPECT_STREQ(NextToken(&cursor, ';'), "b ");  // only leading spaces go
    EXPECT_STREQ(NextCommaToken(&cursor), "c");   // no comma: the rest

    char empty[] = "";
    cursor = empty;
    EXPECT_STREQ(NextCommaToken(&cursor), "");
}

// Since empty pieces go, an index is not a field number: in "a,,b" the "b" is piece 1. Unlike
// NextToken, the split keeps leading spaces.
TEST(TextHelpers, SplitStringDropsEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", {"a", "b"}}, {",a,", {"a"}}, {"", {}}, {",", {}}, {",,,", {}},
        {"one", {"one"}}, {"x,y,z", {"x", "y", "z"}}, {" a , b", {" a ", " b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const TSharedString& s : SplitString(c.text, ',')) got.push_back(s.Str());
        EXPECT_EQ(got, c.pieces) << '"' << c.text << '"';
    }
}

}  // namespace

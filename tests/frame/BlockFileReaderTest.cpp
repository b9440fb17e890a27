// The one reader of the block files: blocks of a fixed number of lines, the long-line cut,
// the end of the file, the byte-order mark and "file:line" log lines, read the same from a
// file and from text in memory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/BlockFileReader.h"
#include "platform/files/FileHandle.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// What a reader gave: each block's lines as "line|line|..." (a line the file lacked as "~"),
// and the log lines.
struct SRead {
    std::vector<std::string> blocks;
    std::vector<std::string> log;
};

// The caller gives the block size, so missing lines show up too. The "~" keeps a missing line
// apart from an empty one: a block of two blank lines cut short reads "||~".
std::string Describe(const TBlockFileReader& reader, int lines) {
    std::string text;
    for (int k = 0; k < lines; ++k) {
        if (k) text += "|";
        text += reader.HasLine(k) ? reader.Line(k).Str() : "~";
    }
    return text;
}

SRead ReadAll(TBlockFileReader& reader, int lines) {
    SRead read;
    testsupport::LogCapture log;
    // The guard stops after 100 blocks, so a reader that never reports the end gives a failed
    // comparison and not a test that hangs.
    for (int guard = 0; guard < 100 && reader.NextBlock(); ++guard) read.blocks.push_back(Describe(reader, lines));
    read.log = log.Lines();
    return read;
}

// Reads `bytes` from a file "levels/x/f.cfg", and checks that the same text in memory reads the same.
SRead ReadBytes(const std::string& bytes, const SBlockFileRules& rules) {
    // Reads the text twice, by way of a file and then from memory, and compares blocks and log
    // lines. As both must agree, the caller has to check just the one result returned.
    testsupport::TempDir dir;
    dir.Write("levels/x/f.cfg", bytes);
    SetDataFolder(dir.Path());
    TFileHandle* file = OpenFileHandle("levels/x/f.cfg", 1);
    EXPECT_NE(file, nullptr);
    TBlockFileReader fromFile(file, "levels/x/f.cfg", rules);
    const SRead read = ReadAll(fromFile, rules.blockLines);
    // The test opened the handle and closes it itself, after the last read.
    CloseFileHandle(file);
    // The data folder is a global setting, and the temporary one goes away with this function. The
    // reader below works on the text; the path it gets is there for its log lines.
    SetDataFolder("data");

    TBlockFileReader fromText(bytes, "levels/x/f.cfg", rules);
    const SRead again = ReadAll(fromText, rules.blockLines);
    EXPECT_EQ(read.blocks, again.blocks) << "text in memory reads as the file does";
    EXPECT_EQ(read.log, again.log);
    return read;
}

// Counts lines that hold the text, not how often it occurs: two hits in one line count once.
int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

// The fields are, in order, the lines per block, the longest line kept, whether a last block of a
// single line is dropped, and the word the log uses for a block.
const SBlockFileRules kThreeDrop = {3, 1023, true, "task"};
const SBlockFileRules kThreeKeep = {3, 1023, false, "room"};

struct SCase {
    const char* what;
    std::string bytes;
    SBlockFileRules rules;
    std::vector<std::string> blocks;
    const char* logged;  // the one log line holds this, or "" for no log line
};

// The test framework finds this by the argument's type and prints the case's title in place of the
// raw bytes of the struct.
void PrintTo(const SCase& c, std::ostream* os) { *os << c.what; }

class BlockFileReading : public ::testing::TestWithParam<SCase> {};

TEST_P(BlockFileReading, GivesTheBlocksAndOneLogLineAtMost) {
    const SCase& c = GetParam();
    const SRead read = ReadBytes(c.bytes, c.rules);
    EXPECT_EQ(read.blocks, c.blocks) << c.what;
    // An empty text asks for a silent log, so an unexpected line fails the case just as a missing
    // one does.
    if (*c.logged) {
        ASSERT_EQ(read.log.size(), 1u) << c.what;
        EXPECT_NE(read.log[0].find(c.logged), std::string::npos) << c.what << ": " << read.log[0];
    } else {
        EXPECT_EQ(read.log.size(), 0u) << c.what << ": " << (read.log.empty() ? "" : read.log[0]);
    }
}

// Longer than the limit of 1023. With the "a" in front the line has 2001 characters, of which "a"
// and 1022 x are kept; the rest must not spill over into the next line, so "b" still comes second.
const std::string kLong(2000, 'x');

// The rows for short blocks go together: after a|b|c, a block of d and e is completed and logged,
// d alone is dropped or kept by the rule, and blank remains are not logged. The line number logged
// is that of the block's first line, 4 in these files.
INSTANTIATE_TEST_SUITE_P(
    Files, BlockFileReading,
    ::testing::Values(
        SCase{"two whole blocks", "a\nb\nc\nd\ne\nf\n", kThreeDrop, {"a|b|c", "d|e|f"}, ""},
        SCase{"no line break at the end", "a\nb\nc", kThreeDrop, {"a|b|c"}, ""},
        SCase{"carriage returns dropped", "a\r\n\r\nc\r\n", kThreeDrop, {"a||c"}, ""},
        SCase{"empty file", "", kThreeDrop, {}, ""},
        SCase{"byte-order mark skipped", std::string(kBom) + "a\nb\nc\n", kThreeDrop, {"a|b|c"}, ""},
        SCase{"byte-order mark only at the start", std::string("a\n") + kBom + "b\nc\n", kThreeDrop,
              {"a|" + std::string(kBom) + "b|c"}, ""},
        SCase{"part of a byte-order mark is text", "\xEF\xBB\nb\nc\n", kThreeDrop, {"\xEF\xBB|b|c"}, ""},
        SCase{"long line cut, its rest dropped", "a" + kLong + "\nb\nc\nd\ne\nf\n", kThreeDrop,
              {"a" + std::string(1022, 'x') + "|b|c", "d|e|f"}, "levels/x/f.cfg:1: line longer than 1023"},
        SCase{"short last block completed", "a\nb\nc\nd\ne\n", kThreeDrop, {"a|b|c", "d|e|~"},
              "levels/x/f.cfg:4: task block cut short by the end of the file"},
        SCase{"lone last line dropped", "a\nb\nc\nd\n", kThreeDrop, {"a|b|c"},
              "levels/x/f.cfg:4: task block cut short by the end of the file after its first line, dropped"},
        SCase{"empty lone last line dropped silently", "a\nb\nc\n\n", kThreeDrop, {"a|b|c"}, ""},
        SCase{"lone last line kept", "a\nb\nc\nd\n", kThreeKeep, {"a|b|c", "d|~|~"},
              "levels/x/f.cfg:4: room block cut short by the end of the file, its missing lines are empty"},
        SCase{"blank short block not logged", "a\nb\nc\n\n\n", kThreeDrop, {"a|b|c", "||~"}, ""},
        SCase{"longer lines for dialogs", std::string(2047, 'y') + "z\n", SBlockFileRules{1, 2047, true, "line"},
              {std::string(2047, 'y')}, "line longer than 2047"}),
    testsupport::NamedBy<&SCase::what>());

TEST(BlockFileReader, LogLinesNameTheFileAndTheLineOfTheBlock) {
    TBlockFileReader reader(std::string("a\nb\nc\nd\ne\nf\n"), "levels/l/logic.cfg", kThreeDrop);
    ASSERT_TRUE(reader.NextBlock());
    ASSERT_TRUE(reader.NextBlock());
    EXPECT_EQ(reader.LineNumber(0), 4);
    EXPECT_EQ(reader.Line(1), "e");
    EXPECT_TRUE(reader.Line(7).IsEmpty()) << "past the block";
    testsupport::LogCapture log;
    reader.Log(2, "task '%s' odd", "d");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(CountContaining(log.Lines(), "levels/l/logic.cfg:6: task 'd' odd"), 1);
    EXPECT_FALSE(reader.NextBlock());
    // Asked a second time because a caller may ask again after the end; the reader must neither
    // start over nor give the last block twice.
    EXPECT_FALSE(reader.NextBlock()) << "the end stays the end";
}

TEST(BlockFileReader, NoFileReadsAsEmpty) {
    // The cast names the file constructor and not the one that takes text. A file that could not
    // be opened then needs no special case: there are no blocks, and the reader counts as blank.
    TBlockFileReader reader(static_cast<TFileHandle*>(nullptr), "levels/l/level.cfg", kThreeKeep);
    EXPECT_FALSE(reader.NextBlock());
    EXPECT_TRUE(reader.IsBlank());
}

}  // namespace

/*
 * Checks reading, writing, replacing and deleting files by virtual path. A handle opened with mode
 * 2 writes to the user folder, and its bytes take the target's place only when it is closed; modes
 * 0 and 1 read. ReplaceUserFile does the whole write in one call, and ReadFileLine cuts what a
 * reading handle gives into lines. The tests look at the disk directly, both for the contents and
 * for temporary files left behind.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/FileHandle.h"
#include "tests/platform/files/FilesFixture.h"

using testsupport::LogCapture;

namespace {

// Reads with the standard streams, so a check does not lean on the handles being tested. Binary
// mode keeps each byte as it is; a missing file gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts files and folders alike, but does not look inside subfolders. A leftover temporary file
// shows up as one entry too many.
int CountEntries(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) (void)e, ++n;
    return n;
}

}  // namespace

TEST_F(FilesTest, WrittenUserFileReadsBack) {
    TFileHandle* out = OpenFileHandle("user:saves/profiles.dat", 2);
    ASSERT_NE(out, nullptr);
    // Ten characters without the closing NUL; with the three bytes of the tail the file holds 13.
    EXPECT_EQ(out->Write("09.000.019", 10), 10);
    // A zero must not end the data, and 255 must not be taken for the end of the file.
    const unsigned char tail[] = {3, 0, 255};
    EXPECT_EQ(out->Write(tail, 3), 3);
    // A handle open for writing has nothing to read and counts as being at its end.
    char dummy;
    EXPECT_EQ(out->Read(&dummy, 1), 0);
    EXPECT_TRUE(out->AtEnd());
    CloseFileHandle(out);

    // The folder was written as "saves"; reading finds it ignoring case.
    TFileHandle* in = OpenFileHandle("user:Saves/profiles.dat", 0);
    ASSERT_NE(in, nullptr);
    char buf[16] = {};
    EXPECT_FALSE(in->AtEnd());
    EXPECT_EQ(in->Read(buf, 10), 10);
    EXPECT_EQ(std::string(buf, 10), "09.000.019");
    EXPECT_FALSE(in->AtEnd());
    // Ten of the 13 bytes are already read, so a request for 16 gives 3 and not a failure.
    EXPECT_EQ(in->Read(buf, 16), 3);  // only what is left
    EXPECT_EQ(static_cast<unsigned char>(buf[2]), 255);
    EXPECT_TRUE(in->AtEnd());
    EXPECT_EQ(in->Read(buf, 16), 0);
    // A reading handle takes no bytes.
    EXPECT_EQ(in->Write("x", 1), 0);
    CloseFileHandle(in);
    EXPECT_EQ(CountEntries(user.Path() + "/saves"), 1);  // no temporary file left behind
}

TEST_F(FilesTest, AnUnfinishedWriteLeavesTheOldFileIntact) {
    std::string target = user.Write("settings.cfg", "old settings");
    TFileHandle* out = OpenFileHandle("user:settings.cfg", 2);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Write("new", 3), 3);
    // The new bytes are not yet visible under the target's name, neither on disk nor to a second
    // handle, which still reads the 12 bytes of the old text.
    EXPECT_EQ(Slurp(target), "old settings");
    TFileHandle* reader = OpenFileHandle("user:settings.cfg", 1);
    ASSERT_NE(reader, nullptr);
    char buf[32];
    EXPECT_EQ(reader->Read(buf, sizeof(buf)), 12);
    CloseFileHandle(reader);

    // Closing is the step that swaps the new contents in.
    CloseFileHandle(out);
    EXPECT_EQ(Slurp(target), "new");
    EXPECT_EQ(CountEntries(user.Path()), 1);
}

TEST_F(FilesTest, OpenFailuresGiveNullAndOneLogLine) {
    data.Write("scripts/a.lua", "data");
    struct Case { const char* path; int mode; };
    const Case cases[] = {
        {"scripts/a.lua", 2},     // the data folder is read-only
        {"scripts/new.lua", 2},
        {"user:none.dat", 0},
        {"scripts/none.lua", 1},
        {"user:../escape", 2},
        {"scripts", 1},           // a folder
        {"scripts/a.lua", 3},
        {"scripts/a.lua", -1},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that one case's line is not counted for the next.
        LogCapture log;
        EXPECT_EQ(OpenFileHandle(c.path, c.mode), nullptr) << c.path << " mode " << c.mode;
        EXPECT_EQ(log.Lines().size(), 1u) << c.path << " mode " << c.mode;
    }
    EXPECT_EQ(OpenFileHandle(static_cast<const char*>(nullptr), 0), nullptr);
    // A refused write must neither empty the existing file nor create the new one.
    EXPECT_EQ(Slurp(data.Path() + "/scripts/a.lua"), "data");
    EXPECT_FALSE(std::filesystem::exists(data.Path() + "/scripts/new.lua"));
    // Closing a null handle is allowed, so a caller may close whatever the open gave it.
    CloseFileHandle(nullptr);
}

TEST_F(FilesTest, DeleteUserFileWithOrWithoutPrefix) {
    std::string a = user.Write("profiles.dat", "p");
    std::string b = user.Write("Settings.cfg", "s");
    // Same name in the data folder: a delete without a prefix means the user folder and must leave
    // this copy alone.
    data.Write("profiles.dat", "data copy");
    EXPECT_TRUE(DeleteUserFile("profiles.dat"));
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_TRUE(std::filesystem::exists(data.Path() + "/profiles.dat"));
    EXPECT_TRUE(DeleteUserFile("user:settings.cfg"));  // found ignoring case
    EXPECT_FALSE(std::filesystem::exists(b));

    LogCapture log;
    EXPECT_FALSE(DeleteUserFile("user:profiles.dat"));  // already gone: quietly false
    EXPECT_TRUE(log.Lines().empty());
    // Unlike a file that is merely missing, a path that climbs out of the folder is logged.
    EXPECT_FALSE(DeleteUserFile("../profiles.dat"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(DeleteUserFile(nullptr));
}

TEST(FileHandle, NoFileReadsNothingAndIsAtEnd) {
    TFileHandle none;
    char c = 'x';
    EXPECT_TRUE(none.AtEnd());
    EXPECT_EQ(none.Read(&c, 1), 0);
    EXPECT_EQ(none.Write(&c, 1), 0);
    // Starts with junk to show that a failed read still leaves an empty string in the buffer.
    char buf[8] = "junk";
    EXPECT_FALSE(ReadFileLine(&none, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(ReadFileLine(nullptr, buf, sizeof(buf)));
}

// Line ends stay in the buffer, "\r\n" included. A blank line is therefore "\n" with true, and
// cannot be confused with the end of the file, which gives an empty buffer and false.
TEST_F(FilesTest, ReadFileLineKeepsNewlinesAndReadsALastLineWithoutOne) {
    data.Write("credits.txt", "abc\r\n\ndef");
    TFileHandle* in = OpenFileHandle("credits.txt", 1);
    ASSERT_NE(in, nullptr);
    char buf[1024];
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "abc\r\n");
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "\n");
    EXPECT_FALSE(in->AtEnd());
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "def");
    EXPECT_TRUE(in->AtEnd());
    EXPECT_FALSE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "");
    CloseFileHandle(in);
}

// A buffer of 1024 holds 1023 characters and the closing NUL. The first read takes 1023 of the
// 2000, the second the other 977 with the newline, so no character is lost at the cut.
TEST_F(FilesTest, ReadFileLineCutsALongLineAndReturnsTheRestNext) {
    data.Write("long.txt", std::string(2000, 'x') + "\nend");
    TFileHandle* in = OpenFileHandle("long.txt", 1);
    ASSERT_NE(in, nullptr);
    char buf[1024];
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_EQ(std::string(buf), std::string(1023, 'x'));
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_EQ(std::string(buf), std::string(977, 'x') + "\n");
    ASSERT_TRUE(ReadFileLine(in, buf, sizeof(buf)));
    EXPECT_STREQ(buf, "end");
    EXPECT_FALSE(ReadFileLine(in, buf, sizeof(buf)));
    CloseFileHandle(in);
}

TEST_F(FilesTest, ReplaceUserFileWritesTheWholeFileAtOnce) {
    // The length is given because a plain literal would end at the NUL: ten characters, the NUL
    // and one more byte.
    const std::string bytes("09.000.019\0\x01", 12);
    ASSERT_TRUE(ReplaceUserFile("user:profiles.dat", bytes));
    EXPECT_EQ(Slurp(user.Path() + "/profiles.dat"), bytes);
    // Empty contents are a valid file. Slurp gives the same answer for a missing file, so the
    // entry count shows that it is still there.
    ASSERT_TRUE(ReplaceUserFile("user:profiles.dat", ""));
    EXPECT_EQ(Slurp(user.Path() + "/profiles.dat"), "");
    EXPECT_EQ(CountEntries(user.Path()), 1);
}

// The rename is the moment the new file takes the old one's place; when it fails, as in a save
// cut short, the old file is still all there and no temporary file is left.
TEST_F(FilesTest, AFailedReplaceKeepsTheOldFileWithOneLogLine) {
    const std::string target = user.Write("profiles.dat", "old profiles");
    // This switch outlasts the test, so it must be turned off again. The check in between is an
    // EXPECT, which carries on after a failure and so reaches the line that resets it.
    SetRenameFailsForTests(true);
    testsupport::LogCapture log;
    EXPECT_FALSE(ReplaceUserFile("user:profiles.dat", "new profiles"));
    SetRenameFailsForTests(false);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Slurp(target), "old profiles");
    EXPECT_EQ(CountEntries(user.Path()), 1);
}

TEST_F(FilesTest, ReplaceUserFileRefusesWhatIsNotAUserFileOrHasNoFolder) {
    // A user folder that cannot be made: its parent is a file.
    const std::string blocker = user.Write("blocker", "a file");
    struct Case { const char* name; std::string folder; const char* path; };
    const Case cases[] = {
        {"data file", user.Path(), "scripts/main.lua"},
        {"unsafe path", user.Path(), "user:../escape"},
        {"no user folder", blocker + "/user", "user:settings.cfg"},
    };
    for (const Case& c : cases) {
        // Only the last case moves the user folder, to a place under a file where no folder can be
        // made. TearDown clears the setting afterwards.
        SetUserFolder(c.folder);
        testsupport::LogCapture log;
        EXPECT_FALSE(ReplaceUserFile(c.path, "bytes")) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    }
    EXPECT_EQ(Slurp(blocker), "a file");
    EXPECT_FALSE(std::filesystem::exists(data.Path() + "/scripts/main.lua"));
}

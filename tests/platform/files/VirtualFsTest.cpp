/*
 * Checks how virtual paths become real ones. A plain path lies under the data folder and a "user:"
 * path under the user folder; ResolvePath refuses an unsafe form with a log line, takes the name
 * as written if it exists, and otherwise searches ignoring case. ReadWholeFile finds files in the
 * same way and adds the reading. Both roots are shared settings that the fixture sets and clears
 * around each test; the last test works out the default user folder.
 */
#include <cstdlib>

#include "platform/core/Config.h"
#include "platform/files/VirtualFs.h"
#include "tests/platform/files/FilesFixture.h"

using testsupport::LogCapture;

TEST_F(FilesTest, UnsafePathsAreRefusedWithOneLogLine) {
    // This file exists, so "./x" can only be refused for its form and not because nothing is
    // there.
    data.Write("x", "inside");
    const char* refused[] = {"../x", "/etc/passwd", "a/../../b", "user:../x", "a\\..\\b", "a\\b", "",
                             "user:", "user:/etc/passwd", "a//b", "a/", "./x", "a/./b", "..", "user:a/../../b"};
    for (const char* path : refused) {
        // Reading and writing must refuse the same paths.
        for (bool forWrite : {false, true}) {
            LogCapture log;
            // A refusal leaves the output alone, while ReadWholeFile empties its output when it
            // fails.
            std::string real = "unchanged";
            EXPECT_FALSE(ResolvePath(path, forWrite, real)) << path;
            EXPECT_EQ(real, "unchanged") << path;
            EXPECT_EQ(log.Lines().size(), 1u) << path;
        }
    }
    // A name with a NUL inside would be cut short by the system.
    std::string real;
    // The length of 7 keeps the NUL and what follows it. Cut at the NUL the name would be "x",
    // which exists, so the call would succeed for a path nobody asked for.
    EXPECT_FALSE(ResolvePath(TSharedString(std::string("x\0/../y", 7)), false, real));
}

TEST_F(FilesTest, NormalPathsResolveUnderTheirRoot) {
    data.Write("scripts/mainloop.lua", "--");
    user.Write("settings.cfg", "s");
    struct Case { const char* path; bool forWrite; std::string real; };
    // Rows with true name files that do not exist, some in folders that do not exist either: for
    // writing, the answer is where the file would go. Such a path in the data folder resolves too;
    // it is OpenFileHandle that refuses to write there.
    const Case cases[] = {
        {"scripts/mainloop.lua", false, data.Path() + "/scripts/mainloop.lua"},
        {"scripts", false, data.Path() + "/scripts"},
        {"user:settings.cfg", false, user.Path() + "/settings.cfg"},
        {"user:profiles.dat", true, user.Path() + "/profiles.dat"},
        {"user:saves/slot1.dat", true, user.Path() + "/saves/slot1.dat"},
        {"levels/new/level.cfg", true, data.Path() + "/levels/new/level.cfg"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        std::string real;
        EXPECT_TRUE(ResolvePath(c.path, c.forWrite, real)) << c.path;
        EXPECT_EQ(real, c.real) << c.path;
    }
    // Missing files are an ordinary answer for probing callers: no log line.
    std::string real;
    // The capture still covers these two calls, so the check after them proves that they are
    // quiet.
    EXPECT_FALSE(ResolvePath("scripts/none.lua", false, real));
    EXPECT_FALSE(ResolvePath("user:none.dat", false, real));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilesTest, NamesMissingAsWrittenAreFoundIgnoringCase) {
    data.Write("scripts/ok1.lua", "lower");
    data.Write("assets/interface/x.png", "png");
    // Two names that differ only in case can stand side by side only on a file system that tells
    // them apart.
    data.Write("both/File.txt", "upper");
    data.Write("both/file.txt", "lower");
    struct Case { const char* path; std::string real; };
    const Case cases[] = {
        {"scripts/ok1.lua", data.Path() + "/scripts/ok1.lua"},
        {"scripts/ok1.Lua", data.Path() + "/scripts/ok1.lua"},
        {"Scripts/OK1.lua", data.Path() + "/scripts/ok1.lua"},
        {"assets/Interface/x.png", data.Path() + "/assets/interface/x.png"},
        {"ASSETS/INTERFACE/X.PNG", data.Path() + "/assets/interface/x.png"},
        // The name as written wins when it exists.
        {"both/File.txt", data.Path() + "/both/File.txt"},
        {"both/file.txt", data.Path() + "/both/file.txt"},
    };
    for (const auto& c : cases) {
        std::string real;
        EXPECT_TRUE(ResolvePath(c.path, false, real)) << c.path;
        EXPECT_EQ(real, c.real) << c.path;
    }
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile("Scripts/OK1.Lua", bytes));
    EXPECT_EQ(bytes, "lower");
    // A file in place of a folder is not a folder.
    std::string real;
    EXPECT_FALSE(ResolvePath("scripts/ok1.lua/x", false, real));
}

// Folders take the spelling found on disk, so a write to "Saves" does not start a second folder
// beside "saves". The last part keeps the caller's spelling even when "old.dat" is already there.
TEST_F(FilesTest, WritesMatchFoldersIgnoringCaseAndKeepTheNameAsWritten) {
    user.Write("saves/old.dat", "old");
    std::string real;
    ASSERT_TRUE(ResolvePath("user:Saves/New.DAT", true, real));
    EXPECT_EQ(real, user.Path() + "/saves/New.DAT");
    ASSERT_TRUE(ResolvePath("user:SAVES/OLD.dat", true, real));
    EXPECT_EQ(real, user.Path() + "/saves/OLD.dat");
}

TEST_F(FilesTest, ReadWholeFileGivesExactBytesAndLogsAMissingFile) {
    // Six bytes with a NUL, a carriage return and 255: reading must neither stop early nor change
    // line ends.
    std::string binary("a\0b\r\n\xff", 6);
    data.Write("bin/blob", binary);
    // Old contents must be replaced, not added to.
    std::string bytes = "stale";
    ASSERT_TRUE(ReadWholeFile("bin/blob", bytes));
    EXPECT_EQ(bytes, binary);

    LogCapture log;
    EXPECT_FALSE(ReadWholeFile("bin/none", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(log.Count("bin/none"), 1);
    EXPECT_FALSE(ReadWholeFile("bin", bytes));  // a folder
    log.Clear();
    // The false turns off the log line for callers to whom a missing file is no error.
    EXPECT_FALSE(ReadWholeFile("bin/none", bytes, false));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(UserFolder, DefaultsToThePrefPathOfTheSettingsComputedOnFirstUse) {
    testsupport::TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may make the pointer from getenv invalid. The pointer is used
    // later only to tell whether the variable was set at all.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // Drops the folder set before, so that it is worked out anew. The settings must be in place
    // before GetUserFolder is called, since that is when they are read.
    SetUserFolder("");
    ClearConfig();
    SetConfig("publisher", "Pub");
    SetConfig("gamename", "Velmora. Brasswick");
    EXPECT_EQ(GetUserFolder(), home.Path() + "/Pub/Velmora. Brasswick");
    SetUserFolder(home.Path() + "/elsewhere/");
    // The slash at the end is dropped, so a path can be joined with one slash.
    EXPECT_EQ(GetUserFolder(), home.Path() + "/elsewhere");
    SetUserFolder("");
    ClearConfig();
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

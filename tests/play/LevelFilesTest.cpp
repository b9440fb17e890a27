// The level's file paths and the level names that may become one.
#include <string>

#include <gtest/gtest.h>

#include "play/LevelFiles.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(LevelFiles, SafeLevelNames) {
    EXPECT_TRUE(IsSafeLevelName("level2"));
    // The longest accepted name has 31 characters; one more is refused.
    EXPECT_TRUE(IsSafeLevelName(std::string(31, 'a')));
    EXPECT_FALSE(IsSafeLevelName(std::string(32, 'a')));
    EXPECT_FALSE(IsSafeLevelName(""));
    EXPECT_FALSE(IsSafeLevelName("a/b"));
    EXPECT_FALSE(IsSafeLevelName(".."));
    EXPECT_FALSE(IsSafeLevelName("a..b"));
    EXPECT_FALSE(IsSafeLevelName("a\\b"));
    // The explicit length keeps the zero byte inside the name, so three bytes are checked; a plain
    // C string would end after "a".
    EXPECT_FALSE(IsSafeLevelName(TSharedString("a\0b", 3)));
}

TEST(LevelFiles, PathUnderTheLevelsFolderOrOneLogLineNamingTheFile) {
    testsupport::LogCapture log;
    TSharedString path;
    EXPECT_TRUE(LevelFilePath("level2", "logic.cfg", path));
    EXPECT_EQ(path, "levels/level2/logic.cfg");
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_FALSE(LevelFilePath("../secret", "objects.cfg", path));
    // The accepted path above left the log empty, so this one line comes from the refusal.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("levels/../secret/objects.cfg: level name refused"), 1);
}

}  // namespace

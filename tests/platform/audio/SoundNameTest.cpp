/*
 * Checks the steps from a sound name to a playing length: splitting a group suffix off the name,
 * listing the file names to try, and reading the length from a file's bytes. The first two work on
 * strings alone. The last makes real files with the Sox helper and reads them back through the
 * data folder.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundLength.h"
#include "platform/audio/SoundName.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/support/TestSupport.h"

// The 5 passed to ParseSoundName is the group a name gets when it has no suffix or an unusable
// one. The number must fill the whole suffix, so "12x" and " 12" are refused, and 99999999999 does
// not fit an int.
TEST(SoundName, GroupSuffixSetsTheGroupAndLeavesTheFile) {
    struct Case { const char* name; const char* file; int group; bool logs; };
    const Case cases[] = {
        {"audio/sfx/a.ogg", "audio/sfx/a.ogg", 5, false},
        {"audio/sfx/a.ogg?group=1000", "audio/sfx/a.ogg", 1000, false},
        {"a?group=-3", "a", -3, false},
        {"a.ogg?group=0", "a.ogg", 0, false},
        {"a.ogg?group=", "a.ogg", 5, true},
        {"a.ogg?group=12x", "a.ogg", 5, true},
        {"a.ogg?group= 12", "a.ogg", 5, true},
        {"a.ogg?group=99999999999", "a.ogg", 5, true},
        {"a.ogg?volume=3", "a.ogg", 5, true},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        TSoundName parsed = ParseSoundName(c.name, 5);
        EXPECT_EQ(parsed.file, c.file) << c.name;
        EXPECT_EQ(parsed.group, c.group) << c.name;
        EXPECT_EQ(log.Lines().empty(), !c.logs) << c.name;
    }
}

TEST(SoundName, NameWithoutExtensionTriesOggFirst) {
    EXPECT_EQ(SoundFileCandidates("audio/x"), (std::vector<std::string>{"audio/x.ogg", "audio/x"}));
    // The dot belongs to the folder, so "x" still counts as having no extension.
    EXPECT_EQ(SoundFileCandidates("audio.v2/x"), (std::vector<std::string>{"audio.v2/x.ogg", "audio.v2/x"}));
    EXPECT_EQ(SoundFileCandidates("audio/x.wav"), (std::vector<std::string>{"audio/x.wav"}));
}

TEST(SoundLength, ReadsOggAndWavHeadersAndRefusesJunk) {
    testsupport::TempDir dir;
    const std::string d = dir.Path();
    ASSERT_TRUE(audiotest::Sox("-n -r 22050 -c 1 " + d + "/a.ogg synth 0.25 sine 440"));
    ASSERT_TRUE(audiotest::Sox("-n -r 48000 -c 2 " + d + "/b.ogg synth 1.5 sine 440"));
    ASSERT_TRUE(audiotest::Sox("-n -r 8000 -c 1 -b 16 " + d + "/c.wav synth 0.3 sine 440"));
    SetDataFolder(d);
    struct Case { const char* file; float seconds; };
    for (const Case& c : {Case{"a.ogg", 0.25f}, Case{"b.ogg", 1.5f}, Case{"c.wav", 0.3f}}) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(c.file, bytes));
        // No real length is -1, so a probe that answers true without setting the value fails the
        // comparison.
        float seconds = -1;
        ASSERT_TRUE(ProbeSoundLength(bytes, seconds)) << c.file;
        EXPECT_NEAR(seconds, c.seconds, 0.001) << c.file;
        // A file cut in its header is not a sound.
        EXPECT_FALSE(ProbeSoundLength(bytes.substr(0, 20), seconds)) << c.file;
    }
    float seconds = -1;
    EXPECT_FALSE(ProbeSoundLength("", seconds));
    EXPECT_FALSE(ProbeSoundLength("OggS but nothing else", seconds));
    // The length is given because the text holds NUL bytes: six fields of 4 bytes make 24. The
    // data chunk comes with no format chunk before it, so nothing says how many bytes make a
    // second.
    EXPECT_FALSE(ProbeSoundLength(std::string("RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd", 24), seconds));
}

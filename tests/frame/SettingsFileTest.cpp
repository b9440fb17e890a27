// The bytes of "user:settings.cfg" both ways.
#include <string>

#include <gtest/gtest.h>

#include "frame/SettingsFile.h"
#include "tests/frame/UserFilesFixture.h"

namespace {

// Ann, windowed, 123456 ms, volumes 40 and 60, muted.
const std::string kAnnSettings = Bytes({3, 'A', 'n', 'n', 0, 6, '1', '2', '3', '4', '5', '6', 0x28, 0x3C, 1});

// These are the values that kAnnSettings holds as bytes. The first test writes them and expects
// exactly those bytes, so the two must be changed together.
SSettingsFields AnnFields() {
    SSettingsFields f;
    f.profileName = "Ann";
    f.fullScreen = false;
    f.playTime = 123456;
    f.sfxVolume = 40;
    f.musicVolume = 60;
    f.mute = true;
    return f;
}

}  // namespace

TEST(SettingsFile, WritesAndReadsTheFieldsByteForByte) {
    EXPECT_EQ(WriteSettingsFile(AnnFields()), kAnnSettings);

    SSettingsFields read;
    const SSettingsReading reading = ReadSettingsFile(kAnnSettings, read);
    EXPECT_EQ(reading.fieldsRead, SSettingsReading::kFieldCount);
    EXPECT_EQ(reading.extraBytes, 0u);
    EXPECT_EQ(read.profileName, "Ann");
    EXPECT_FALSE(read.fullScreen);
    EXPECT_EQ(read.playTime, 123456u);
    EXPECT_EQ(read.sfxVolume, 40);
    EXPECT_EQ(read.musicVolume, 60);
    EXPECT_TRUE(read.mute);

    SSettingsFields none;
    // Zero still takes one digit, so the play time becomes the length 1 and the character '0'. The
    // other bytes are the defaults: no name, full screen on, both volumes 75, mute off.
    none.playTime = 0;
    EXPECT_EQ(WriteSettingsFile(none), Bytes({0, 1, 1, '0', 75, 75, 0})) << "an empty name is a zero length";
    // A total past 2^31 ms is written as the signed number it always was, and reads back.
    SSettingsFields big;
    // As a signed 32-bit number 3000000000 is -1294967296, so the reader has to accept a minus
    // sign and turn the value back into the unsigned total.
    big.playTime = 3000000000u;
    ASSERT_TRUE(ReadSettingsFile(WriteSettingsFile(big), read).fieldsRead == SSettingsReading::kFieldCount);
    EXPECT_EQ(read.playTime, 3000000000u);
}

TEST(SettingsFile, FlagBytesReadAsTheyAlwaysHave) {
    struct Case { int fullScreenByte, muteByte; bool fullScreen, mute; };
    // The two flags follow different rules: any byte but 0 turns full screen on, while mute is on
    // for exactly 1. A byte of 2 or 255 tells them apart.
    const Case cases[] = {{0, 0, false, false}, {1, 1, true, true}, {2, 2, true, false}, {255, 255, true, false}};
    for (const Case& c : cases) {
        SSettingsFields read;
        // The third byte is a play time length of 0, so no digits follow and the volumes come
        // straight after it.
        ReadSettingsFile(Bytes({0, c.fullScreenByte, 0, 75, 75, c.muteByte}), read);
        EXPECT_EQ(read.fullScreen, c.fullScreen) << c.fullScreenByte;
        EXPECT_EQ(read.mute, c.mute) << c.muteByte;
    }
}

// Cut anywhere, the file gives the fields that are all there; the rest keep their values.
TEST(SettingsFile, ACutShortFileKeepsTheFieldsItDoesNotHold) {
    // The index is the file size. The name is complete at 4 bytes and the full screen flag at 5.
    // The play time takes a length and six digits, so it counts only from 12; each volume then
    // adds one byte.
    const int fieldsAt[] = {0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 3, 4, 5};  // fields read at each size
    for (size_t size = 0; size < kAnnSettings.size(); ++size) {
        SSettingsFields read;  // the defaults
        const SSettingsReading reading = ReadSettingsFile(kAnnSettings.substr(0, size), read);
        const int n = fieldsAt[size];
        EXPECT_EQ(reading.fieldsRead, n) << size;
        EXPECT_EQ(read.profileName, n > 0 ? "Ann" : "") << size;
        // The default is true and Ann's value is false, so this turns false once the second field
        // has been read.
        EXPECT_EQ(read.fullScreen, n <= 1) << size;
        EXPECT_EQ(read.playTime, n > 2 ? 123456u : 0u) << size;
        EXPECT_EQ(read.sfxVolume, n > 3 ? 40 : 75) << size;
        EXPECT_EQ(read.musicVolume, n > 4 ? 60 : 75) << size;
        EXPECT_FALSE(read.mute) << size;
    }
}

// The bytes of "user:profiles.dat" both ways, and the name cut the records share.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/PlayerProfile.h"
#include "frame/ProfilesFile.h"
#include "frame/Utf8Cut.h"
#include "tests/frame/UserFilesFixture.h"

namespace {

// Ann: cursor 1, tutorial 0, level2, reserved 0, no saved game.
const std::string kAnnRecord = Bytes({3, 'A', 'n', 'n', 1, 0, 6, 'l', 'e', 'v', 'e', 'l', '2', 0, 0, 0, 0, 0, 0, 0, 0});

// Reset comes first so that fields not set here have known values: cursor 1, reserved 0 and no
// saved game come from it. The result matches kAnnRecord byte for byte.
SPlayerProfile Ann() {
    SPlayerProfile p;
    p.Reset();
    p.SetName("Ann");
    p.tutorial = 0;
    p.SetLevelName("level2");
    return p;
}

// The header is 11 bytes, ten of version and one of count, and the offsets used in the tests below
// build on that. The count may differ from the records given.
std::string FileOf(int count, const std::string& records) {
    return std::string("09.000.019") + static_cast<char>(count) + records;
}

}  // namespace

TEST(PlayerProfile, ResetGivesTheDefaultRecord) {
    SPlayerProfile p;
    // Filled with a nonzero pattern first, so a field that Reset leaves out shows up as 0x5A
    // bytes.
    std::memset(&p, 0x5A, sizeof(p));
    p.Reset();
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetLevelName(), "level1");
    EXPECT_EQ(p.stateLength, 0u);
    EXPECT_EQ(p.reserved, 0u);
    EXPECT_EQ(p.customCursor, 1);
    EXPECT_EQ(p.tutorial, 1);
    for (uint8_t byte : p.state) ASSERT_EQ(byte, 0);
    // "level1" takes the indexes 0 to 5. Everything behind it must be zero as well, not only the
    // terminator.
    for (size_t i = 6; i < sizeof(p.levelName); ++i) ASSERT_EQ(p.levelName[i], 0);
}

TEST(ProfilesFile, WritesTheRecordsByteForByte) {
    std::string record;
    WriteProfile(record, Ann());
    EXPECT_EQ(record, kAnnRecord);

    SPlayerProfile bob = Ann();
    bob.SetName("Bob");
    bob.tutorial = 1;
    // Four different bytes show the order: 0x04030201 must come out as 1, 2, 3, 4, lowest byte
    // first.
    bob.reserved = 0x04030201;
    bob.stateLength = 3;
    bob.state[0] = 0xAA;
    // A zero inside the saved game must not end it: the bytes are written by length, not as text.
    // Only the first 3 bytes of the buffer go to the file.
    bob.state[1] = 0x00;
    bob.state[2] = 0xFF;
    const std::string bobRecord =
        Bytes({3, 'B', 'o', 'b', 1, 1, 6, 'l', 'e', 'v', 'e', 'l', '2', 1, 2, 3, 4, 3, 0, 0, 0, 0xAA, 0, 0xFF});
    EXPECT_EQ(WriteProfilesFile({Ann(), bob}), FileOf(2, kAnnRecord + bobRecord));
    // No profiles still make a valid file of 11 bytes, the version and a zero count.
    EXPECT_EQ(WriteProfilesFile({}), FileOf(0, ""));
}

TEST(ProfilesFile, ReadsKnownBytesIntoTheirFields) {
    // Each field gets a value of its own, so a swapped or shifted read is noticed: cursor 2,
    // tutorial 1, reserved 9, and a saved game of the two bytes 7 and 8.
    const std::string bob =
        Bytes({3, 'B', 'o', 'b', 2, 1, 6, 'l', 'e', 'v', 'e', 'l', '3', 9, 0, 0, 0, 2, 0, 0, 0, 7, 8});
    std::vector<SPlayerProfile> records;
    const SProfilesReading reading = ReadProfilesFile(FileOf(2, kAnnRecord + bob), records);
    EXPECT_TRUE(reading.versionMatches);
    EXPECT_FALSE(reading.endsEarly);
    EXPECT_EQ(reading.declared, 2);
    EXPECT_EQ(reading.extraBytes, 0u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetName(), "Ann");
    EXPECT_EQ(records[0].customCursor, 1);
    EXPECT_EQ(records[0].tutorial, 0);
    EXPECT_EQ(records[0].GetLevelName(), "level2");
    EXPECT_EQ(records[0].stateLength, 0u);
    EXPECT_EQ(records[1].GetName(), "Bob");
    EXPECT_EQ(records[1].customCursor, 0) << "only 1 means on";
    EXPECT_EQ(records[1].tutorial, 1);
    EXPECT_EQ(records[1].GetLevelName(), "level3");
    EXPECT_EQ(records[1].reserved, 9u);
    ASSERT_EQ(records[1].stateLength, 2u);
    EXPECT_EQ(records[1].state[0], 7);
    EXPECT_EQ(records[1].state[1], 8);
    // The buffer beyond stateLength is expected to be zero, not left over from something else.
    EXPECT_EQ(records[1].state[2], 0);

    // Written again, the file is the same bytes, but for the option byte 2 read as 0.
    std::string expected = FileOf(2, kAnnRecord + bob);
    // Bob's cursor byte: 11 for the header, 21 for Ann's record, then 4 for his name length and
    // three letters, which gives offset 36.
    expected[11 + kAnnRecord.size() + 4] = 0;
    EXPECT_EQ(WriteProfilesFile(records), expected);
}

TEST(ProfilesFile, AFullSavedGameRoundTrips) {
    SPlayerProfile full = Ann();
    // Exactly the buffer size is still allowed; one byte more counts as damaged, as a later test
    // shows.
    full.stateLength = SPlayerProfile::kStateSize;
    // Steps of 7 run through all 256 byte values before repeating, so a block that is shifted by a
    // few bytes does not compare equal.
    for (int i = 0; i < SPlayerProfile::kStateSize; ++i) full.state[i] = static_cast<uint8_t>(i * 7);
    std::vector<SPlayerProfile> records;
    ASSERT_TRUE(ReadProfilesFile(WriteProfilesFile({full}), records).versionMatches);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].stateLength, static_cast<uint32_t>(SPlayerProfile::kStateSize));
    EXPECT_EQ(std::memcmp(records[0].state, full.state, sizeof(full.state)), 0);
}

// A file cut anywhere gives the records that are complete before the cut, and never one with an
// empty name or half its fields.
TEST(ProfilesFile, ACutShortFileGivesTheCompleteRecordsOnly) {
    const std::string file = FileOf(3, kAnnRecord + kAnnRecord + kAnnRecord);
    // The sizes run from 0 to 73 of the 74 bytes. The whole file is never passed, which is why
    // endsEarly is expected on every pass that gets that far.
    for (size_t size = 0; size < file.size(); ++size) {
        std::vector<SPlayerProfile> records;
        const SProfilesReading reading = ReadProfilesFile(file.substr(0, size), records);
        // With fewer than ten bytes the version itself is incomplete. At exactly ten it matches,
        // but the count byte is missing, so the file ends early with no records.
        if (size < 10) {
            EXPECT_FALSE(reading.versionMatches) << size;
            continue;
        }
        // Size 52 leaves 41 bytes after the header, so one record of 21; size 53 leaves 42, so
        // two. The test for 11 comes first because size 10 would make the unsigned subtraction
        // wrap round.
        const size_t complete = size <= 11 ? 0 : (size - 11) / kAnnRecord.size();
        EXPECT_TRUE(reading.endsEarly) << size;
        ASSERT_EQ(records.size(), complete) << size;
        for (const SPlayerProfile& r : records) EXPECT_EQ(r.GetName(), "Ann") << size;
    }
}

TEST(ProfilesFile, OversizedPartsAreSkippedAndCounted) {
    // A saved game over the buffer: the record stays without it; the next record still reads.
    std::string damaged = Bytes({3, 'B', 'i', 'g', 1, 1, 1, 'x', 0, 0, 0, 0});
    // One byte over the buffer: 16385 is 0x4001, written as 01, 40, 00, 00.
    const uint32_t length = SPlayerProfile::kStateSize + 1;
    for (int i = 0; i < 4; ++i) damaged.push_back(static_cast<char>(length >> (8 * i)));
    // The whole oversized block is present, so the reader has to skip all of it to reach Ann.
    damaged += std::string(length, '\x11');
    std::vector<SPlayerProfile> records;
    SProfilesReading reading = ReadProfilesFile(FileOf(2, damaged + kAnnRecord) + "tail", records);
    EXPECT_EQ(reading.damagedStates, 1);
    EXPECT_EQ(reading.extraBytes, 4u);
    EXPECT_FALSE(reading.endsEarly);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetName(), "Big");
    EXPECT_EQ(records[0].stateLength, 0u);
    EXPECT_EQ(records[1].GetName(), "Ann");

    // Names and level names longer than a record's field are cut to it.
    const std::string longName(40, 'n');
    // The last eight zeros are reserved and the saved game length. The reader has to consume all
    // 40 bytes of each text though it keeps 31, or the fields behind them would be read from the
    // middle of the name.
    std::string record = Bytes({40}) + longName + Bytes({1, 1, 40}) + std::string(40, 'l') + std::string(8, '\0');
    reading = ReadProfilesFile(FileOf(1, record), records);
    // The vector still held two records from the reading above, so the reader must empty it first.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].GetName(), std::string(31, 'n'));
    EXPECT_EQ(records[0].GetLevelName(), std::string(31, 'l'));
}

TEST(ProfilesFile, RecordsWithoutANameAreLeftOut) {
    const std::string nameless = Bytes({0, 1, 1, 6, 'l', 'e', 'v', 'e', 'l', '1', 0, 0, 0, 0, 0, 0, 0, 0});
    // The declared length is 2, but the name's first byte is zero. A name ends at a zero, so this
    // one is empty although its length is not.
    const std::string zeroName = Bytes({2, 0, 'x', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<SPlayerProfile> records;
    const SProfilesReading reading = ReadProfilesFile(FileOf(3, nameless + kAnnRecord + zeroName), records);
    // A nameless record is counted and stepped over; it does not stop the reading, so Ann between
    // the two is found.
    EXPECT_EQ(reading.emptyNames, 2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].GetName(), "Ann");
}

TEST(ProfilesFile, AnotherVersionReadsNothing) {
    // "09.000.01" is one character short: the count byte slides into the tenth place and the
    // version still must not match.
    for (const char* version : {"09.000.018", "09.000.01", "", "19.000.019"}) {
        // Starts with one record, to show that a refused file empties the list too.
        std::vector<SPlayerProfile> records(1);
        const SProfilesReading reading = ReadProfilesFile(std::string(version) + '\x01' + kAnnRecord, records);
        EXPECT_FALSE(reading.versionMatches) << version;
        EXPECT_TRUE(records.empty()) << version;
    }
}

TEST(ProfilesFile, AtMost255RecordsAreWritten) {
    // 300 records do not fit the count byte; simply cutting the number to a byte would give 44.
    const std::vector<SPlayerProfile> many(300, Ann());
    const std::string file = WriteProfilesFile(many);
    EXPECT_EQ(static_cast<uint8_t>(file[10]), 255);
    // Count and contents must agree: 11 + 255 * 21 = 5366 bytes, with no trace of the other 45
    // records.
    EXPECT_EQ(file.size(), 11 + 255 * kAnnRecord.size());
}

TEST(Utf8Cut, CutsOnACharacterBoundary) {
    struct Case { const char* name; std::string text; int budget; std::string expected; };
    const std::string e = "\xC3\xA9";          // é, two bytes
    const std::string euro = "\xE2\x82\xAC";   // €, three bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // 𝄞, four bytes
    // Budgets are in bytes. With 29 letters before the euro sign, a cut at 31 would keep two of
    // its three bytes, so the whole sign goes and 29 remain. The 0x80 text has no byte that starts
    // a character, so the cut stays at the budget instead of moving back to nothing.
    const Case cases[] = {
        {"fits", "Ann", 31, "Ann"},
        {"ascii", std::string(40, 'a'), 31, std::string(31, 'a')},
        {"two-byte split", std::string(30, 'a') + e, 31, std::string(30, 'a')},
        {"two-byte fits", std::string(29, 'a') + e + "b", 31, std::string(29, 'a') + e},
        {"three-byte split", std::string(29, 'a') + euro, 31, std::string(29, 'a')},
        {"four-byte split", std::string(28, 'a') + clef, 31, std::string(28, 'a')},
        {"sixteen two-byte letters", [&] { std::string s; for (int i = 0; i < 16; ++i) s += e; return s; }(), 31,
         [&] { std::string s; for (int i = 0; i < 15; ++i) s += e; return s; }()},
        {"no UTF-8", std::string(40, '\x80'), 31, std::string(31, '\x80')},
        {"no budget", "Ann", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CutUtf8(c.text, c.budget).Str(), c.expected) << c.name;
}

TEST(PlayerProfile, RecordNamesAreCutOnceAndAtAZero) {
    const std::string e = "\xC3\xA9";
    std::string longName;
    // 20 letters are 40 bytes, well over the 31 a record keeps.
    for (int i = 0; i < 20; ++i) longName += e;
    SPlayerProfile p;
    p.Reset();
    p.SetName(longName);
    EXPECT_EQ(p.GetName(), ProfileRecordName(longName));
    EXPECT_EQ(p.GetName().Length(), 30);
    // Cutting a cut name must change nothing, so that a stored name can be passed back in and
    // still match.
    EXPECT_EQ(ProfileRecordName(ProfileRecordName(longName)), ProfileRecordName(longName));
    EXPECT_EQ(ProfileRecordName(TSharedString(std::string("Ann\0Bob", 7))), "Ann");
}

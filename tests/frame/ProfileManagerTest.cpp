// The profile store on a user folder of its own: loading what the file holds (or cannot hold),
// saving without ever losing the old file, and the current profile through adds and deletes.
#include <string>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/Settings.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/UserFilesFixture.h"

namespace {

// Field order of a record: name length, name, cursor byte, tutorial byte, level name length, level
// name, four bytes of reserved, four bytes of saved game length. For Ann that is 1+3+1+1+1+6+4+4 =
// 21 bytes.
const std::string kAnnRecord = Bytes({3, 'A', 'n', 'n', 1, 0, 6, 'l', 'e', 'v', 'e', 'l', '2', 0, 0, 0, 0, 0, 0, 0, 0});
// Bob keeps what AddProfile gives a new profile, cursor 1, tutorial 1 and level1, so a test can
// add him and compare without setting a field.
const std::string kBobRecord = Bytes({3, 'B', 'o', 'b', 1, 1, 6, 'l', 'e', 'v', 'e', 'l', '1', 0, 0, 0, 0, 0, 0, 0, 0});

// Ten version characters, then one count byte, then the records from offset 11. The count is not
// checked against the records, so a test can declare more than it supplies.
std::string FileOf(int count, const std::string& records) {
    return std::string("09.000.019") + static_cast<char>(count) + records;
}

using ProfileStore = UserFilesTest;

}  // namespace

TEST_F(ProfileStore, NoFileMeansNoProfilesAndNoComplaint) {
    TQEProfileManager profiles;
    testsupport::LogCapture log;
    profiles.LoadProfiles();
    EXPECT_EQ(profiles.GetProfileCount(), 0);
    EXPECT_FALSE(profiles.IsProfileSelected());
    // Current() can be used with nothing selected: it then gives a default record instead of
    // failing.
    EXPECT_EQ(profiles.Current().GetLevelName(), "level1");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProfileStore, SavedProfilesLoadAgain) {
    TQEProfileManager profiles;
    ASSERT_TRUE(profiles.AddProfile("Ann"));
    ASSERT_TRUE(profiles.AddProfile("Bob"));
    ASSERT_TRUE(profiles.SelectProfile("Ann"));
    // Edits through Current() must land in the stored list and not in a copy: the save below has
    // tutorial 0 and level2 in Ann's record, while Bob's stays at the defaults.
    profiles.Current().tutorial = 0;
    profiles.Current().SetLevelName("level2");
    ASSERT_TRUE(profiles.SaveProfiles());
    EXPECT_EQ(Read("profiles.dat"), FileOf(2, kAnnRecord + kBobRecord));

    // A second manager shares no memory with the first, so whatever it holds came from the file.
    TQEProfileManager again;
    again.LoadProfiles();
    ASSERT_EQ(again.GetProfileCount(), 2);
    EXPECT_EQ(again.GetProfileName(0), "Ann");
    EXPECT_EQ(again.GetProfileName(1), "Bob");
    EXPECT_FALSE(again.IsProfileSelected()) << "the settings choose the current one";
    ASSERT_TRUE(again.SelectProfile("Ann"));
    EXPECT_EQ(again.Current().GetLevelName(), "level2");
    EXPECT_EQ(again.Current().tutorial, 0);
}

// A file cut short loads its complete records, logged, and a save writes them back whole.
TEST_F(ProfileStore, ACutShortFileLoadsItsCompleteRecordsOnly) {
    // The count says 3, but the third record stops after five bytes: the name length, the three
    // letters and the cursor byte.
    Write("profiles.dat", FileOf(3, kAnnRecord + kBobRecord + kAnnRecord.substr(0, 5)));
    TQEProfileManager profiles;
    testsupport::LogCapture log;
    profiles.LoadProfiles();
    ASSERT_EQ(profiles.GetProfileCount(), 2);
    EXPECT_EQ(profiles.GetProfileName(0), "Ann");
    EXPECT_EQ(profiles.GetProfileName(1), "Bob");
    // The unfinished record must not enter the list with an empty name, or an empty lookup would
    // find it.
    EXPECT_EQ(profiles.FindProfile(""), -1);
    EXPECT_EQ(profiles.GetCurrentProfileIndex(), -1) << "no empty-named profile to match the default record";
    EXPECT_EQ(log.Count("ends inside record 3 of 3"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ProfileStore, AnOversizedFileLoadsWhatItCanWithALineEach) {
    // A complete record up to its reserved bytes; the saved game length follows separately. The
    // level name is the single letter x.
    std::string damaged = Bytes({3, 'B', 'i', 'g', 1, 1, 1, 'x', 0, 0, 0, 0});
    const uint32_t length = 20000;
    // The length goes in low byte first: 20000 is 0x4E20, so the bytes are 20, 4E, 00, 00.
    for (int i = 0; i < 4; ++i) damaged.push_back(static_cast<char>(length >> (8 * i)));
    // All 20000 bytes are really there, so the reader can step over them and find Ann's record
    // right behind.
    damaged += std::string(length, '\x11');
    Write("profiles.dat", FileOf(2, damaged + kAnnRecord) + "junk");
    TQEProfileManager profiles;
    testsupport::LogCapture log;
    profiles.LoadProfiles();
    ASSERT_EQ(profiles.GetProfileCount(), 2);
    ASSERT_TRUE(profiles.SelectProfile("Big"));
    // Only the saved game is dropped. Big stays in the list and can be selected, with a length of
    // 0.
    EXPECT_EQ(profiles.Current().stateLength, 0u);
    EXPECT_EQ(log.Count("longer than 16384 bytes"), 1);
    EXPECT_EQ(log.Count("4 byte(s) after the last record"), 1);
}

// Another build's file is neither read nor destroyed: it stays as it is until there is a
// profile of ours to save in its place.
TEST_F(ProfileStore, AFileOfAnotherVersionIsKeptUntilAProfileIsSaved) {
    // Only the last version digit differs. The count and the record are well formed, so nothing
    // but the version can keep Ann from loading.
    const std::string other = std::string("09.000.018") + '\x01' + kAnnRecord;
    Write("profiles.dat", other);
    TQEProfileManager profiles;
    testsupport::LogCapture log;
    profiles.LoadProfiles();
    EXPECT_EQ(profiles.GetProfileCount(), 0);
    EXPECT_EQ(log.Count("not of version 09.000.019"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Read("profiles.dat"), other);

    // With no profiles in memory the save reports success yet leaves the foreign file alone, and
    // deleting an unknown name leaves it alone too.
    EXPECT_TRUE(profiles.SaveProfiles());
    profiles.DeleteProfile("Nobody");
    EXPECT_EQ(Read("profiles.dat"), other) << "no profile of ours has replaced it";

    ASSERT_TRUE(profiles.AddProfile("Bob"));
    ASSERT_TRUE(profiles.SaveProfiles());
    EXPECT_EQ(Read("profiles.dat"), FileOf(1, kBobRecord));
    // The same empty list is written this time, as an 11 byte file with count 0, because the file
    // on disk is now one this manager saved.
    profiles.DeleteProfile("Bob");
    EXPECT_EQ(Read("profiles.dat"), FileOf(0, "")) << "once ours, the file follows the profiles";
}

// A save cut short (its rename fails) keeps every profile of the old file; the profiles file is
// not deleted before it is written.
TEST_F(ProfileStore, AnInterruptedSaveKeepsTheOldFile) {
    const std::string old = FileOf(2, kAnnRecord + kBobRecord);
    Write("profiles.dat", old);
    TQEProfileManager profiles;
    profiles.LoadProfiles();
    // Cid exists in memory only, which makes three profiles there against two in the file.
    ASSERT_TRUE(profiles.AddProfile("Cid"));
    SetRenameFailsForTests(true);
    testsupport::LogCapture log;
    EXPECT_FALSE(profiles.SaveProfiles());
    // A delete saves by itself, so this is the second failed save. Ann still leaves the list in
    // memory: 2 loaded + 1 added - 1 deleted = 2.
    profiles.DeleteProfile("Ann");
    SetRenameFailsForTests(false);
    EXPECT_EQ(log.Lines().size(), 2u) << "one line for each failed save";
    EXPECT_EQ(Read("profiles.dat"), old);
    // A default-made directory iterator marks the end, so the distance is the number of entries.
    // One entry means profiles.dat alone.
    const std::filesystem::directory_iterator entries(user.Path()), end;
    EXPECT_EQ(std::distance(entries, end), 1) << "no temporary file left";
    EXPECT_EQ(profiles.GetProfileCount(), 2) << "the game goes on with what it has";
}

TEST_F(ProfileStore, AnUnwritableUserFolderFailsWithOneLine) {
    // A regular file stands where the path needs a folder, so "blocker/user" cannot be created.
    const std::string blocker = user.Write("blocker", "a file");
    SetUserFolder(blocker + "/user");
    TQEProfileManager profiles;
    profiles.LoadProfiles();
    ASSERT_TRUE(profiles.AddProfile("Ann"));
    // The capture starts after the load and the add, so the one line counted belongs to the save.
    testsupport::LogCapture log;
    EXPECT_FALSE(profiles.SaveProfiles());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(profiles.GetProfileCount(), 1);
}

// 16 two-byte letters are 32 bytes: cut once, on a letter, in both lists, the name still finds
// its profile.
TEST_F(ProfileStore, ALongUtf8NameIsCutOnceAndStillSelected) {
    std::string name;
    // Each letter takes two bytes. A name keeps at most 31 bytes, and a cut at 31 would split the
    // sixteenth letter, so 15 letters or 30 bytes remain.
    for (int i = 0; i < 16; ++i) name += "\xC3\xA9";
    TQEProfileManager profiles;
    ASSERT_TRUE(profiles.AddProfile(name));
    const TSharedString stored = profiles.GetProfileName(0);
    EXPECT_EQ(stored.Length(), 30);
    // Lookups must shorten the name in the same way as AddProfile does. Otherwise the 32 byte text
    // would never equal the stored 30 bytes.
    EXPECT_TRUE(profiles.IsNameInUse(name));
    EXPECT_EQ(profiles.FindProfile(name), 0);
    EXPECT_EQ(profiles.FindProfile(stored), 0);
    ASSERT_TRUE(profiles.SelectProfile(name));
    EXPECT_EQ(profiles.Current().GetName(), stored);
    EXPECT_EQ(profiles.GetCurrentProfileIndex(), 0);

    ASSERT_TRUE(profiles.SaveProfiles());
    // The name read back from the file must still answer to the uncut text.
    TQEProfileManager again;
    again.LoadProfiles();
    EXPECT_TRUE(again.SelectProfile(name));
}

TEST_F(ProfileStore, NamesThatCannotBeStoredAreRefused) {
    TQEProfileManager profiles;
    testsupport::LogCapture log;
    EXPECT_FALSE(profiles.AddProfile(""));
    // The length 4 is given because a plain literal would end at its first zero byte. A name is
    // cut at a zero, so this one is left empty and refused.
    EXPECT_FALSE(profiles.AddProfile(TSharedString(std::string("\0Ann", 4))));
    // 255 is the highest number the file's single count byte can hold.
    for (int i = 0; i < TQEProfileManager::kMaxProfiles; ++i)
        ASSERT_TRUE(profiles.AddProfile(TSharedString::Format("P%d", i)));
    EXPECT_FALSE(profiles.AddProfile("One too many"));
    EXPECT_EQ(profiles.GetProfileCount(), 255);
    // One line for each refusal: the empty name, the name starting with a zero, and the 256th
    // profile.
    EXPECT_EQ(log.Lines().size(), 3u);
    ASSERT_TRUE(profiles.SaveProfiles());
    TQEProfileManager again;
    again.LoadProfiles();
    // The count byte must be read as unsigned: as a signed char, 255 would be -1.
    EXPECT_EQ(again.GetProfileCount(), 255);
}

TEST_F(ProfileStore, TheCurrentProfileStaysThroughAddsAndDeletes) {
    TQEProfileManager profiles;
    for (const char* name : {"Ann", "Bob", "Cid"}) profiles.AddProfile(name);
    ASSERT_TRUE(profiles.SelectProfile("Cid"));
    profiles.Current().SetLevelName("level2");
    // Growing a list can move its records in memory, so the selection must not depend on an
    // address taken before the adds.
    for (int i = 0; i < 40; ++i) profiles.AddProfile(TSharedString::Format("Extra%d", i));  // the list grows
    profiles.DeleteProfile("Ann");
    EXPECT_TRUE(profiles.IsProfileSelected());
    EXPECT_EQ(profiles.Current().GetName(), "Cid");
    EXPECT_EQ(profiles.Current().GetLevelName(), "level2");
    // Cid was at index 2. Deleting Ann at index 0 moves every later profile down by one, and the
    // selection has to follow.
    EXPECT_EQ(profiles.GetCurrentProfileIndex(), 1);
    EXPECT_TRUE(Exists("profiles.dat")) << "a delete saves";

    // Deleting the selected profile itself ends the selection, and Current() goes back to the
    // default record.
    profiles.DeleteProfile("Cid");
    EXPECT_FALSE(profiles.IsProfileSelected());
    EXPECT_EQ(profiles.Current().GetName(), "");
    EXPECT_EQ(profiles.Current().GetLevelName(), "level1") << "the default record, reset";
    EXPECT_EQ(profiles.GetCurrentProfileIndex(), -1);
}

TEST_F(ProfileStore, SelectingAnEmptyOrUnknownNameResetsTheDefaultRecord) {
    TQEProfileManager profiles;
    profiles.AddProfile("Ann");
    // AddProfile accepts a name already in use, so callers who want unique names have to ask
    // IsNameInUse first.
    profiles.AddProfile("Ann");  // a second of the same name: the first is found
    profiles.Current().SetLevelName("level9");
    for (const char* name : {"", "ann", "Nobody"}) {
        // Dirtied again on each pass, so each failed selection has to do its own reset. The name
        // "ann" shows that upper and lower case count as different.
        profiles.Current().SetLevelName("level9");
        EXPECT_FALSE(profiles.SelectProfile(name)) << name;
        EXPECT_EQ(profiles.Current().GetLevelName(), "level1") << name;
        EXPECT_FALSE(profiles.IsProfileSelected());
    }
    EXPECT_EQ(profiles.FindProfile("Ann"), 0);
    ASSERT_TRUE(profiles.SelectProfile("Ann"));
    EXPECT_EQ(profiles.GetCurrentProfileIndex(), 0);
}

// Renaming the current profile renames it in the settings too: the next start finds it.
TEST_F(ProfileStore, RenamingTheCurrentProfileRenamesItInTheSettings) {
    // The global manager is used because the settings select their profile there; a local one
    // would not see the selection.
    TQEProfileManager& profiles = gProfileManager;
    profiles.LoadProfiles();
    profiles.AddProfile("Ann");
    profiles.AddProfile("Bob");
    TQESettings::Create();
    TQESettings* settings = TQESettings::GetInstance();
    settings->SetCurrProfile("Ann");
    ASSERT_EQ(settings->currentProfileName, "Ann");

    profiles.RenameProfile("Bob", "Rob");  // not the current one
    EXPECT_EQ(settings->currentProfileName, "Ann");
    profiles.RenameProfile("Ann", "Anna");
    EXPECT_EQ(settings->currentProfileName, "Anna");
    // The settings file starts with the name's length and then the name. It already holds the new
    // name, though the test never saves the settings itself.
    EXPECT_EQ(Read("settings.cfg")[0], 4);
    EXPECT_EQ(Read("settings.cfg").substr(1, 4), "Anna");
    EXPECT_EQ(profiles.GetProfileName(0), "Anna");
    EXPECT_EQ(profiles.Current().GetName(), "Anna");

    profiles.RenameProfile("Anna", "");  // refused
    EXPECT_EQ(profiles.GetProfileName(0), "Anna");

    // The next start finds it as the current one.
    profiles.LoadProfiles();
    // The settings come after the profiles, since a name can only be selected once it is in the
    // list.
    settings->LoadSettings();
    EXPECT_EQ(settings->currentProfileName, "Anna");
    EXPECT_EQ(profiles.Current().GetName(), "Anna");
    EXPECT_EQ(profiles.GetProfileName(1), "Rob");
    TQESettings::Destroy();
    profiles.LoadProfiles();
    TWindowManager::DestroyInstance();
    TPlatform::Instance()->Shutdown();
    TRenderer::Instance()->Shutdown();  // the display the settings opened
}

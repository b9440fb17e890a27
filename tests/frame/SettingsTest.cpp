// The settings object on a user folder of its own: what loading applies, which profile becomes
// current, and saving that never loses the old file.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "platform/files/TTextTable.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/UserFilesFixture.h"

namespace {

// Ann, windowed, 123456 ms, volumes 40 and 60, muted.
const std::string kAnnSettings = Bytes({3, 'A', 'n', 'n', 0, 6, '1', '2', '3', '4', '5', '6', 0x28, 0x3C, 1});

std::string ProfilesOf(std::initializer_list<const char*> names) {
    std::vector<SPlayerProfile> records;
    for (const char* name : names) {
        SPlayerProfile p;
        p.Reset();
        p.SetName(name);
        records.push_back(p);
    }
    return WriteProfilesFile(records);
}

class SettingsTest : public UserFilesTest {
protected:
    void SetUp() override {
        UserFilesTest::SetUp();
        gProfileManager.LoadProfiles();
        TQESettings::Create();
        settings = TQESettings::GetInstance();
        settings->ConnectPlayTime(&playTimeBase, &playTime);
    }
    void TearDown() override {
        TQESettings::Destroy();
        gProfileManager.LoadProfiles();  // from the empty folder: none
        TWindowManager::DestroyInstance();
        TPlatform::Instance()->Shutdown();
        TRenderer::Instance()->Shutdown();  // the display the settings opened
        UserFilesTest::TearDown();
    }

    TQESettings* settings = nullptr;
    uint32_t playTimeBase = 0;
    uint32_t playTime = 0;
};

}  // namespace

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsQuietly) {
    gSoundChannels.SetSfxVolume(0.0f);
    gSoundChannels.SetMute(true);
    testsupport::LogCapture log;
    settings->LoadSettings();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(settings->settingsInited) << "the scripts can tell a first start";
    EXPECT_TRUE(settings->fullScreen);
    EXPECT_EQ(settings->sfxVolume, 75);
    EXPECT_EQ(settings->musicVolume, 75);
    EXPECT_FALSE(settings->mute);
    EXPECT_EQ(settings->currentProfileName, "");
    for (int ch : {0, 19, 20, 24, 25, 29}) EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(ch), VolumeToGain(0.75f)) << ch;
    EXPECT_FALSE(gSoundChannels.IsMuted());
    EXPECT_FALSE(Exists("settings.cfg")) << "loading writes nothing";
}

TEST_F(SettingsTest, AFileIsReadAndApplied) {
    Write("settings.cfg", kAnnSettings);
    settings->LoadSettings();
    EXPECT_TRUE(settings->settingsInited);
    EXPECT_EQ(settings->currentProfileName, "Ann");
    EXPECT_FALSE(settings->fullScreen);
    EXPECT_EQ(settings->sfxVolume, 40);
    EXPECT_EQ(settings->musicVolume, 60);
    EXPECT_TRUE(settings->mute);
    EXPECT_EQ(playTimeBase, 123456u);
    EXPECT_EQ(playTime, 123456u) << "the total counts on from the stored time at once";
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(0), VolumeToGain(0.40f));
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(20), VolumeToGain(0.60f));
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(25), VolumeToGain(0.60f));
    EXPECT_TRUE(gSoundChannels.IsMuted());

    // Saved again, the file is the same bytes.
    EXPECT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Read("settings.cfg"), kAnnSettings);
}

TEST_F(SettingsTest, CutShortAndOversizedFilesAreReadAsFarAsTheyGoWithALine) {
    struct Case { const char* name; std::string bytes; const char* logged; int sfx; bool fullScreen; };
    const Case cases[] = {
        {"cut in the play time", kAnnSettings.substr(0, 8), "ends before its play time", 75, false},
        {"cut before mute", kAnnSettings.substr(0, 14), "ends before its mute", 40, false},
        {"empty", "", "ends before its profile name", 75, true},
        {"longer", kAnnSettings + "more", "4 byte(s) after the last setting", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQESettings::Create();
        settings = TQESettings::GetInstance();
        Write("settings.cfg", c.bytes);
        testsupport::LogCapture log;
        settings->LoadSettings();
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(settings->settingsInited);
        EXPECT_EQ(settings->sfxVolume, c.sfx);
        EXPECT_EQ(settings->fullScreen, c.fullScreen);
    }
}

// A volume is per cent in a byte: what comes from a slider, a script or the file is held to
// 0..100 first (a float outside a byte's range is no value at all in C++).
TEST_F(SettingsTest, VolumesAreHeldTo0To100) {
    struct Case { float percent; int stored; };
    const Case cases[] = {{40.9f, 40}, {100.0f, 100}, {250.0f, 100}, {1e9f, 100}, {-5.0f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) {
        settings->SetSfxVolume(c.percent);
        settings->SetMusicVolume(c.percent);
        EXPECT_EQ(settings->sfxVolume, c.stored) << c.percent;
        EXPECT_EQ(settings->musicVolume, c.stored) << c.percent;
        EXPECT_FALSE(std::isnan(gSoundChannels.GetLevel(0))) << c.percent;
        EXPECT_LE(gSoundChannels.GetLevel(20), 1.0f) << c.percent;
    }
    Write("settings.cfg", Bytes({0, 1, 1, '0', 200, 101, 0}));
    settings->LoadSettings();
    EXPECT_EQ(settings->sfxVolume, 100);
    EXPECT_EQ(settings->musicVolume, 100);
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(0), 1.0f);
}

TEST_F(SettingsTest, TheNamedProfileBecomesCurrent) {
    Write("profiles.dat", ProfilesOf({"Ann", "Bob"}));
    Write("settings.cfg", Bytes({3, 'B', 'o', 'b', 1, 1, '0', 75, 75, 0}));
    const std::string profilesBefore = Read("profiles.dat");
    gProfileManager.LoadProfiles();
    settings->LoadSettings();
    EXPECT_EQ(gProfileManager.Current().GetName(), "Bob");
    EXPECT_TRUE(gProfileManager.IsProfileSelected());
    EXPECT_EQ(Read("profiles.dat"), profilesBefore);
}

// A name stored longer than a profile holds, or with a zero byte in it, finds its profile by the
// cut, and the settings then name the profile as it is stored.
TEST_F(SettingsTest, ANameFoundThroughTheCutIsStoredAsTheProfileHoldsIt) {
    const std::string longName(40, 'b');
    Write("profiles.dat", ProfilesOf({"Ann", longName.c_str()}));
    gProfileManager.LoadProfiles();
    struct Case { std::string inFile, stored; };
    const Case cases[] = {{std::string("Ann\0\x01junk", 9), "Ann"}, {longName, std::string(31, 'b')}};
    for (const Case& c : cases) {
        Write("settings.cfg", Bytes({static_cast<int>(c.inFile.size())}) + c.inFile + Bytes({1, 1, '0', 75, 75, 0}));
        settings->LoadSettings();
        EXPECT_EQ(gProfileManager.Current().GetName(), c.stored);
        EXPECT_EQ(settings->currentProfileName, c.stored);
        settings->SaveSettings();
        EXPECT_EQ(Read("settings.cfg").substr(1, c.stored.size()), c.stored);
    }
}

// The named profile was deleted: the first one takes its place and both files are rewritten,
// with the stored play time, not the 0 of a main loop that has not counted yet.
TEST_F(SettingsTest, ADeletedProfileGivesWayToTheFirstWithThePlayTimeKept) {
    Write("profiles.dat", ProfilesOf({"Ann", "Bob"}));
    Write("settings.cfg", Bytes({4, 'G', 'o', 'n', 'e', 1, 5, '9', '8', '7', '6', '5', 30, 20, 0}));
    gProfileManager.LoadProfiles();
    std::filesystem::remove(PathOf("profiles.dat"));  // rewritten, so it comes back
    settings->LoadSettings();
    EXPECT_EQ(gProfileManager.Current().GetName(), "Ann");
    EXPECT_EQ(settings->currentProfileName, "Ann");
    EXPECT_TRUE(Exists("profiles.dat"));
    EXPECT_EQ(Read("settings.cfg"), Bytes({3, 'A', 'n', 'n', 1, 5, '9', '8', '7', '6', '5', 30, 20, 0}));
}

TEST_F(SettingsTest, WithoutAFileTheFirstProfileIsCurrent) {
    Write("profiles.dat", ProfilesOf({"Ann", "Bob"}));
    gProfileManager.LoadProfiles();
    settings->LoadSettings();
    EXPECT_EQ(settings->currentProfileName, "Ann");
    EXPECT_EQ(gProfileManager.Current().GetName(), "Ann");
    EXPECT_FALSE(Exists("settings.cfg"));
}

TEST_F(SettingsTest, SetCurrProfileSelectsAndSavesOrFallsBackToTheDefaultName) {
    TPlatform::Instance()->TextTable()->LoadFromText("defaultname = Player\n", "test");
    gProfileManager.AddProfile("Ann");
    settings->SetCurrProfile("Ann");
    EXPECT_EQ(settings->currentProfileName, "Ann");
    EXPECT_TRUE(gProfileManager.IsProfileSelected());
    EXPECT_EQ(Read("profiles.dat"), ProfilesOf({"Ann"}));
    EXPECT_EQ(Read("settings.cfg").substr(0, 4), Bytes({3, 'A', 'n', 'n'}));

    settings->SetCurrProfile("Nobody");
    EXPECT_EQ(settings->currentProfileName, "Player");
    EXPECT_FALSE(gProfileManager.IsProfileSelected());
    EXPECT_EQ(Read("settings.cfg").substr(0, 7), Bytes({6, 'P', 'l', 'a', 'y', 'e', 'r'}));
}

// A user folder that cannot be written: every save fails with one line, the settings count as
// inited and the game goes on; the old file on disk is never touched.
TEST_F(SettingsTest, SavingToAnUnwritableFolderFailsWithOneLine) {
    Write("settings.cfg", kAnnSettings);
    settings->LoadSettings();
    SetRenameFailsForTests(true);
    testsupport::LogCapture log;
    settings->SetSfxVolume(10);
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Read("settings.cfg"), kAnnSettings);
    SetRenameFailsForTests(false);

    const std::string blocker = user.Write("blocker", "a file");
    SetUserFolder(blocker + "/user");
    TQESettings::Create();
    settings = TQESettings::GetInstance();
    log.Clear();
    settings->LoadSettings();
    EXPECT_TRUE(log.Lines().empty()) << "no folder reads as no file";
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(settings->settingsInited);
}

// The settings' five script functions, as the menu scripts call them; they go with the object.
TEST_F(SettingsTest, TheScriptFunctionsReachTheSettingsWhileTheyLive) {
    TScript* script = TWindowManager::Instance()->WindowScript();
    gProfileManager.AddProfile("Ann");
    gProfileManager.AddProfile("Bob");
    EXPECT_TRUE(script->DoLuaString("assert(SettingsInited() == false)"));
    EXPECT_TRUE(script->DoLuaString("assert(GetNumUsers() == 2)"));
    EXPECT_TRUE(script->DoLuaString("assert(IsNameInUse('Ann') and not IsNameInUse('ann') and not IsNameInUse())"));
    EXPECT_TRUE(script->DoLuaString("assert(SetCurrProfile('Bob') == nil)"));
    EXPECT_EQ(gProfileManager.Current().GetName(), "Bob");
    EXPECT_EQ(Read("settings.cfg").substr(0, 4), Bytes({3, 'B', 'o', 'b'}));
    settings->SetSfxVolume(30);
    EXPECT_TRUE(script->DoLuaString("assert(SaveSettings() == nil)"));
    EXPECT_EQ(static_cast<uint8_t>(Read("settings.cfg")[7]), 30);
    EXPECT_TRUE(script->DoLuaString("assert(SettingsInited() == true)"));
    EXPECT_TRUE(script->DoLuaString("SetCurrProfile()"));  // no name: no profile, the default name
    EXPECT_FALSE(gProfileManager.IsProfileSelected());

    TQESettings::Destroy();
    testsupport::LogCapture log;
    EXPECT_TRUE(script->DoLuaString("assert(GetNumUsers() == 0 and SettingsInited() == false); SaveSettings()"));
    EXPECT_EQ(log.Count("called after its object was deleted"), 3) << "each call after the settings are gone says so";
    EXPECT_TRUE(script->DoLuaString("for i = 1, 10 do GetNumUsers(); SaveSettings() end"));
    EXPECT_EQ(log.Count("called after its object was deleted"), 3) << "once for each function";
}

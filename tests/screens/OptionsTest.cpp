// The options screen of the data folder: the controls set from the settings and the profile,
// volumes that come back as they were set and survive the opening of the screen, the toggles
// and their way into the settings and profiles files, and no sound device.
#include <gtest/gtest.h>

#include "frame/ProfilesFile.h"
#include "frame/SettingsFile.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "platform/windows/TButton.h"
#include "screens/Options.h"
#include "screens/PlayerNames.h"
#include "tests/screens/ScreensFixture.h"

namespace {

bool NoSoundDevice() { return false; }
bool ASoundDevice() { return true; }

class Options : public ScreensTest {
protected:
    void OpenScreen() {
        if (!mNoSound) {
            SScreenCommands commands;
            commands.hasSoundDevice = &ASoundDevice;
            SetScreenCommands(commands);
        }
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        ASSERT_TRUE(Run("DoModal('scripts/options.lua')"));
        screen = WindowCast<TKAZ_Options>(Find("options"));
        ASSERT_NE(screen, nullptr);
        sfx = TGUI_Slider::Cast(Find("sfxlevelslider"));
        music = TGUI_Slider::Cast(Find("musiclevelslider"));
        ASSERT_TRUE(sfx && music);
    }
    bool Toggled(const char* name) {
        TButton* b = WindowCast<TButton>(Find(name));
        return b && b->GetToggleState();
    }
    void CloseScreen() {
        ASSERT_TRUE(Run("CloseWindow('options')"));
        Idle();
    }

    bool mNoSound = false;
    TKAZ_Options* screen = nullptr;
    TGUI_Slider* sfx = nullptr;
    TGUI_Slider* music = nullptr;
};

// Opening the screen places the knobs and writes no volume back: not a per cent lower, and not
// 0 for a volume that lies in a slider's margin.
TEST_F(Options, OpeningTheScreenKeepsTheStoredVolumes) {
    for (int percent : {0, 1, 3, 5, 11, 53, 59, 75, 96, 99, 100}) {
        settings->sfxVolume = static_cast<uint8_t>(percent);
        settings->musicVolume = static_cast<uint8_t>(100 - percent);
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        EXPECT_EQ(settings->sfxVolume, percent);
        EXPECT_EQ(settings->musicVolume, 100 - percent);
        EXPECT_FLOAT_EQ(sfx->GetValue(), percent * 0.01f);
        CloseScreen();
    }
}

// A slider moved to a value comes back as that per cent, never one lower.
TEST_F(Options, SliderValuesComeBackToTheNearestPerCent) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const float lowerMargin = sfx->margin / 2;
    for (int percent = 0; percent <= 100; ++percent) {
        sfx->TSlider::SetValue(percent / 100.0f, false);
        music->TSlider::SetValue(percent / 100.0f, false);
        const int expected = percent / 100.0f < lowerMargin ? 0 : percent;  // the lower margin reads as 0
        EXPECT_EQ(settings->sfxVolume, expected) << percent;
        EXPECT_EQ(settings->musicVolume, expected) << percent;
    }
}

TEST_F(Options, TheTogglesChangeTheSettingsAndTheProfileAndSaveOptionsStoresThem) {
    ASSERT_TRUE(CreatePlayer("Ann"));
    gProfileManager.Current().tutorial = 1;
    gProfileManager.Current().customCursor = 1;
    settings->mute = false;
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_TRUE(Toggled("customcursor"));
    EXPECT_TRUE(Toggled("tutorial"));
    EXPECT_FALSE(Toggled("mutebox"));
    EXPECT_EQ(Toggled("fullscreen"), settings->fullScreen);

    ASSERT_TRUE(Run("ToggleSoundMute() ToggleTutorial() ToggleCustomCursor()"));
    EXPECT_TRUE(settings->mute);
    EXPECT_EQ(gProfileManager.Current().tutorial, 0);
    EXPECT_EQ(gProfileManager.Current().customCursor, 0);
    EXPECT_FALSE(cursors->customCursor);
    sfx->TSlider::SetValue(0.4f, false);
    music->TSlider::SetValue(0.6f, false);
    ASSERT_TRUE(Run("SaveOptions()"));

    SSettingsFields stored;
    ASSERT_EQ(ReadSettingsFile(ReadUserFile("settings.cfg"), stored).fieldsRead, SSettingsReading::kFieldCount);
    EXPECT_EQ(stored.sfxVolume, 40);
    EXPECT_EQ(stored.musicVolume, 60);
    EXPECT_TRUE(stored.mute);
    std::vector<SPlayerProfile> records;
    ReadProfilesFile(ReadUserFile("profiles.dat"), records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].tutorial, 0);
    EXPECT_EQ(records[0].customCursor, 0);

    ASSERT_TRUE(Run("ToggleCustomCursor()"));
    EXPECT_EQ(gProfileManager.Current().customCursor, 1);
    EXPECT_TRUE(cursors->customCursor) << "twice gives both flags back";
}

TEST_F(Options, WithoutASoundDeviceTheSoundControlsAreSwitchedOff) {
    SScreenCommands commands;
    commands.hasSoundDevice = &NoSoundDevice;
    SetScreenCommands(commands);
    mNoSound = true;
    settings->mute = false;
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TGUI_MenuButton* mute = WindowCast<TGUI_MenuButton>(Find("mutebox"));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->GetToggleState());
    EXPECT_FALSE(mute->IsButtonEnabled());
    EXPECT_FALSE(sfx->IsEnabled());
    EXPECT_FALSE(music->IsEnabled());
    EXPECT_FALSE(settings->mute) << "the setting itself is left alone";
}

// A message from a slider of another name is not the screen's.
TEST_F(Options, OnlyTheTwoVolumeSlidersAreHandled) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_FALSE(screen->HandleMessage(TMessage(kSliderValChanged, "otherslider")));
    EXPECT_FALSE(screen->HandleMessage(TMessage(kButtonClicked, "sfxlevelslider")));
    EXPECT_TRUE(screen->HandleMessage(TMessage(kSliderValChanged, "sfxlevelslider")));
}

}  // namespace

/*
 * Connects the controls of the options screen with two stores: volumes, mute and full screen live
 * in the settings, while the tutorial and cursor choices live in the current profile. SetControls
 * copies the stored values into the controls once the children exist. After that, slider messages
 * arrive in HandleMessage and button clicks arrive through the bound script functions, and both
 * change the stores in memory. SaveOptions writes both stores.
 */
#include "screens/Options.h"

#include "frame/CursorManager.h"
#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "gui/Slider.h"
#include "platform/script/LuaLiteral.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TSlider.h"
#include "platform/windows/TWindowManager.h"
#include "screens/ScreenCommands.h"

namespace {

const char* const kSfxSlider = "sfxlevelslider";
const char* const kMusicSlider = "musiclevelslider";

// Runs the text in the script shared by the windows, so names put into it must go through LuaQuote
// first.
void RunScript(const TSharedString& text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

}  // namespace

TKAZ_Options::TKAZ_Options() {
    TScript& script = *TWindowManager::Instance()->WindowScript();
    RegisterScriptMethod(script, "SaveOptions", mScriptSelf, &TKAZ_Options::SaveOptions);
    RegisterScriptMethod(script, "ToggleFullScreen", mScriptSelf, &TKAZ_Options::ToggleFullScreen);
    RegisterScriptMethod(script, "ToggleSoundMute", mScriptSelf, &TKAZ_Options::ToggleSoundMute);
    RegisterScriptMethod(script, "ToggleTutorial", mScriptSelf, &TKAZ_Options::ToggleTutorial);
    RegisterScriptMethod(script, "ToggleCustomCursor", mScriptSelf, &TKAZ_Options::ToggleCustomCursor);
}

// The bindings go with this screen only: a later screen's registrations are its own.
TKAZ_Options::~TKAZ_Options() { mScriptSelf.Clear(); }

void TKAZ_Options::ConfigureAfterChildren(TWindowStyle& style) {
    TWindow::ConfigureAfterChildren(style);
    // The children start at the screen's alpha, not fully opaque until the first step.
    ApplyFader();
    // Must come after the children are made, since SetControls finds them by name.
    SetControls();
}

// Controls missing from the layout are skipped. Without a settings object the full-screen and mute
// boxes show off and the sliders take the default volume.
void TKAZ_Options::SetControls() {
    TQESettings* settings = TQESettings::GetInstance();
    const SPlayerProfile& profile = gProfileManager.Current();
    const bool sound = ScreenHasSoundDevice();
    if (TButton* full = WindowCast<TButton>(FindDescendant("fullscreen", -1)))
        full->SetToggleState(settings && settings->fullScreen);
    if (TButton* mute = WindowCast<TButton>(FindDescendant("mutebox", -1))) {
        mute->SetToggleState(settings && settings->mute);
        // With no sound device the box shows muted and is disabled, but the stored mute setting is
        // left alone, so saving from this screen does not turn the missing device into a lasting
        // mute.
        if (!sound) {
            mute->SetToggleState(true);
            RunScript("EnableButton(" + LuaQuote(mute->GetName()) + ",false);");
        }
    }
    if (TButton* cursor = WindowCast<TButton>(FindDescendant("customcursor", -1)))
        cursor->SetToggleState(profile.customCursor == 1);
    if (TButton* tutorial = WindowCast<TButton>(FindDescendant("tutorial", -1)))
        tutorial->SetToggleState(profile.tutorial == 1);

    // Stays raised for both sliders and must be lowered again before returning: while it is up,
    // HandleMessage stops after placing the knob, and later moves by the player would change no
    // volume.
    mSettingControls = true;
    const struct {
        const char* name;
        int percent;
    } sliders[] = {{kSfxSlider, settings ? settings->sfxVolume : TQESettings::kDefaultVolumePercent},
                   {kMusicSlider, settings ? settings->musicVolume : TQESettings::kDefaultVolumePercent}};
    for (const auto& s : sliders) {
        TSlider* slider = WindowCast<TSlider>(FindDescendant(s.name, -1));
        if (!slider) continue;
        // Settings hold per cents and sliders hold fractions, so 53 becomes 0.53.
        slider->SetValue(s.percent * 0.01f, false);
        if (!sound) RunScript("EnableWindow(" + LuaQuote(slider->GetName()) + ",false);");
    }
    mSettingControls = false;
}

float TKAZ_Options::VolumeOfSlider(float value) {
    // The setting keeps whole per cents by truncation: 0.53 x 100 may come out as 52.99999.
    return static_cast<float>(TGUI_Slider::ValueToPercent(value));
}

// The value returned is the one after placing the knob, so the volume stored from it agrees with
// what the slider shows. A slider that is not the game's own is only read, and a window that is no
// slider gives 0.
float TKAZ_Options::PlaceKnob(TWindow* slider) {
    TSlider* base = WindowCast<TSlider>(slider);
    if (!base) return 0.0f;
    // The game's slider keeps its knob inside its margins and reads its lower margin as 0.
    if (TGUI_Slider* own = TGUI_Slider::Cast(slider)) return own->SetValue(base->GetValue());
    return base->GetValue();
}

// Returns false for messages that are not about the two volume sliders, and true once the slider
// is found, even if no volume is stored.
bool TKAZ_Options::HandleMessage(const TMessage& message) {
    if (message.type != kSliderValChanged) return false;
    const bool sfx = message.name == kSfxSlider;
    if (!sfx && message.name != kMusicSlider) return false;
    TWindow* slider = FindDescendant(message.name, -1);
    if (!WindowCast<TSlider>(slider)) return false;
    // Comes before the flag is tested, because the knob has to be placed during the initial setup
    // as well.
    const float value = PlaceKnob(slider);
    if (mSettingControls) return true;
    TQESettings* settings = TQESettings::GetInstance();
    if (!settings) return true;
    if (sfx)
        settings->SetSfxVolume(VolumeOfSlider(value));
    else
        settings->SetMusicVolume(VolumeOfSlider(value));
    return true;
}

void TKAZ_Options::SaveOptions() {
    // Both saves are needed: the profiles carry the tutorial and cursor choices, the settings
    // carry the rest.
    gProfileManager.SaveProfiles();
    if (TQESettings* settings = TQESettings::GetInstance()) settings->SaveSettings();
}

void TKAZ_Options::ToggleFullScreen() {
    TQESettings* settings = TQESettings::GetInstance();
    if (!settings) return;
    // Flipped before ApplyDisplayMode, which is given no argument. The button code reads the field
    // again afterwards, so it follows whatever value that call leaves. If the field ends up true,
    // the box is set to false and the click turns it to true.
    settings->fullScreen = !settings->fullScreen;
    const bool switched = settings->ApplyDisplayMode();
    ScreenRefreshCameraSnapshot();
    // The click that runs this flips the box afterwards: set it to the old state, so that it
    // shows the new one once the click is over.
    if (TButton* full = WindowCast<TButton>(FindDescendant("fullscreen", -1)))
        full->SetToggleState(!settings->fullScreen);
    if (!switched)
        RunScript("PlaySfx(mainMenuOpenSound);"
                  "DisplayDialog {\"scripts/ok1.Lua\",body =\"screenswitchfailed\",title = \"\"};");
}

// The box is not touched here, since the click itself flips it.
void TKAZ_Options::ToggleSoundMute() {
    if (TQESettings* settings = TQESettings::GetInstance()) settings->ToggleMute();
}

void TKAZ_Options::ToggleTutorial() {
    // Bound as a reference so that the change reaches the stored profile and not a copy.
    SPlayerProfile& profile = gProfileManager.Current();
    profile.tutorial = profile.tutorial ? 0 : 1;
}

void TKAZ_Options::ToggleCustomCursor() {
    SPlayerProfile& profile = gProfileManager.Current();
    profile.customCursor = profile.customCursor ? 0 : 1;
    // The profile remembers the choice, and the cursor manager needs it as well for the running
    // game. Without a manager only the profile changes.
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->customCursor = profile.customCursor == 1;
}

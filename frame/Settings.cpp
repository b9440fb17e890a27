/*
 * Keeps the settings and passes changes on to the sound channels, the profile manager and the
 * settings file. LoadSettings applies volumes and mute, starts the play-time total, then picks the
 * profile and the display mode; the total comes before the profile because picking one may already
 * save. External play-time counters must be connected before loading, or the stored time lands in
 * the object's own. The constructor registers the script functions, so the window manager and its
 * script must exist before Create.
 */
#include "frame/Settings.h"

#include <string>

#include "frame/ProfileManager.h"
#include "frame/SettingsFile.h"
#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindowManager.h"

TQESettings* gSettings = nullptr;

namespace {

const char kSettingsFile[] = "user:settings.cfg";

// The byte a volume is kept in holds per cent, nothing else (NaN gives 0).
float ClampPercent(float percent) {
    // The negated test also catches NaN, for which every ordered comparison is false; converting
    // NaN to a byte would be undefined.
    if (!(percent > 0.0f)) return 0.0f;
    return percent < 100.0f ? percent : 100.0f;
}

}  // namespace

// The members are built before this body runs, so mScriptSelf is ready to be registered.
TQESettings::TQESettings() { RegisterScriptFunctions(); }

TQESettings::~TQESettings() {}

void TQESettings::Create() {
    delete gSettings;
    // Cleared before the new object is built, so the constructor cannot reach the deleted one
    // through gSettings.
    gSettings = nullptr;
    gSettings = new TQESettings();
}

void TQESettings::Destroy() {
    delete gSettings;
    gSettings = nullptr;
}

TQESettings* TQESettings::GetInstance() { return gSettings; }

// Null goes back to the object's own counter. Only the pointers change: no count is carried over,
// and the caller's counters must live as long as they are connected.
void TQESettings::ConnectPlayTime(uint32_t* base, uint32_t* total) {
    mPlayTimeBase = base ? base : &mOwnPlayTimeBase;
    mPlayTime = total ? total : &mOwnPlayTime;
}

void TQESettings::LoadSettings() {
    currentProfileName = TSharedString();
    settingsInited = false;

    std::string real, bytes;
    // A missing file is a first start, not a fault: it is not logged.
    const bool read = ResolvePath(kSettingsFile, false, real) && ReadWholeFile(kSettingsFile, bytes);
    if (read) {
        // Starts from the present values, so fields the file ends before come back unchanged when
        // they are copied below.
        SSettingsFields fields = Fields(*mPlayTimeBase);
        const SSettingsReading reading = ReadSettingsFile(bytes, fields);
        if (reading.fieldsRead < SSettingsReading::kFieldCount)
            DebugPrintf("settings: \"%s\" ends before its %s; the settings from there on keep their values",
                        kSettingsFile, SettingsFieldName(reading.fieldsRead));
        else if (reading.extraBytes > 0)
            DebugPrintf("settings: %zu byte(s) after the last setting of \"%s\" are ignored", reading.extraBytes,
                        kSettingsFile);
        currentProfileName = fields.profileName;
        fullScreen = fields.fullScreen;
        *mPlayTimeBase = fields.playTime;
        // The volume setters pass their gain on themselves; mute is only stored here and applied
        // once after both branches.
        SetSfxVolume(fields.sfxVolume);
        SetMusicVolume(fields.musicVolume);
        mute = fields.mute;
        settingsInited = true;
    } else {
        SetSfxVolume(kDefaultVolumePercent);
        SetMusicVolume(kDefaultVolumePercent);
        mute = false;
    }
    gSoundChannels.SetMute(mute);
    // The total counts on from the stored time at once: choosing the profile below may save the
    // settings before the main loop has counted anything.
    *mPlayTime = *mPlayTimeBase;
    SelectStartProfile(read);
    ApplyDisplayMode();
}

// Without a file the first profile is selected but nothing is saved. A file that names an unknown
// profile sends the first one through SetCurrProfile, which saves. With no profiles nothing is
// selected and the name stays as it was.
void TQESettings::SelectStartProfile(bool fileRead) {
    const int count = gProfileManager.GetProfileCount();
    if (fileRead) {
        if (gProfileManager.FindProfile(currentProfileName) >= 0) {
            gProfileManager.SelectProfile(currentProfileName);
            // The name as the profile holds it: a longer one, or one with a zero byte, only
            // found the profile through the cut.
            currentProfileName = gProfileManager.Current().GetName();
        } else if (count > 0) {
            // The named profile is gone: the first one takes its place, in both files.
            const TSharedString first = gProfileManager.GetProfileName(0);
            gProfileManager.SelectProfile(first);
            SetCurrProfile(first);
        }
    } else if (count > 0) {
        currentProfileName = gProfileManager.GetProfileName(0);
        gProfileManager.SelectProfile(currentProfileName);
    }
}

// The play time is an argument because loading starts from the base count, while saving writes the
// running total.
SSettingsFields TQESettings::Fields(uint32_t playTime) const {
    SSettingsFields fields;
    fields.profileName = currentProfileName;
    fields.fullScreen = fullScreen;
    fields.playTime = playTime;
    fields.sfxVolume = sfxVolume;
    fields.musicVolume = musicVolume;
    fields.mute = mute;
    return fields;
}

bool TQESettings::SaveSettings() {
    const bool written = ReplaceUserFile(kSettingsFile, WriteSettingsFile(Fields(*mPlayTime)));  // a failure is logged there
    settingsInited = true;
    return written;
}

void TQESettings::SetCurrProfile(const TSharedString& name) {
    // The settings keep the form ProfileRecordName gives, while the selection gets the name as
    // passed. The profiles are saved only when the selection succeeds, the settings in both cases.
    currentProfileName = ProfileRecordName(name);
    if (gProfileManager.SelectProfile(name))
        gProfileManager.SaveProfiles();
    else
        currentProfileName = TPlatform::Instance()->TextTable()->GetString("defaultname");
    SaveSettings();
}

void TQESettings::SetSfxVolume(float percent) {
    const float held = ClampPercent(percent);
    // The byte drops the fraction but the gain keeps it: 62.5 is stored as 62 and sounds as 62.5
    // until the settings are loaded again.
    sfxVolume = static_cast<uint8_t>(held);
    gSoundChannels.SetSfxVolume(VolumeToGain(held * 0.01f));
}

void TQESettings::SetMusicVolume(float percent) {
    const float held = ClampPercent(percent);
    musicVolume = static_cast<uint8_t>(held);
    // One gain serves both groups, since the ambience has no stored volume of its own.
    const float gain = VolumeToGain(held * 0.01f);
    gSoundChannels.SetAmbienceVolume(gain);
    gSoundChannels.SetMusicVolume(gain);
}

// Changes the running state only; the file keeps the old value until the next SaveSettings.
void TQESettings::ToggleMute() {
    mute = !mute;
    gSoundChannels.SetMute(mute);
}

int TQESettings::GetNumUsers() const { return gProfileManager.GetProfileCount(); }

bool TQESettings::IsNameInUse(const TSharedString& name) const { return gProfileManager.IsNameInUse(name); }

// Takes the name as given and does not check that such a profile exists.
void TQESettings::CurrentProfileRenamed(const TSharedString& name) {
    currentProfileName = name;
    SaveSettings();
}

void TQESettings::RegisterScriptFunctions() {
    TScript& script = *TWindowManager::Instance()->WindowScript();
    RegisterScriptMethod(script, "SetCurrProfile", mScriptSelf, &TQESettings::SetCurrProfile);
    RegisterScriptMethod(script, "GetNumUsers", mScriptSelf, &TQESettings::GetNumUsers);
    RegisterScriptMethod(script, "IsNameInUse", mScriptSelf, &TQESettings::IsNameInUse);
    RegisterScriptMethod(script, "SaveSettings", mScriptSelf, &TQESettings::SaveSettingsForScript);
    RegisterScriptMethod(script, "SettingsInited", mScriptSelf, &TQESettings::SettingsInited);
}

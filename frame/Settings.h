#pragma once
// The player-independent settings: the current profile's name, full screen, effect and music
// volume in per cent, and mute. They live in "user:settings.cfg" with the total play time; one
// object, made by the main function and reached through GetInstance (the global gSettings).
#include <cstdint>

#include "frame/SettingsFile.h"
#include "platform/core/TSharedString.h"
#include "platform/script/ScriptBinding.h"

class TQESettings {
public:
    static constexpr int kDefaultVolumePercent = 75;  // effects, and music with the ambience

    // Deletes the object there is, makes a new one with the defaults and keeps it in gSettings.
    static void Create();
    // Deletes the object; gSettings becomes null.
    static void Destroy();
    // Null before Create and after Destroy.
    static TQESettings* GetInstance();

    // Reads the file (a missing one gives the defaults), applies the volumes and mute, selects
    // the current profile and applies the display mode.
    void LoadSettings();
    // Replaces the file; true when it was written. Either way the settings count as inited.
    bool SaveSettings();
    // Makes the profile current and saves the profiles and the settings; an unknown name leaves
    // no profile current and names the settings' profile after the "defaultname" text.
    void SetCurrProfile(const TSharedString& name);
    // Per cent, held to 0..100; the effect channels take the volume's gain.
    void SetSfxVolume(float percent);
    // Per cent, held to 0..100; the ambience and then the music channels take its gain.
    void SetMusicVolume(float percent);
    void ToggleMute();
    // Switches to the display the full-screen flag asks for, with the wide-screen mode when the
    // desktop has one (frame/DisplayMode.cpp). False only when a switch to a window failed: the
    // game is in full screen again and the flag is back on.
    bool ApplyDisplayMode();

    // What the script functions answer.
    int GetNumUsers() const;
    bool IsNameInUse(const TSharedString& name) const;
    bool SettingsInited() const { return settingsInited; }

    // The current profile was renamed: the settings name it anew and are saved.
    void CurrentProfileRenamed(const TSharedString& name);
    // Where the total play time is counted: the level context's two counters (read from the
    // file into `base`, written to the file from `total`). Until connected, counters of its own.
    void ConnectPlayTime(uint32_t* base, uint32_t* total);

    // Fields, in order.
    TSharedString currentProfileName;
    bool fullScreen = true;
    bool settingsInited = false;
    uint8_t sfxVolume = kDefaultVolumePercent;
    uint8_t musicVolume = kDefaultVolumePercent;
    bool mute = false;

private:
    TQESettings();
    ~TQESettings();
    TQESettings(const TQESettings&) = delete;
    TQESettings& operator=(const TQESettings&) = delete;

    // "SetCurrProfile", "GetNumUsers", "IsNameInUse", "SaveSettings", "SettingsInited".
    void RegisterScriptFunctions();
    // The script's "SaveSettings" gives no result.
    void SaveSettingsForScript() { SaveSettings(); }
    void SelectStartProfile(bool fileRead);
    // The file's fields as they stand, with the given play time.
    SSettingsFields Fields(uint32_t playTime) const;

    uint32_t mOwnPlayTimeBase = 0;
    uint32_t mOwnPlayTime = 0;
    uint32_t* mPlayTimeBase = &mOwnPlayTimeBase;
    uint32_t* mPlayTime = &mOwnPlayTime;
    // The script functions reach the object through this; it goes with the object.
    TScriptObjectRef<TQESettings> mScriptSelf{*this};
};

extern TQESettings* gSettings;

// The settings file: the input is "user:settings.cfg", read by TQESettings::LoadSettings as the
// start-up reads it, beside two profiles; then saved and read back.
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/Settings.h"
#include "frame/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string TwoProfiles() {
    std::vector<SPlayerProfile> records(2);
    records[0].Reset();
    records[0].SetName("Ann");
    records[1].Reset();
    records[1].SetName("Bob");
    records[1].SetLevelName("level2");
    return WriteProfilesFile(records);
}

void EndSettings() { TQESettings::Destroy(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    TQESettings::Create();
    std::atexit(EndSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file naming no profile rewrites the profiles: each input starts from the same two.
    fuzzsupport::WriteUserFile("profiles.dat", TwoProfiles());
    fuzzsupport::WriteUserFile("settings.cfg", std::string(reinterpret_cast<const char*>(data), size));
    gProfileManager.LoadProfiles();
    TQESettings* settings = TQESettings::GetInstance();
    settings->LoadSettings();

    if (settings->sfxVolume > 100 || settings->musicVolume > 100) __builtin_trap();
    // A file was there: some profile is current, and the settings name it.
    if (!settings->settingsInited || !gProfileManager.IsProfileSelected()) __builtin_trap();
    if (gProfileManager.Current().GetName() != settings->currentProfileName) __builtin_trap();
    if (gProfileManager.GetProfileCount() != 2) __builtin_trap();

    // What is saved reads back whole, as the same settings.
    settings->SaveSettings();
    SSettingsFields back;
    const SSettingsReading reading = ReadSettingsFile(fuzzsupport::ReadUserFile("settings.cfg"), back);
    if (reading.fieldsRead != SSettingsReading::kFieldCount || reading.extraBytes != 0) __builtin_trap();
    if (back.profileName != settings->currentProfileName || back.fullScreen != settings->fullScreen ||
        back.sfxVolume != settings->sfxVolume || back.musicVolume != settings->musicVolume || back.mute != settings->mute)
        __builtin_trap();
    return 0;
}

#include "frame/SettingsDefaults.h"

#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"

void ApplyDefaultSoundSettings() {
    gSoundChannels.SetSfxVolume(VolumeToGain(kDefaultSfxVolumePercent * 0.01f));
    // Ambience before music, as a music volume change does.
    gSoundChannels.SetAmbienceVolume(VolumeToGain(kDefaultMusicVolumePercent * 0.01f));
    gSoundChannels.SetMusicVolume(VolumeToGain(kDefaultMusicVolumePercent * 0.01f));
    gSoundChannels.SetMute(false);
}

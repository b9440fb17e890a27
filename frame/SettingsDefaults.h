#pragma once
// The sound settings' defaults: effects, music and ambience at 75 %, not muted. Start-up
// applies them where the settings file will be read; reading that file replaces this step.
constexpr int kDefaultSfxVolumePercent = 75;
constexpr int kDefaultMusicVolumePercent = 75;  // the ambience follows the music volume

// Gives the sound channels the default volumes (through VolumeToGain) and unmutes.
void ApplyDefaultSoundSettings();

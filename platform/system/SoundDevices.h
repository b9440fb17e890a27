#pragma once
// How many sound output devices the machine has, for the game's "is there sound at all" check.
// Tests replace the answer with TSoundManager::SetDeviceProbe.
int SoundDeviceCount();

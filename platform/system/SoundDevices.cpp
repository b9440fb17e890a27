/*
 * Gets the number of output devices from the sound manager.
 */
#include "platform/system/SoundDevices.h"

#include "platform/audio/TSoundManager.h"

int SoundDeviceCount() { return TSoundManager::Instance()->CountOutputDevices(); }

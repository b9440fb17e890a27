/*
 * Holds one file-wide copy of the function pointers handed in; a call tests just its own pointer,
 * so a partly filled table works, and a later set replaces the whole table.
 */
#include "screens/ScreenCommands.h"

#include "platform/system/SoundDevices.h"

namespace {

SScreenCommands gCommands;

}  // namespace

void SetScreenCommands(const SScreenCommands& commands) { gCommands = commands; }

bool ScreenHasSoundDevice() { return gCommands.hasSoundDevice ? gCommands.hasSoundDevice() : SoundDeviceCount() != 0; }

void ScreenShowSoundMessage() {
    if (gCommands.showSoundMessage) gCommands.showSoundMessage();
}

void ScreenRefreshCameraSnapshot() {
    if (gCommands.refreshCameraSnapshot) gCommands.refreshCameraSnapshot();
}

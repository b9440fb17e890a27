// The program's entry point for the engine: settings first, then the engine runs GameMain.
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
#include "platform/system/EngineStart.h"
#include "platform/system/WinMain.h"

int WinMain(TInstanceHandle instance, TInstanceHandle prevInstance, char* cmdLine, int showFlag) {
    ConfigureEngineSettings();
    // A start that failed (no display, no data folder, no main script) must not look like a
    // game that was played and quit.
    return EngineStart(instance, prevInstance, cmdLine, showFlag, GameMain, 0) == 0 ? 0 : 1;
}

// The program's entry point for the engine: settings first, then the engine runs GameMain.
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
#include "platform/system/EngineStart.h"
#include "platform/system/WinMain.h"

int WinMain(TInstanceHandle instance, TInstanceHandle prevInstance, char* cmdLine, int showFlag) {
    ConfigureEngineSettings();
    EngineStart(instance, prevInstance, cmdLine, showFlag, GameMain, 0);
    return 0;
}

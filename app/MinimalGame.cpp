// TEMPORARY: stands in for the game's WinMain until the game's own frame/ brings it. Delete this
// file then. It runs the engine on the scripts of the data folder alone.
#include "platform/system/EngineStart.h"
#include "platform/system/ScriptedGameMain.h"
#include "platform/system/WinMain.h"

int WinMain(TInstanceHandle instance, TInstanceHandle prevInstance, char* cmdLine, int showFlag) {
    EngineStart(instance, prevInstance, cmdLine, showFlag, ScriptedGameMain, 0);
    return 0;
}

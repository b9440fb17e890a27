#pragma once
// The game's entry point, which the program's main calls with the command line as one text.
#include "platform/system/EngineStart.h"

int WinMain(TInstanceHandle instance, TInstanceHandle prevInstance, char* cmdLine, int showFlag);

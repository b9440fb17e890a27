#pragma once
// The engine's start routine: SDL, folders, display, window manager and render hooks, then the
// game's main function once, then the teardown.
//
// Engine switches read from the command line (the rest is the game's):
//   --data DIR   the data folder (default: "data" beside the program, else "data" here)
//   --user DIR   the user's folder (default: SDL's folder for "publisher"/"gamename")
//   --windowed   never switch to full screen
//   --help       print the switches on stdout and return 0 at once (the main is not called)
class TPlatform;

// The instance handles of the original entry point; unused on this platform.
typedef void* TInstanceHandle;
typedef int (*TGameMainFunction)(TPlatform* platform, const char* cmdLine);

// Returns the game main's result, or -1 when the engine could not start: no data folder, no SDL
// or no display (one log line says which; the main is then not called). `reserved` is unused.
int EngineStart(TInstanceHandle instance, TInstanceHandle prevInstance, const char* cmdLine, int showFlag,
                TGameMainFunction gameMain, int reserved);

// The engine's own script functions on a window script: "GetString(label, ...)" gives the
// localized text (up to five arguments replace "%1".."%5"). EngineStart registers them.
void RegisterEngineScriptFunctions();

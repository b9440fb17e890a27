#pragma once
// A game main for the engine tests: runs "scripts/mainloop.lua" on the window script, then
// fetches and dispatches events until the quit event. A close request posts the quit message;
// Alt+Enter flips full screen.
class TPlatform;

int ScriptedGameMain(TPlatform* platform, const char* cmdLine);

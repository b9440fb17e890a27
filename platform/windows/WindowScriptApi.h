#pragma once
// Internal: the engine's script functions of the windows (see README.md), registered on the
// window manager's script when the manager is made.
class TScript;
class TWindowManager;

void RegisterWindowScriptFunctions(TScript& script, TWindowManager* manager);

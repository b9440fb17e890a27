#pragma once
// The game's general script functions, registered once at start-up.
#include "platform/core/TSharedString.h"

void RegisterScriptFunctions();

// Their actions, callable from C++ too.
void ScriptCloseFade(const TSharedString& name, const TSharedString& script, const TSharedString& immediate);

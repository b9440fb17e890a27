#pragma once
// Internal: the Lua side of the particle system.
#include "platform/script/LuaApi.h"
#include <string>

class TLuaParticleSystem;

// Opens the libraries effect scripts may use, sets up the instruction budget and installs the
// script API (Emitter, StopEmitter, Done, Time, Random, math.random) bound to `system`.
void InstallParticleApi(lua_State* L, TLuaParticleSystem* system);
// Calls the function below `nargs` arguments on the stack under a traceback handler and the
// instruction budget.
// Leaves the stack as it was below the function; on failure `error` holds the message.
bool ParticleProtectedCall(lua_State* L, int nargs, std::string& error);

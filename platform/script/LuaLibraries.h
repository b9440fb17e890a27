#pragma once
// What of Lua a data script may use. Scripts are data, so they get no file or process access:
// files are reached only through the engine's functions and their virtual paths. Precompiled
// chunks are refused everywhere, since Lua 5.1 runs bytecode without checking it.
#include <cstddef>

struct lua_State;

// The base functions without dofile, loadfile and newproxy (load and loadstring take source
// text only; pcall, xpcall and coroutine.resume pass a spent instruction budget on), coroutine,
// string, table and math. debug.traceback is kept for LuaPushTraceback; the scripts get no
// debug library. False (logged) when the state ran out of memory.
bool LuaOpenScriptLibraries(lua_State* L);
// os with time, clock and date only.
bool LuaOpenScriptOs(lua_State* L);
// Pushes the debug.traceback that LuaOpenScriptLibraries kept (nil without it).
void LuaPushTraceback(lua_State* L);
// luaL_loadbuffer for source text: a precompiled chunk is not loaded; it gives LUA_ERRSYNTAX
// with a message on the stack.
int LuaLoadSource(lua_State* L, const char* bytes, size_t length, const char* chunkName);

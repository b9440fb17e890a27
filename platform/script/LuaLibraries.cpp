#include "platform/script/LuaLibraries.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaBudget.h"

namespace {

char kTracebackKey;  // registry: debug.traceback, out of the scripts' reach
// What load() gathers from its reader before it gives up.
const size_t kMaxLoadedChunk = 16u << 20;

void Open(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void SetField(lua_State* L, int table, const char* name, lua_CFunction fn) {
    lua_pushcfunction(L, fn);
    lua_setfield(L, table, name);
}

// The results of loadstring and load: the function, or nil and the message.
int LoadResult(lua_State* L, int status) {
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// loadstring(text [, chunkname])
int LoadString(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, text);
    return LoadResult(L, LuaLoadSource(L, text, length, name));
}

// load(reader [, chunkname]). The pieces are gathered first, so the reader runs as plain
// script code under the budget (inside lua_load its errors would be caught and returned).
int Load(lua_State* state) {
    return LuaGuarded(state, [](lua_State* L) {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        const char* name = luaL_optstring(L, 2, "=(load)");
        std::string text;
        while (true) {
            lua_pushvalue(L, 1);
            lua_call(L, 0, 1);
            size_t length = 0;
            const char* piece = lua_isnil(L, -1) ? "" : lua_tolstring(L, -1, &length);
            if (!piece) return luaL_error(L, "reader function must return a string");
            if (length == 0) break;
            if (text.size() + length > kMaxLoadedChunk) {
                lua_pushnil(L);
                lua_pushfstring(L, "chunk larger than %d bytes", static_cast<int>(kMaxLoadedChunk));
                return 2;
            }
            text.append(piece, length);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return LoadResult(L, LuaLoadSource(L, text.data(), text.size(), name));
    });
}

// pcall and xpcall as Lua's own, except that a call stopped by its budget stays stopped.
int Pcall(lua_State* L) {
    luaL_checkany(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    if (status != 0 && LuaBudgetSpent(L)) return lua_error(L);
    lua_pushboolean(L, status == 0);
    lua_insert(L, 1);
    return lua_gettop(L);
}

// The script's error handler (upvalue 1), skipped for a call stopped by its budget: Lua runs a
// handler for an error raised in a hook with hooks off, so its own loops would go uncounted.
int XpcallHandler(lua_State* L) {
    if (LuaBudgetSpent(L)) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int Xpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, XpcallHandler, 1);
    lua_insert(L, 1);  // the handler below the function
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    if (status != 0 && LuaBudgetSpent(L)) return lua_error(L);
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

// coroutine.resume around Lua's own (upvalue 1).
int Resume(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    if (!lua_toboolean(L, 1) && LuaBudgetSpent(L)) {
        lua_settop(L, 2);
        return lua_error(L);
    }
    return lua_gettop(L);
}

int OpenLibrariesBody(lua_State* L) {
    Open(L, luaopen_base, "");  // coroutine comes with it
    Open(L, luaopen_table, LUA_TABLIBNAME);
    Open(L, luaopen_string, LUA_STRLIBNAME);
    Open(L, luaopen_math, LUA_MATHLIBNAME);

    Open(L, luaopen_debug, LUA_DBLIBNAME);
    lua_pushlightuserdata(L, &kTracebackKey);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // The debug library could remove the budget's hook and reach any value.
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, LUA_DBLIBNAME);

    // Files are the engine's business; newproxy's finalizers would run script code while the
    // state closes, outside any budget.
    for (const char* name : {"dofile", "loadfile", "newproxy"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    SetField(L, LUA_GLOBALSINDEX, "loadstring", LoadString);
    SetField(L, LUA_GLOBALSINDEX, "load", Load);
    SetField(L, LUA_GLOBALSINDEX, "pcall", Pcall);
    SetField(L, LUA_GLOBALSINDEX, "xpcall", Xpcall);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_COLIBNAME);
    lua_getfield(L, -1, "resume");
    lua_pushcclosure(L, Resume, 1);
    lua_setfield(L, -2, "resume");
    lua_pop(L, 1);
    return 0;
}

int OpenOsBody(lua_State* L) {
    Open(L, luaopen_os, LUA_OSLIBNAME);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    const int full = lua_gettop(L);
    lua_createtable(L, 0, 3);
    for (const char* name : {"time", "clock", "date"}) {
        lua_getfield(L, full, name);
        lua_setfield(L, -2, name);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    return 0;
}

bool Protected(lua_State* L, lua_CFunction body, const char* what) {
    if (!L) return false;
    if (lua_cpcall(L, body, nullptr) == 0) return true;
    const char* message = lua_tostring(L, -1);
    DebugPrintf("Lua: could not open %s: %s", what, message ? message : "?");
    lua_pop(L, 1);
    return false;
}

}  // namespace

bool LuaOpenScriptLibraries(lua_State* L) { return Protected(L, OpenLibrariesBody, "the script libraries"); }

bool LuaOpenScriptOs(lua_State* L) { return Protected(L, OpenOsBody, "os"); }

void LuaPushTraceback(lua_State* L) {
    lua_pushlightuserdata(L, &kTracebackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

int LuaLoadSource(lua_State* L, const char* bytes, size_t length, const char* chunkName) {
    if (length > 0 && bytes[0] == LUA_SIGNATURE[0]) {
        lua_pushliteral(L, "precompiled chunks are refused; scripts must be source text");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, bytes, length, chunkName);
}

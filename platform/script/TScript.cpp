#include "platform/script/TScript.h"

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaBudget.h"
#include "platform/script/LuaLibraries.h"
#include "platform/script/LuaStateLife.h"
#include "platform/script/LuaStrings.h"

namespace {
char kOwnerKey;  // registry: the owning TScript

// The message handler of every run: the error text plus a traceback from where it was raised.
// It uses the debug.traceback saved at start, so a script replacing `debug` cannot blind it.
int TracebackHandler(lua_State* L) {
    if (!lua_isstring(L, 1)) {
        if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1))
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    lua_settop(L, 1);
    LuaPushTraceback(L);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 2);  // level 1 is this handler
    lua_call(L, 2, 1);
    return 1;
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    DebugPrintf("Lua panic (error outside any protected call): %s", message ? message : "?");
    return 0;
}

// The closure every registered function becomes. Its one upvalue is a userdata whose block starts
// with what the function reads and ends with the function itself.
int GuardedTrampoline(lua_State* L) {
    const char* block = static_cast<const char*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t size = lua_objlen(L, lua_upvalueindex(1));
    lua_CFunction fn = nullptr;
    if (!block || size < sizeof(fn)) return luaL_error(L, "broken script function binding");
    std::memcpy(&fn, block + size - sizeof(fn), sizeof(fn));
    return LuaGuarded(L, fn);
}

struct TRegistration {
    const char* name;
    lua_CFunction fn;
    const void* data;
    size_t size;
};

int RegisterBody(lua_State* L) {
    const auto* r = static_cast<const TRegistration*>(lua_touserdata(L, 1));
    size_t payload = (r->size + alignof(lua_CFunction) - 1) / alignof(lua_CFunction) *
                     alignof(lua_CFunction);
    lua_pushstring(L, r->name);
    char* block = static_cast<char*>(lua_newuserdata(L, payload + sizeof(r->fn)));
    std::memset(block, 0, payload);
    if (r->size) std::memcpy(block, r->data, r->size);
    std::memcpy(block + payload, &r->fn, sizeof(r->fn));
    lua_pushcclosure(L, GuardedTrampoline, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
    return 0;
}

// A short, one-line label of a text chunk for the log.
std::string Excerpt(const char* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length && out.size() < 60; ++i)
        out += (text[i] == '\n' || text[i] == '\r' || text[i] == '\t') ? ' ' : text[i];
    if (length > out.size()) out += "...";
    return out;
}
}  // namespace

TScript::TScript() {
    mState = luaL_newstate();
    if (!mState) {
        DebugPrintf("Lua: could not create a state (out of memory)");
        return;
    }
    lua_atpanic(mState, Panic);
    LuaOpenScriptLibraries(mState);
    LuaOpenScriptOs(mState);
    LuaInstallBudget(mState);
    mLife = LuaStateLife(mState);

    lua_pushlightuserdata(mState, &kOwnerKey);
    lua_pushlightuserdata(mState, this);
    lua_rawset(mState, LUA_REGISTRYINDEX);
}

TScript::~TScript() {
    if (mState) lua_close(mState);
}

TScript* TScript::FromState(lua_State* L) {
    if (!L) return nullptr;
    lua_pushlightuserdata(L, &kOwnerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* owner = static_cast<TScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return owner;
}

void TScript::LogFailure(const char* what) {
    TSharedString message;
    LuaToSharedString(message, mState, -1);
    if (message.IsEmpty()) message = "(no error message)";
    DebugPrintf("Lua error in %s: %s", what, message.CStr());
}

bool TScript::CallProtected(int nargs, int nresults, const char* what) {
    if (!mState) return false;
    lua_State* L = mState;
    int base = lua_gettop(L) - nargs;  // the function's slot
    if (base < 1) {
        DebugPrintf("Lua error in %s: nothing to call", what);
        return false;
    }
    lua_pushcfunction(L, TracebackHandler);
    lua_insert(L, base);
    int status;
    {
        TLuaBudgetScope budget(L);
        status = lua_pcall(L, nargs, nresults, base);
    }
    if (status != 0) {
        // A status outside Lua's own codes leaves no message (a foreign exception went through).
        if (status != LUA_ERRRUN && status != LUA_ERRMEM && status != LUA_ERRERR)
            lua_pushfstring(L, "failure %d without a message (a C++ exception escaped an unguarded "
                               "script function)", status);
        LogFailure(what);
        lua_settop(L, base - 1);
        return false;
    }
    lua_remove(L, base);
    return true;
}

bool TScript::RunChunk(const char* bytes, size_t length, const char* chunkName, const char* what) {
    if (!mState) return false;
    lua_State* L = mState;
    int top = lua_gettop(L);
    if (LuaLoadSource(L, bytes, length, chunkName) != 0) {
        // Not run, so no traceback of its own; the one of the caller still tells who asked.
        lua_pushcfunction(L, TracebackHandler);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 1, 0) != 0 && !lua_isstring(L, -1)) lua_pushliteral(L, "(syntax error)");
        LogFailure(what);
        lua_settop(L, top);
        return false;
    }
    bool ok = CallProtected(0, 0, what);
    lua_settop(L, top);
    return ok;
}

bool TScript::DoLuaString(const TSharedString& text) {
    std::string what = "script text \"" + Excerpt(text.CStr(), text.Length()) + "\"";
    return RunChunk(text.CStr(), static_cast<size_t>(text.Length()), text.CStr(), what.c_str());
}

bool TScript::ExecuteFile(const TSharedString& virtualPath) {
    std::string bytes;
    if (!ReadWholeFile(virtualPath, bytes, false)) {
        DebugPrintf("Lua: script file \"%s\" could not be read", virtualPath.CStr());
        return false;
    }
    // As luaL_loadfile does: a UTF-8 mark and a "#!" first line are not Lua (the line itself is
    // kept empty so line numbers stay right).
    size_t start = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    if (start < bytes.size() && bytes[start] == '#') {
        size_t end = bytes.find('\n', start);
        start = (end == std::string::npos) ? bytes.size() : end;
    }
    std::string chunkName = "@" + virtualPath.Str();
    std::string what = "script file \"" + virtualPath.Str() + "\"";
    return RunChunk(bytes.data() + start, bytes.size() - start, chunkName.c_str(), what.c_str());
}

bool TScript::CallFunction(const TSharedString& name, std::initializer_list<TScriptArg> args,
                           TSharedString* firstResult) {
    if (firstResult) *firstResult = TSharedString();
    if (!mState) return false;
    lua_State* L = mState;
    int top = lua_gettop(L);
    std::string what = "function \"" + name.Str() + "\"";
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) {
        DebugPrintf("Lua error in %s: too many arguments", what.c_str());
        return false;
    }
    // A raw read: a strict-mode _G must not raise outside a protected call.
    LuaPushSharedString(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isnil(L, -1)) {
        DebugPrintf("Lua error in %s: no such global", what.c_str());
        lua_settop(L, top);
        return false;
    }
    for (const TScriptArg& a : args) {
        if (a.isNumber)
            lua_pushnumber(L, a.number);
        else
            LuaPushSharedString(L, a.text);
    }
    bool ok = CallProtected(static_cast<int>(args.size()), firstResult ? 1 : 0, what.c_str());
    if (ok && firstResult) LuaToSharedString(*firstResult, L, -1);
    lua_settop(L, top);
    return ok;
}

void TScript::RegisterFunctionData(const char* name, lua_CFunction fn, const void* data,
                                   size_t size) {
    if (!mState || !name || !fn) return;
    TRegistration r{name, fn, data, data ? size : 0};
    // Protected: _G may carry a __newindex of the scripts', and memory may run out.
    if (lua_cpcall(mState, RegisterBody, &r) != 0) {
        std::string what = std::string("registering \"") + name + "\"";
        LogFailure(what.c_str());
        lua_pop(mState, 1);
    }
}

void TScript::RegisterFunction(const char* name, lua_CFunction fn, void* upvalue) {
    RegisterFunctionData(name, fn, &upvalue, sizeof(upvalue));
}

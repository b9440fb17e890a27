/*
 * Lets Lua call plain C++ functions. RegisterScriptFunction stores a function pointer in a
 * userdata and ties it to a thunk; when a script calls the global, the thunk fetches the pointer,
 * converts the arguments and calls it. The thunk must match the function's real signature, since
 * the pointer is kept as void (*)() and cast back without a check.
 */
#include "frame/ScriptThunks.h"

#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

template <typename Fn>
Fn Upvalue(lua_State* L) {
    // The userdata holds the pointer itself, so it is read through one more indirection before the
    // cast.
    void* data = lua_touserdata(L, lua_upvalueindex(1));
    return data ? reinterpret_cast<Fn>(*static_cast<void (**)()>(data)) : nullptr;
}

TSharedString Text(lua_State* L, int index) {
    TSharedString out;
    LuaToSharedString(out, L, index);
    return out;
}

}  // namespace

int LuaThunkVoid(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        if (TScriptVoidFn f = Upvalue<TScriptVoidFn>(L)) f();
        return 0;
    });
}

int LuaThunkString(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        if (TScriptStringFn f = Upvalue<TScriptStringFn>(L)) f(Text(L, 1));
        return 0;
    });
}

int LuaThunkString3(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        if (TScriptString3Fn f = Upvalue<TScriptString3Fn>(L)) f(Text(L, 1), Text(L, 2), Text(L, 3));
        return 0;
    });
}

int LuaThunkStringBool(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        // Lua's truth rule applies: nil, false and a missing argument give false, but the number 0
        // gives true.
        if (TScriptStringBoolFn f = Upvalue<TScriptStringBoolFn>(L)) f(Text(L, 1), lua_toboolean(L, 2) != 0);
        return 0;
    });
}

int LuaThunkBool(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        if (TScriptBoolFn f = Upvalue<TScriptBoolFn>(L)) f(lua_toboolean(L, 1) != 0);
        return 0;
    });
}

int LuaThunkReturnBool(lua_State* L) {
    return LuaGuarded(L, [&](lua_State*) {
        TScriptReturnBoolFn f = Upvalue<TScriptReturnBoolFn>(L);
        // A result is pushed even without a function, to match the returned count of 1.
        lua_pushboolean(L, f ? f() : false);
        return 1;
    });
}

void RegisterScriptFunction(const char* name, int (*thunk)(lua_State*), void (*function)()) {
    lua_State* L = TWindowManager::Instance()->WindowScript()->GetState();
    // The name goes first because lua_settable expects the key below the value.
    lua_pushstring(L, name);
    void** data = static_cast<void**>(lua_newuserdata(L, sizeof(void (*)())));
    *reinterpret_cast<void (**)()>(data) = function;
    // Pops the userdata and makes it the closure's upvalue, which keeps it from being collected
    // while the closure lives.
    lua_pushcclosure(L, thunk, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
}

#pragma once
// How game functions are exposed to Lua: a global native closure whose one upvalue is a full
// userdata holding the function to call; the thunk converts the arguments.
#include "platform/core/TSharedString.h"

struct lua_State;

typedef void (*TScriptVoidFn)();
typedef void (*TScriptStringFn)(const TSharedString&);
typedef void (*TScriptString3Fn)(const TSharedString&, const TSharedString&, const TSharedString&);
typedef void (*TScriptStringBoolFn)(const TSharedString&, bool);
typedef void (*TScriptBoolFn)(bool);
typedef bool (*TScriptReturnBoolFn)();

int LuaThunkVoid(lua_State* L);
int LuaThunkString(lua_State* L);
int LuaThunkString3(lua_State* L);
int LuaThunkStringBool(lua_State* L);
int LuaThunkBool(lua_State* L);
int LuaThunkReturnBool(lua_State* L);

// Registers `name` as a global on the window manager's script; a later registration replaces it.
void RegisterScriptFunction(const char* name, int (*thunk)(lua_State*), void (*function)());

#pragma once
// Texts between Lua and the engine, and the small argument readers every script function uses.
#include "platform/core/TSharedString.h"

struct lua_State;

// The value at `index` as text, the way lua_tostring reads it: strings as they are, numbers in
// Lua's own notation; anything else (missing, nil, boolean, table...) gives the empty text.
// The value on the stack is left as it was (a number is not turned into a string in place).
void LuaToSharedString(TSharedString& out, lua_State* L, int index);
// Pushes the text as a Lua string (embedded zero bytes kept).
void LuaPushSharedString(lua_State* L, const TSharedString& text);

// Argument `i` as text: strings and numbers; "" otherwise (a boolean is not a string).
TSharedString LuaArgString(lua_State* L, int i);
// Argument `i` as a flag, Lua's truth: nil, false and a missing argument are false.
bool LuaArgBool(lua_State* L, int i);
// Argument `i` as a number: numbers and numeric strings; `def` otherwise.
double LuaArgNumber(lua_State* L, int i, double def = 0);
// Argument `i` truncated to an int (clamped to the int range); `def` when not a number.
int LuaArgInt(lua_State* L, int i, int def = 0);

/*
 * Moves texts, flags and numbers between the Lua stack and C++ types without raising a Lua error
 * for a wrong argument. The argument readers accept a null state and answer with an empty text,
 * false or the default.
 */
#include "platform/script/LuaStrings.h"

#include <climits>
#include <cmath>

#include "platform/script/LuaApi.h"

void LuaToSharedString(TSharedString& out, lua_State* L, int index) {
    out = TSharedString();
    if (!L) return;
    int type = lua_type(L, index);
    size_t length = 0;
    if (type == LUA_TSTRING) {
        const char* s = lua_tolstring(L, index, &length);
        out = TSharedString(s, static_cast<int>(length));
    } else if (type == LUA_TNUMBER) {
        // Convert a copy: converting in place would upset a caller walking a table with lua_next.
        lua_pushvalue(L, index);
        const char* s = lua_tolstring(L, -1, &length);
        // The characters belong to the copy on the stack, so the text is built before the pop.
        out = TSharedString(s, static_cast<int>(length));
        lua_pop(L, 1);
    }
}

void LuaPushSharedString(lua_State* L, const TSharedString& text) {
    if (!L) return;
    lua_pushlstring(L, text.CStr(), static_cast<size_t>(text.Length()));
}

TSharedString LuaArgString(lua_State* L, int i) {
    TSharedString out;
    LuaToSharedString(out, L, i);
    return out;
}

bool LuaArgBool(lua_State* L, int i) { return L && lua_toboolean(L, i) != 0; }

double LuaArgNumber(lua_State* L, int i, double def) {
    if (!L || !lua_isnumber(L, i)) return def;
    return static_cast<double>(lua_tonumber(L, i));
}

int LuaArgInt(lua_State* L, int i, int def) {
    // NaN stands for "no number" here, so a NaN passed by the script gives `def` too. The clamps
    // come before the cast because converting an out-of-range double is undefined: 3e9 gives
    // INT_MAX, -2.7 gives -2.
    double v = LuaArgNumber(L, i, NAN);
    if (std::isnan(v)) return def;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

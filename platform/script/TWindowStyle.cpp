/*
 * Turns the text of a Lua table constructor into a style by compiling it as an expression and
 * running it under the script's protected call.
 */
#include "platform/script/TWindowStyle.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/script/LuaApi.h"
#include "platform/script/TScript.h"

TWindowStyle TWindowStyle::FromLua(TScript& script, const TSharedString& luaTable) {
    lua_State* L = script.GetState();
    if (!L) return TWindowStyle();
    int top = lua_gettop(L);
    // A bare constructor is no Lua statement, so "{ x=3 }" is compiled as "return { x=3 }".
    std::string chunk = "return " + luaTable.Str();
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=style") != 0) {
        DebugPrintf("Lua error in style \"%s\": %s", luaTable.CStr(), lua_tostring(L, -1));
        lua_settop(L, top);
        return TWindowStyle();
    }
    TWindowStyle style;
    if (script.CallProtected(0, 1, "style table")) {
        style = TWindowStyle(L, -1);
        if (!style.IsValid()) DebugPrintf("Lua: style \"%s\" is not a table", luaTable.CStr());
    }
    // The style holds its own registry reference, so dropping the stack's copy leaves the table
    // alive.
    lua_settop(L, top);
    return style;
}

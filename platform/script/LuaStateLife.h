#pragma once
// Tells registry holders (TLuaTable, TLuaObjectWrapper) whether their Lua state still exists, so
// one that outlives the state (a static released after shutdown) never touches freed memory.
#include <boost/shared_ptr.hpp>

struct lua_State;

struct TLuaStateLife {
    lua_State* state = nullptr;  // the state the token was made for (its main thread)
    bool alive = true;           // cleared while the state closes
};

// The token of `L`, made on first use: a userdata in the registry whose finalizer (run by
// lua_close) clears `alive`. Make it first from the main thread; TScript does so at once.
boost::shared_ptr<TLuaStateLife> LuaStateLife(lua_State* L);

/*
 * Keeps one shared token per Lua state in the registry and marks it dead when the state closes;
 * C++ holders share its ownership, so the token can outlive the state.
 */
#include "platform/script/LuaStateLife.h"

#include <new>

#include "platform/script/LuaApi.h"

namespace {
char kLifeKey;

using TLifeRef = boost::shared_ptr<TLuaStateLife>;

int CollectLife(lua_State* L) {
    auto* holder = static_cast<TLifeRef*>(lua_touserdata(L, 1));
    if (holder) {
        if (*holder) (*holder)->alive = false;
        // Lua frees only the raw block, so the shared_ptr built in it by placement new must be
        // destroyed by hand, or its count would never drop.
        holder->~TLifeRef();
    }
    return 0;
}
}  // namespace

boost::shared_ptr<TLuaStateLife> LuaStateLife(lua_State* L) {
    if (!L) return {};
    lua_pushlightuserdata(L, &kLifeKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (auto* holder = static_cast<TLifeRef*>(lua_touserdata(L, -1))) {
        TLifeRef life = *holder;
        lua_pop(L, 1);
        return life;
    }
    lua_pop(L, 1);

    TLifeRef life(new TLuaStateLife);
    life->state = L;
    lua_pushlightuserdata(L, &kLifeKey);
    void* block = lua_newuserdata(L, sizeof(TLifeRef));
    new (block) TLifeRef(life);
    lua_newtable(L);
    lua_pushcfunction(L, CollectLife);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return life;
}

/*
 * Stores a Lua value in the registry with the wrapper's own address as the key, next to a life
 * token telling whether the state still exists. Set writes the entry, Push reads it back and
 * Release erases it; the last two ask GetState first, so a closed state is left alone.
 */
#include "platform/script/TLuaObjectWrapper.h"

#include "platform/script/LuaApi.h"
#include "platform/script/LuaStateLife.h"

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* L, int index) { Set(L, index); }

// The key is this object's address, so copying mLife alone would leave the copy without an entry;
// the value travels over the stack and is stored again.
TLuaObjectWrapper::TLuaObjectWrapper(const TLuaObjectWrapper& other) {
    if (lua_State* L = other.GetState()) {
        other.Push(L);
        Set(L, -1);
        lua_pop(L, 1);
    }
}

TLuaObjectWrapper& TLuaObjectWrapper::operator=(const TLuaObjectWrapper& other) {
    if (this == &other) return *this;
    if (lua_State* L = other.GetState()) {
        other.Push(L);
        Set(L, -1);
        lua_pop(L, 1);
    } else {
        Release();
    }
    return *this;
}

TLuaObjectWrapper::~TLuaObjectWrapper() { Release(); }

lua_State* TLuaObjectWrapper::GetState() const {
    return (mLife && mLife->alive) ? mLife->state : nullptr;
}

bool TLuaObjectWrapper::IsSet() const { return GetState() != nullptr; }

void TLuaObjectWrapper::Set(lua_State* L, int index) {
    if (!L) return;
    if (lua_isnil(L, index) || lua_isnone(L, index)) {
        Release();
        return;
    }
    lua_pushvalue(L, index);  // before anything moves the stack, so relative indexes hold
    // Within one state the write below replaces the old entry; an entry in another state would
    // stay there once mLife is replaced.
    if (GetState() && mLife->state != LuaStateLife(L)->state) Release();  // another state
    mLife = LuaStateLife(L);
    lua_pushlightuserdata(L, this);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Release() {
    if (lua_State* L = GetState()) {
        lua_pushlightuserdata(L, this);
        lua_pushnil(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    mLife.reset();
}

bool TLuaObjectWrapper::Push(lua_State* L) const {
    if (!L) return false;
    if (!GetState()) {
        lua_pushnil(L);
        return false;
    }
    // The lookup uses the registry of `L`, so `L` must be the holding state or one of its
    // coroutines, which share that registry.
    lua_pushlightuserdata(L, const_cast<TLuaObjectWrapper*>(this));
    lua_rawget(L, LUA_REGISTRYINDEX);
    return true;
}

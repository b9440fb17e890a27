#pragma once
// Keeps one Lua value alive from C++: the value sits in the registry under the wrapper's own
// address. Destroying (or releasing) the wrapper removes the entry, so Lua may collect the value.
#include <boost/shared_ptr.hpp>

struct lua_State;
struct TLuaStateLife;

class TLuaObjectWrapper {
public:
    TLuaObjectWrapper() = default;
    // Holds the value at stack `index` of `L` (nil holds nothing); the stack is left as it was.
    TLuaObjectWrapper(lua_State* L, int index);
    // A copy holds the same value under its own entry.
    TLuaObjectWrapper(const TLuaObjectWrapper& other);
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper& other);
    ~TLuaObjectWrapper();

    void Set(lua_State* L, int index);
    void Release();
    bool IsSet() const;
    lua_State* GetState() const;
    // Pushes the value onto `L` (nil when nothing is held); false when nil was pushed.
    bool Push(lua_State* L) const;

private:
    boost::shared_ptr<TLuaStateLife> mLife;
};

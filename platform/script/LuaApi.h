#pragma once
// The one door from game code to the Lua 5.1 C API. We link the C++ build of Lua 5.1
// (lua5.1-c++): a Lua error is a C++ exception, so luaL_error and luaL_check* unwind our
// frames and run destructors on the way out.
//
// The rule at the boundary: a C++ exception of our own must never travel through Lua's frames
// (Lua would swallow it as an unnamed error, with no message and no traceback). Every C function
// that Lua calls either comes from TScript::RegisterFunction, which guards it, or wraps its body
// in LuaGuarded.
#include <lua.hpp>

#include <cstring>
#include <exception>

// Runs body(L) as the body of a Lua C function. A C++ exception thrown inside becomes a Lua error
// with the exception's text, raised once the exception object is gone. Lua's own errors pass
// through untouched: the C++ build throws them as a pointer, which the first handler rethrows.
template <class Body>
int LuaGuarded(lua_State* L, Body&& body) {
    char message[256];
    try {
        return body(L);
    } catch (void*) {
        throw;
    } catch (const std::exception& e) {
        std::strncpy(message, e.what(), sizeof(message) - 1);
        message[sizeof(message) - 1] = '\0';
    } catch (...) {
        std::strcpy(message, "unknown C++ exception");
    }
    return luaL_error(L, "C++ exception in a script function: %s", message);
}

// The pointer kept in the userdata upvalue of a function registered with
// TScript::RegisterFunction (the userdata block holds exactly that pointer).
inline void* LuaUpvaluePointer(lua_State* L) {
    void* block = lua_touserdata(L, lua_upvalueindex(1));
    if (!block) return nullptr;
    void* p = nullptr;
    std::memcpy(&p, block, sizeof(p));
    return p;
}

#pragma once
// One Lua 5.1 state with the libraries data scripts may use (LuaLibraries.h), and the safe ways
// to run code in it. Every run goes through a debug.traceback handler and under the instruction
// budget (LuaBudget.h). A failure is logged (one entry: the message and the traceback) and
// reported as false; nothing is thrown, nothing is fatal, and the stack is back where it was.
#include <cstddef>
#include <initializer_list>

#include <boost/shared_ptr.hpp>

#include "platform/core/TSharedString.h"

struct lua_State;
extern "C" {
typedef int (*lua_CFunction)(lua_State*);
}
struct TLuaStateLife;

// An argument of TScript::CallFunction: a number or a text.
struct TScriptArg {
    TScriptArg(double n) : isNumber(true), number(n) {}
    TScriptArg(int n) : isNumber(true), number(n) {}
    TScriptArg(const char* s) : text(s) {}
    TScriptArg(const TSharedString& s) : text(s) {}

    bool isNumber = false;
    double number = 0;
    TSharedString text;
};

class TScript {
public:
    TScript();
    ~TScript();
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    lua_State* GetState() const { return mState; }
    // The TScript that owns `L` (null for a state made elsewhere).
    static TScript* FromState(lua_State* L);

    // Runs a chunk of Lua text.
    bool DoLuaString(const TSharedString& text);
    // Runs a script file of the data folder; the chunk is named after the file, so messages read
    // "scripts/x.lua:3: ...". A missing file is logged and gives false.
    bool ExecuteFile(const TSharedString& virtualPath);
    // Calls the global function `name` with numbers and texts. `firstResult`, when given, receives
    // the first result as text (empty when it is not a string or a number). A missing global is
    // logged and gives false.
    bool CallFunction(const TSharedString& name, std::initializer_list<TScriptArg> args = {},
                      TSharedString* firstResult = nullptr);

    // Calls the function lying below its `nargs` arguments at the top of the stack, under the
    // traceback handler. On success the `nresults` results (LUA_MULTRET: all) replace function
    // and arguments; on failure both are popped and the error is logged, naming `what`.
    bool CallProtected(int nargs, int nresults, const char* what);

    // Makes the global `name` a C closure of `fn` with one upvalue: a full userdata whose block
    // holds `upvalue` (read it with LuaUpvaluePointer). A later registration of the same name
    // replaces the earlier one. The closure is guarded: a C++ exception from `fn` turns into a
    // Lua error.
    void RegisterFunction(const char* name, lua_CFunction fn, void* upvalue);
    // The same with a block of `size` bytes copied from `data` (an object and a member to call):
    // lua_touserdata(L, lua_upvalueindex(1)) gives the copy.
    void RegisterFunctionData(const char* name, lua_CFunction fn, const void* data, size_t size);

private:
    bool RunChunk(const char* bytes, size_t length, const char* chunkName, const char* what);
    void LogFailure(const char* what);

    lua_State* mState = nullptr;
    boost::shared_ptr<TLuaStateLife> mLife;
};

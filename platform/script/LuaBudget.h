#pragma once
// The instruction budget of script calls. A count hook ends any call into a state that runs
// past its budget with a Lua error (logged with its traceback by whoever made the call), so no
// script, however it loops, can hang the game.
//
// Calls nest (a script function that runs more script): the inner calls spend the outermost
// call's budget, so nesting never buys a script more time. Once a call has spent it, the
// scripts' own pcall, xpcall and coroutine.resume pass the error on instead of catching it
// (LuaOpenScriptLibraries installs those).
struct lua_State;

// Lua instructions one outermost call may run (some tens of milliseconds).
const long kLuaInstructionBudget = 20000000;

// Sets the hook up in a new state (before any script runs; coroutines inherit it).
void LuaInstallBudget(lua_State* L);
// The budget of the calls that start after this (tests use small ones). At least 1000.
void LuaSetInstructionBudget(lua_State* L, long instructions);
// True while the running outermost call has spent its budget.
bool LuaBudgetSpent(lua_State* L);

// One call into `L` while it lives: the outermost scope starts a fresh budget, nested ones
// share it. Does nothing in a state without a budget.
class TLuaBudgetScope {
public:
    explicit TLuaBudgetScope(lua_State* L);
    ~TLuaBudgetScope();
    TLuaBudgetScope(const TLuaBudgetScope&) = delete;
    TLuaBudgetScope& operator=(const TLuaBudgetScope&) = delete;

private:
    struct TLuaBudget* mBudget;
};

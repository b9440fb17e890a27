#include "platform/script/LuaBudget.h"

#include <new>

#include "platform/script/LuaApi.h"

// Lives in a userdata in the registry, so it goes with the state.
struct TLuaBudget {
    long instructions = kLuaInstructionBudget;
    long periodsLeft = 0;  // of the running call
    int depth = 0;         // open scopes
    bool spent = false;
};

namespace {

char kBudgetKey;
// The hook runs every this many instructions: often enough to stop a loop at once, rarely
// enough to cost nothing.
const int kHookPeriod = 1000;

TLuaBudget* BudgetOf(lua_State* L) {
    if (!L) return nullptr;
    lua_pushlightuserdata(L, &kBudgetKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* budget = static_cast<TLuaBudget*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return budget;
}

void CountHook(lua_State* L, lua_Debug*) {
    TLuaBudget* budget = BudgetOf(L);
    // Outside any call (a state being closed, say) nothing is counted.
    if (!budget || budget->depth == 0) return;
    if (budget->periodsLeft > 0) {
        --budget->periodsLeft;
        return;
    }
    // Raised again every period until the outermost call ends, whatever the script catches.
    budget->spent = true;
    luaL_where(L, 0);
    lua_pushfstring(L, "the script ran past its budget of %d instructions and was stopped",
                    static_cast<int>(budget->instructions));
    lua_concat(L, 2);
    lua_error(L);
}

int InstallBody(lua_State* L) {
    lua_pushlightuserdata(L, &kBudgetKey);
    new (lua_newuserdata(L, sizeof(TLuaBudget))) TLuaBudget();  // trivially destructible
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

}  // namespace

void LuaInstallBudget(lua_State* L) {
    if (!L || BudgetOf(L)) return;
    if (lua_cpcall(L, InstallBody, nullptr) != 0) {  // out of memory: no budget, but no crash
        lua_pop(L, 1);
        return;
    }
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookPeriod);
}

void LuaSetInstructionBudget(lua_State* L, long instructions) {
    if (TLuaBudget* budget = BudgetOf(L)) budget->instructions = instructions < kHookPeriod ? kHookPeriod : instructions;
}

bool LuaBudgetSpent(lua_State* L) {
    TLuaBudget* budget = BudgetOf(L);
    return budget && budget->spent;
}

TLuaBudgetScope::TLuaBudgetScope(lua_State* L) : mBudget(BudgetOf(L)) {
    if (!mBudget) return;
    if (mBudget->depth++ == 0) {
        mBudget->periodsLeft = mBudget->instructions / kHookPeriod;
        mBudget->spent = false;
    }
}

TLuaBudgetScope::~TLuaBudgetScope() {
    if (mBudget && --mBudget->depth == 0) mBudget->spent = false;
}

// No script can hang the game: a call that runs past its instruction budget ends with a logged
// error and a traceback, whatever the script does to catch it, and the state goes on working.
#include <gtest/gtest.h>

#include <string>

#include "platform/script/LuaApi.h"
#include "platform/script/LuaBudget.h"
#include "platform/script/TScript.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

const long kSmallBudget = 200000;

double GlobalNumber(TScript& s, const char* name) {
    lua_State* L = s.GetState();
    lua_getglobal(L, name);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

int RunLoopingText(lua_State* L) {
    lua_pushboolean(L, TScript::FromState(L)->DoLuaString("while true do end"));
    return 1;
}

}  // namespace

TEST(ScriptBudget, EndlessScriptsAreStoppedWithATraceback) {
    const char* hangs[] = {
        "while true do end",
        "repeat local x = 1 until false",
        "local function spin() return spin() end spin()",
        "for i = 1, math.huge do end",
        "while true do pcall(function() while true do end end) end",
        "while true do pcall(error) end",
        "while true do xpcall(function() while true do end end, function(e) while true do end end) end",
        "local co = coroutine.create(function() while true do end end) while true do coroutine.resume(co) end",
        "while true do pcall(coroutine.wrap(function() while true do end end)) end",
        "while true do pcall(load, function() while true do end end) end",
        "string.gsub(string.rep('a', 10), '.', function() while true do end end)",
        "table.sort({3, 1, 2, 5, 4}, function(a, b) while true do end end)",
        "local t = setmetatable({}, {__index = function() while true do end end}) return t.x",
    };
    TScript script;
    LuaSetInstructionBudget(script.GetState(), kSmallBudget);
    for (const char* text : hangs) {
        LogCapture log;
        EXPECT_FALSE(script.DoLuaString(text)) << text;
        ASSERT_GE(log.Lines().size(), 1u) << text;
        const std::string& line = log.Lines().back();
        EXPECT_NE(line.find("ran past its budget of 200000 instructions"), std::string::npos) << line;
        EXPECT_NE(line.find("stack traceback:"), std::string::npos) << line;
        EXPECT_EQ(lua_gettop(script.GetState()), 0) << text;
        // A fresh budget for the next call.
        EXPECT_TRUE(script.DoLuaString("n = 0 for i = 1, 10000 do n = n + i end")) << text;
        EXPECT_EQ(GlobalNumber(script, "n"), 50005000) << text;
    }
}

TEST(ScriptBudget, NestedRunsSpendTheOutermostBudget) {
    TScript script;
    script.RegisterFunction("Loop", RunLoopingText, nullptr);
    LuaSetInstructionBudget(script.GetState(), kSmallBudget);
    LogCapture log;
    // The nested run spends the budget; the caller is stopped within one hook period after.
    EXPECT_FALSE(script.DoLuaString("nested = Loop() n = 0 while true do n = n + 1 end"));
    EXPECT_EQ(log.Count("ran past its budget"), 2) << "the nested run and its caller";
    EXPECT_LE(GlobalNumber(script, "n"), 1000);
    // CallFunction is budgeted too.
    ASSERT_TRUE(script.DoLuaString("function Spin() while true do end end"));
    EXPECT_FALSE(script.CallFunction("Spin"));
}

TEST(ScriptBudget, TheDefaultBudgetLetsRealWorkThroughAndStopsLoops) {
    TScript script;
    // About four million instructions: far more than any screen script needs.
    EXPECT_TRUE(script.DoLuaString("local t = {} for i = 1, 1000000 do t[i % 100 + 1] = i end"));
    LogCapture log;
    EXPECT_FALSE(script.DoLuaString("while true do end"));
    EXPECT_EQ(log.Count("budget of 20000000 instructions"), 1);
}

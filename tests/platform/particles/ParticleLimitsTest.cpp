// What effect scripts may use and how long they may run: the script sandbox, without bytecode,
// and the instruction budget.
#include <gtest/gtest.h>

#include <string>

#include "platform/particles/TLuaParticleSystem.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaBudget.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

const long kSmallBudget = 200000;

// Runs `text` (which sets the global `result`) as an effect's load and returns tostring(result).
std::string ResultOf(const std::string& text) {
    TLuaParticleSystem effect;
    effect.SetSeed(3);
    if (!effect.LoadText("fx/probe.lua", text + "\nresult = tostring(result)")) return "failed";
    lua_State* L = effect.GetState();
    lua_getglobal(L, "result");
    size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    const std::string out = s ? std::string(s, length) : "";
    lua_pop(L, 1);
    return out;
}

}  // namespace

TEST(ParticleLimits, LibrariesAreTheScriptSandbox) {
    EXPECT_EQ(ResultOf("result = io == nil and os == nil and debug == nil and dofile == nil and loadfile == nil"),
              "true");
    EXPECT_EQ(ResultOf("result = loadstring(string.dump(function() end)) == nil"), "true");
    EXPECT_EQ(ResultOf("result = loadstring('return 1')()"), "1");
    LogCapture log;
    TLuaParticleSystem effect;
    const std::string bytes = ResultOf("result = string.dump(function() Emitter{ burst = 1 } end)");
    EXPECT_FALSE(effect.LoadText("fx/compiled.lua", bytes));
    EXPECT_TRUE(effect.HasFailed());
    EXPECT_EQ(log.Count("fx/compiled.lua: precompiled chunks are refused"), 1);
}

TEST(ParticleLimits, ScriptsThatLoopEndTheirEffect) {
    struct Case {
        const char* what;
        const char* text;
        bool loads;
    } cases[] = {
        {"at load", "while true do end", false},
        {"in Update", "Emitter{ rate = 10 } function Update(ms) while true do end end", true},
        {"caught in Update", "function Update(ms) while true do pcall(function() while true do end end) end end",
         true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TLuaParticleSystem effect;
        LuaSetInstructionBudget(effect.GetState(), kSmallBudget);
        EXPECT_EQ(effect.LoadText("fx/loop.lua", c.text), c.loads) << c.what;
        effect.Update(12);
        effect.Update(12);
        EXPECT_TRUE(effect.HasFailed()) << c.what;
        EXPECT_TRUE(effect.IsDone()) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].find("fx/loop.lua"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("ran past its budget"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("stack traceback:"), std::string::npos) << log.Lines()[0];
    }
}

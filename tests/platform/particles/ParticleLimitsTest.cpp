// What effect scripts may use: the script sandbox, without bytecode.
#include <gtest/gtest.h>

#include <string>

#include "platform/particles/TLuaParticleSystem.h"
#include "platform/script/LuaApi.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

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


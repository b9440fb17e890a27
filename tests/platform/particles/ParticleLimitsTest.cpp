// Effect scripts that ask for too much or loop: caps on emitters and particles, the instruction
// budget, the libraries they get, and math.random at the ends of the number range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/particles/TLuaParticleSystem.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaBudget.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

// Handed to LuaSetInstructionBudget so that the looping scripts are cut off quickly.
const long kSmallBudget = 200000;

// Runs `text` (which sets the global `result`) as an effect's load and returns tostring(result).
std::string ResultOf(const std::string& text) {
    TLuaParticleSystem effect;
    effect.SetSeed(3);
    // The conversion is appended to the script and runs as part of the load, so an error in the
    // text shows up as the word failed.
    if (!effect.LoadText("fx/probe.lua", text + "\nresult = tostring(result)")) return "failed";
    lua_State* L = effect.GetState();
    lua_getglobal(L, "result");
    size_t length = 0;
    // The length is needed because a result may be dumped bytecode with zero bytes in it. The copy
    // outlives the effect, whose Lua state ends with this function.
    const char* s = lua_tolstring(L, -1, &length);
    const std::string out = s ? std::string(s, length) : "";
    lua_pop(L, 1);
    return out;
}

// What the game's "CreateFx" does, reduced to the nesting: loads a child effect from a script
// while that script runs.
const char* kSelfMaking = "depth = (depth or 0) + 1 Spawn()";
// Spawn is a plain C function and finds the running test's list through this pointer. The test
// sets it before loading and clears it at the end.
std::vector<std::unique_ptr<TLuaParticleSystem>>* gChildren = nullptr;

// Each child gets the same Spawn and the same script, so it makes the next child from inside its
// own load, until a load is refused.
int Spawn(lua_State* L) {
    gChildren->emplace_back(new TLuaParticleSystem);
    // The reference stays good while nested calls append to the list, because a growing vector
    // moves the pointers and not the systems they own.
    TLuaParticleSystem& child = *gChildren->back();
    lua_register(child.GetState(), "Spawn", Spawn);
    child.LoadText("fx/self.lua", kSelfMaking);
    return 0;
}

}  // namespace

TEST(ParticleLimits, AnEffectThatLoadsItselfStopsAtTheNestingLimit) {
    std::vector<std::unique_ptr<TLuaParticleSystem>> children;
    gChildren = &children;
    LogCapture log;
    TLuaParticleSystem effect;
    lua_register(effect.GetState(), "Spawn", Spawn);
    EXPECT_TRUE(effect.LoadText("fx/self.lua", kSelfMaking));
    // The outer effect is the first load and 15 children fill the 16 levels. The sixteenth child
    // is already in the list when its load is refused, so only the last one has failed.
    EXPECT_EQ(static_cast<int>(children.size()), kMaxNestedEffectLoads);
    EXPECT_TRUE(children.back()->HasFailed());
    EXPECT_FALSE(children[children.size() - 2]->HasFailed());
    EXPECT_EQ(log.Count("more than 16 deep"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Loads after that are not held back.
    TLuaParticleSystem later;
    EXPECT_TRUE(later.LoadText("fx/later.lua", "Emitter{ burst = 1 }"));
    gChildren = nullptr;
}

TEST(ParticleLimits, EmittersPastTheCapAreRefusedOnce) {
    LogCapture log;
    TLuaParticleSystem effect;
    ASSERT_TRUE(effect.LoadText("fx/many.lua",
                                "ids = {} for i = 1, 100 do ids[i] = Emitter{ rate = 1 } end\n"
                                "assert(ids[64] == 64 and ids[65] == 0 and ids[100] == 0)\n"
                                "assert(StopEmitter(0) == false and StopEmitter(1e300) == false)"))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    // Emitters 65 to 100 get the id 0 instead of raising an error. StopEmitter answers false to 0
    // and to a number far beyond any id, so the script runs on.
    EXPECT_EQ(effect.GetEmitterCount(), kMaxEmittersPerEffect);
    EXPECT_EQ(log.Count("more than 64 emitters"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ParticleLimits, AnEffectNeverHoldsMoreThanTheParticleCap) {
    LogCapture log;
    TLuaParticleSystem effect;
    ASSERT_TRUE(effect.LoadText("fx/flood.lua",
                                "for i = 1, 8 do Emitter{ burst = 100000, max = 10000, rate = 100000, life = 100 } end"));
    // A burst far above the cap is still an accepted value; it is cut when the particles are made.
    EXPECT_EQ(log.Count("Emitter key 'burst'"), 0);
    for (int i = 0; i < 5; ++i) {
        effect.Update(12);
        // A single emitter's max already equals the cap, so the eight have to share it and the
        // total stays at 10000, not 80000.
        EXPECT_EQ(effect.GetParticleCount(), kMaxParticlesPerEffect);
    }
    EXPECT_EQ(log.Count("10000 particles live"), 1);
    // A larger "max" is refused like any bad key.
    ASSERT_TRUE(effect.LoadText("fx/max.lua", "Emitter{ burst = 20000, max = 20000 }"));
    effect.Update(12);
    EXPECT_EQ(effect.GetParticleCount(), 256) << "the default max";
    EXPECT_EQ(log.Count("Emitter key 'max'"), 1);
}

TEST(ParticleLimits, MathRandomAtTheEndsOfTheNumberRange) {
    // The first range holds 4294967296 values, one more than an unsigned 32-bit number can
    // express. The others cover a range of one value, bounds far beyond any integer type, and 2.9,
    // which acts as 2. Empty and non-finite ranges must raise an error that pcall can catch, while
    // randomseed accepts any number.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"local v = math.random(-2147483648, 2147483647) result = v >= -2147483648 and v <= 2147483647 "
         "and v == math.floor(v)", "true"},
        {"local v = math.random(2147483647, 2147483647) result = v", "2147483647"},
        {"local v = math.random(-1e300, 1e300) result = v >= -1e300 and v <= 1e300", "true"},
        {"local v = math.random(1e300) result = v >= 1 and v <= 1e300", "true"},
        {"local v = math.random(2.9) result = v == 1 or v == 2", "true"},
        {"result = pcall(math.random, 0, 1/0)", "false"},
        {"result = pcall(math.random, 0/0)", "false"},
        {"result = pcall(math.random, 5, 4)", "false"},
        {"math.randomseed(1e300) math.randomseed(-1) math.randomseed(0/0) result = math.random(3) <= 3", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultOf(c.text), c.expected) << c.text;
}

TEST(ParticleLimits, LibrariesAreTheScriptSandbox) {
    EXPECT_EQ(ResultOf("result = io == nil and os == nil and debug == nil and dofile == nil and loadfile == nil"),
              "true");
    // Bytecode from string.dump has to come back as nil, while the next check shows that source
    // text still compiles.
    EXPECT_EQ(ResultOf("result = loadstring(string.dump(function() end)) == nil"), "true");
    EXPECT_EQ(ResultOf("result = loadstring('return 1')()"), "1");
    LogCapture log;
    TLuaParticleSystem effect;
    // This is a working compiled chunk from another effect, so the load below is refused for its
    // form and not for an error in it.
    const std::string bytes = ResultOf("result = string.dump(function() Emitter{ burst = 1 } end)");
    EXPECT_FALSE(effect.LoadText("fx/compiled.lua", bytes));
    EXPECT_TRUE(effect.HasFailed());
    EXPECT_EQ(log.Count("fx/compiled.lua: precompiled chunks are refused"), 1);
}

TEST(ParticleLimits, ScriptsThatLoopEndTheirEffect) {
    // The last script catches the error with pcall and loops again, so stopping the inner call is
    // not enough; the whole Update has to end.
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
        // Set before the load, because the first script already loops there.
        LuaSetInstructionBudget(effect.GetState(), kSmallBudget);
        EXPECT_EQ(effect.LoadText("fx/loop.lua", c.text), c.loads) << c.what;
        effect.Update(12);
        // The second update shows that a stopped effect neither runs its loop again nor logs
        // another line.
        effect.Update(12);
        EXPECT_TRUE(effect.HasFailed()) << c.what;
        EXPECT_TRUE(effect.IsDone()) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].find("fx/loop.lua"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("ran past its budget"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("stack traceback:"), std::string::npos) << log.Lines()[0];
    }
}

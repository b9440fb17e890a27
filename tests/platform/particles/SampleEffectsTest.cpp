// The effect scripts shipped in data/fx load cleanly and behave as their comments say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/VirtualFs.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/particles/TParticleEvalContext.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/script/LuaApi.h"
#include "tests/support/TestSupport.h"

namespace {

// Answers each evaluation with the same point, in place of a function the game would install.
struct TFixedPoint : TParticleFunction {
    TFixedPoint(const char* functionName, TVec2 p) : TParticleFunction(functionName), point(p) {}
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override {
        const float v[2] = {point.x, point.y};
        context.Push(v, 2);
        return true;
    }
    TVec2 point;
};

// Filled by RecordCreateFx, which as a plain C function has no object to store into. A test clears
// it before loading.
std::vector<std::string> gCreated;

// Stands in for the game's CreateFx: records the child spec it was asked for.
int RecordCreateFx(lua_State* L) {
    // Reads the field from the table passed as first argument. A value that is neither a string
    // nor a number is recorded as empty text, so the call still counts.
    lua_getfield(L, 1, "spec");
    gCreated.push_back(lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
    return 0;
}

class SampleEffects : public ::testing::Test {
protected:
    void SetUp() override { SetDataFolder(testsupport::SourceDataDir()); }
    // Runs even when a test stops at a failed ASSERT, so the shared data folder is put back in
    // that case too.
    void TearDown() override { SetDataFolder("data"); }
    // Called before Load, so that the script finds both functions and CreateFx while it runs. The
    // fixed seed makes the results repeatable.
    void Prepare(TLuaParticleSystem& s) {
        s.SetSeed(3);
        s.AddFunction(&locus);
        s.AddFunction(&up);
        lua_register(s.GetState(), "CreateFx", RecordCreateFx);
    }
    // The fixture owns both functions, so they outlive the systems created in the test bodies,
    // which are given only their addresses.
    TFixedPoint locus{"dLocus", TVec2(400, 300)};
    TFixedPoint up{"dUp", TVec2(0, -1)};
};

}  // namespace

TEST_F(SampleEffects, SparkleRunsOnAndAsksForItsBurst) {
    testsupport::LogCapture log;
    gCreated.clear();
    TLuaParticleSystem s;
    Prepare(s);
    ASSERT_TRUE(s.Load("fx/sparkle.lua"));
    // The script asks for its child effect during the load, before the first update.
    ASSERT_EQ(gCreated.size(), 1u);
    EXPECT_EQ(gCreated[0], "spark_burst.lua");
    for (int i = 0; i < 400; ++i) s.Update(12);  // almost 5 s
    EXPECT_FALSE(s.IsDone());
    ASSERT_GT(s.GetParticleCount(), 0);
    for (const TParticle& p : s.GetEmitter(0).GetParticles()) {
        // The particles must stay within 60 of (400, 300), the point that dLocus gives.
        EXPECT_NEAR(p.pos.x, 400, 60);
        EXPECT_NEAR(p.pos.y, 300, 60);
    }
    EXPECT_EQ(log.Count("Particle script"), 0);
}

TEST_F(SampleEffects, SparkBurstEndsAfterHalfASecond) {
    testsupport::LogCapture log;
    TLuaParticleSystem s;
    Prepare(s);
    ASSERT_TRUE(s.Load("fx/spark_burst.lua"));
    int steps = 0;
    // The limit of 200 steps ends the loop if the script never calls itself done; the exact count
    // below would then fail.
    while (!s.IsDone() && steps < 200) {
        s.Update(12);
        ++steps;
    }
    EXPECT_EQ(steps, 42);  // 504 ms: the first step at or past 500
    EXPECT_EQ(log.Count("Particle script"), 0);
}

TEST(SampleEffectsBare, SparkleWithoutTheGameStillLoads) {
    SetDataFolder(testsupport::SourceDataDir());
    TLuaParticleSystem s;  // no CreateFx, no dLocus: the script copes
    EXPECT_TRUE(s.Load("fx/sparkle.lua"));
    // One long step of 100 ms is enough to run the script once after loading without the game's
    // functions.
    s.Update(100);
    EXPECT_FALSE(s.IsDone());
    SetDataFolder("data");
}

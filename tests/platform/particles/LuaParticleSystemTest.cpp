/*
 * Runs small Lua effect scripts through TLuaParticleSystem and checks the particles, emitters, log
 * lines and finished state that result. Loading a text runs the script, whose Emitter calls create
 * the emitters; Update then advances the time, emits and moves particles, and calls the script's
 * own Update if it has one. Game functions are added before the load, because a bare name is
 * looked up while the script runs. Most steps are 12 ms, and the expected counts follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/files/VirtualFs.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/particles/TParticleEvalContext.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/script/LuaApi.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// A game-side function that hands the system a point, as the effect sprites do.
struct TPointFunction : TParticleFunction {
    TPointFunction(const char* functionName, TVec2 p) : TParticleFunction(functionName), point(p) {}
    // Matches the two floats that Evaluate pushes, the x and y of the point.
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override {
        ++calls;
        const float v[2] = {point.x, point.y};
        context.Push(v, 2);
        return true;
    }
    TVec2 point;
    // Lets a test see how often the system evaluated this object, and that a replaced one was not
    // asked at all.
    int calls = 0;
};

// Lists positions emitter by emitter in stored order, so that two runs can be compared index by
// index.
std::vector<TVec2> Positions(const TLuaParticleSystem& s) {
    std::vector<TVec2> out;
    for (int i = 0; i < s.GetEmitterCount(); ++i)
        for (const TParticle& p : s.GetEmitter(i).GetParticles()) out.push_back(p.pos);
    return out;
}

// Steps of 12 ms turn counts into effect time: 40 steps are 480 ms.
void Steps(TLuaParticleSystem& s, int steps) {
    for (int i = 0; i < steps; ++i) s.Update(12);
}

const char* kBurst =
    "Emitter{ burst = 10, life = {0.3, 0.5}, speed = {20, 60}, angle = 180, gravity = {0, 50} }";

}  // namespace

TEST(LuaParticleSystem, BurstRunsUntilEveryParticleDied) {
    TLuaParticleSystem s;
    s.SetSeed(7);
    ASSERT_TRUE(s.LoadText("burst.lua", kBurst));
    EXPECT_FALSE(s.IsDone());
    // The first update emits the whole burst, which uses up the emitter.
    s.Update(12);
    EXPECT_EQ(s.GetParticleCount(), 10);
    EXPECT_TRUE(s.GetEmitter(0).IsFinished());
    EXPECT_FALSE(s.IsDone());  // finished emitting, but particles live

    // The update above counts as step one. Every life is at least 0.3 s, so the effect cannot end
    // before about step 25, as 25 x 12 ms is 300 ms.
    int steps = 1;
    // The limit of 1000 makes an effect that never ends fail the checks below instead of hanging
    // the test.
    while (!s.IsDone() && steps < 1000) {
        s.Update(12);
        ++steps;
    }
    EXPECT_TRUE(s.IsDone());
    EXPECT_EQ(s.GetParticleCount(), 0);
    // Lives are at most 0.5 s: 42 steps of 12 ms, give or take the birth step.
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 44);
}

TEST(LuaParticleSystem, NonFiniteNumbersKeepTheirDefaults) {
    testsupport::LogCapture log;
    TLuaParticleSystem s;
    ASSERT_TRUE(s.LoadText("inf.lua", "Emitter{ rate = 1/0, life = 0/0, count = 10 }"));
    // The rate is an infinity and the life is not a number. Each is refused with its own log line,
    // while the finite count stays in force.
    EXPECT_EQ(log.Count("inf.lua"), 2);
    for (int i = 0; i < 20; ++i) s.Update(12);  // must not convert an infinity to an integer
    EXPECT_LE(s.GetParticleCount(), 10);
}

TEST(LuaParticleSystem, SameSeedReplaysTheSameParticles) {
    // The emitter draws random values for its ranges, and at 120 ms, the tenth step, the script
    // draws one more for the size of a burst. Both kinds of draw must follow the seed for the
    // replay to match.
    const char* script =
        "Emitter{ rate = 50, life = 2, speed = {10, 90}, angle = 180, spread = {5, 5} }\n"
        "function Update(ms) if Time() == 120 then Emitter{ burst = Random(3, 6) } end end";
    TLuaParticleSystem a, b, c;
    a.SetSeed(42);
    b.SetSeed(42);
    c.SetSeed(43);
    ASSERT_TRUE(a.LoadText("rain.lua", script));
    ASSERT_TRUE(b.LoadText("rain.lua", script));
    ASSERT_TRUE(c.LoadText("rain.lua", script));
    Steps(a, 40);
    Steps(b, 40);
    Steps(c, 40);
    const std::vector<TVec2> pa = Positions(a), pb = Positions(b), pc = Positions(c);
    // Keeps the comparison from passing on nearly empty lists: 480 ms at 50 per second gives about
    // 24 particles from the first emitter alone.
    ASSERT_GT(pa.size(), 20u);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        // Compares without a tolerance, because the same seed and the same steps must give the
        // same floats.
        EXPECT_EQ(pa[i].x, pb[i].x) << i;
        EXPECT_EQ(pa[i].y, pb[i].y) << i;
    }
    // Unequal sizes already count as a difference, and they also skip the loop, which would
    // otherwise index pc by the size of pa.
    bool differs = pa.size() != pc.size();
    for (size_t i = 0; !differs && i < pa.size(); ++i) differs = !(pa[i] == pc[i]);
    EXPECT_TRUE(differs);
}

TEST(LuaParticleSystem, GameFunctionsGivePositionAndDirectionAtEachEmission) {
    TPointFunction locus("dLocus", TVec2(300, 200));
    TPointFunction up("dUp", TVec2(0, -1));
    TLuaParticleSystem s;
    s.SetSeed(1);
    s.AddFunction(&locus);
    s.AddFunction(&up);
    // Bare and quoted names both reach the functions.
    ASSERT_TRUE(s.LoadText("follow.lua", "Emitter{ pos = dLocus, dir = 'dUp', speed = 100, rate = 1000/12, life = 5 }"));

    // At 1000/12 per second one particle falls due in each 12 ms step, so each update here adds
    // one and evaluates both functions once.
    s.Update(12);
    ASSERT_EQ(s.GetParticleCount(), 1);
    EXPECT_EQ(locus.calls, 1);
    EXPECT_EQ(up.calls, 1);
    TParticle first = s.GetEmitter(0).GetParticles()[0];
    EXPECT_FLOAT_EQ(first.pos.x, 300);
    EXPECT_FLOAT_EQ(first.pos.y, 200);
    EXPECT_NEAR(first.vel.x, 0, 1e-4);
    // Speed scales the direction: (0, -1) at 100 gives a velocity of (0, -100).
    EXPECT_NEAR(first.vel.y, -100, 1e-3);

    // The emitter moved and turned: the next particle is born there and flies the new way,
    // while the first one keeps flying from where it was born.
    locus.point = TVec2(10, 20);
    // The system was given the addresses of these objects, so the new values are seen at the next
    // emission without adding the functions again.
    up.point = TVec2(1, 0);
    s.Update(12);
    ASSERT_EQ(s.GetParticleCount(), 2);
    const TParticle& older = s.GetEmitter(0).GetParticles()[0];
    const TParticle& newer = s.GetEmitter(0).GetParticles()[1];
    // The new particle sits exactly on the function's point, so a particle is not moved in the
    // step of its birth.
    EXPECT_FLOAT_EQ(newer.pos.x, 10);
    EXPECT_FLOAT_EQ(newer.pos.y, 20);
    EXPECT_NEAR(newer.vel.x, 100, 1e-3);
    EXPECT_FLOAT_EQ(older.pos.x, 300);
    // One step of 0.012 s at -100 per second takes it from 200 to 198.8, although the direction
    // function now answers (1, 0).
    EXPECT_NEAR(older.pos.y, 200 - 100 * 0.012f, 1e-3);
}

TEST(LuaParticleSystem, FunctionReplacedOrMissing) {
    LogCapture log;
    TPointFunction a("dLocus", TVec2(1, 1)), b("dLocus", TVec2(5, 6));
    TLuaParticleSystem s;
    s.AddFunction(&a);
    s.AddFunction(&b);  // the same name again replaces
    ASSERT_TRUE(s.LoadText("two.lua",
                           "Emitter{ pos = 'dLocus', burst = 1, life = 1 }\n"
                           "Emitter{ pos = 'dNowhere', burst = 2, life = 1 }"));
    s.Update(12);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    EXPECT_FLOAT_EQ(s.GetEmitter(0).GetParticles()[0].pos.x, 5);
    // Without a function the position falls back to 0 and the emitter still runs.
    EXPECT_FLOAT_EQ(s.GetEmitter(1).GetParticles()[0].pos.x, 0);
    EXPECT_EQ(log.Count("two.lua: no particle function 'dNowhere'"), 1);  // once, not per particle
}

TEST(LuaParticleSystem, EmitterLimitsAndStop) {
    TLuaParticleSystem s;
    ASSERT_TRUE(s.LoadText("limits.lua",
                           "counted = Emitter{ rate = 1000, count = 7, life = 10 }\n"
                           "timed = Emitter{ rate = 100, duration = 0.1, life = 0.05 }\n"
                           "capped = Emitter{ rate = 1000, max = 4, life = 10 }\n"
                           "late = Emitter{ burst = 3, delay = 0.05, life = 10 }"));
    // After 36 ms a rate of 1000 has made 36 particles due, so count stops the first emitter at 7
    // and max holds the third at 4.
    Steps(s, 3);
    EXPECT_EQ(s.GetEmitter(0).GetEmittedCount(), 7);
    EXPECT_TRUE(s.GetEmitter(0).IsFinished());
    EXPECT_EQ(s.GetEmitter(2).GetParticles().size(), 4u);
    EXPECT_EQ(s.GetEmitter(3).GetEmittedCount(), 0);  // 36 ms < 50 ms delay
    Steps(s, 2);
    // At 60 ms the delay is over and the burst comes out whole.
    EXPECT_EQ(s.GetEmitter(3).GetEmittedCount(), 3);
    Steps(s, 5);
    EXPECT_TRUE(s.GetEmitter(1).IsFinished());  // 120 ms > 100 ms
    // The max limits live particles and not the total, so a full emitter is held back but not
    // finished.
    EXPECT_FALSE(s.GetEmitter(2).IsFinished());
    // StopEmitter counts from 1 and GetEmitter from 0, so stopping 3 finishes the emitter at index
    // 2. No emitter has the number 9.
    EXPECT_TRUE(s.StopEmitter(3));
    EXPECT_FALSE(s.StopEmitter(9));
    EXPECT_TRUE(s.GetEmitter(2).IsFinished());
}

TEST(LuaParticleSystem, ContinuousEffectEndsOnlyWhenToldTo) {
    TLuaParticleSystem loop, scripted;
    ASSERT_TRUE(loop.LoadText("loop.lua", "Emitter{ rate = 30, life = 0.2 }"));
    // The emitter has neither a count nor a duration, so even 2.4 s, twelve particle lives, do not
    // finish it.
    Steps(loop, 200);
    EXPECT_FALSE(loop.IsDone());

    // A script with Update ends through Done, even after its emitters finished.
    ASSERT_TRUE(scripted.LoadText("timer.lua",
                                  "Emitter{ burst = 2, life = 0.1 }\n"
                                  "function Update(ms) if Time() >= 500 then Done() end end"));
    // 41 steps are 492 ms, just short of the 500 at which the script calls Done. The particles
    // died long before, yet the script's Update keeps the effect going; step 42 reaches 504 ms.
    Steps(scripted, 41);
    EXPECT_EQ(scripted.GetParticleCount(), 0);
    EXPECT_FALSE(scripted.IsDone());
    scripted.Update(12);
    EXPECT_TRUE(scripted.IsDone());
    const uint32_t t = scripted.GetTimeMs();
    scripted.Update(12);  // a done effect no longer advances
    EXPECT_EQ(scripted.GetTimeMs(), t);
}

TEST(LuaParticleSystem, ScriptErrorsAreLoggedWithTheFileAndEndTheEffect) {
    struct Case {
        const char* name;
        const char* text;
        bool loads;
    } cases[] = {
        {"syntax.lua", "Emitter{ rate = 10 ", false},
        {"runtime.lua", "local x = nil; x.y = 1", false},
        {"badarg.lua", "Emitter(5)", false},
        {"later.lua", "Emitter{ rate = 10 }\nfunction Update(ms) if Time() > 24 then error('boom') end end", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TLuaParticleSystem s;
        EXPECT_EQ(s.LoadText(c.name, c.text), c.loads) << c.name;
        // Steps go on after the failure, even where the load itself failed, to show that the error
        // is logged once and not at each update. In later.lua it comes at 36 ms, the third step,
        // so two more follow it.
        Steps(s, 5);
        EXPECT_TRUE(s.IsDone()) << c.name;
        EXPECT_TRUE(s.HasFailed()) << c.name;
        EXPECT_EQ(log.Count(std::string("Particle script ") + c.name), 1) << c.name;
        // An error must not leave its message or a half-finished call on the Lua stack.
        EXPECT_EQ(lua_gettop(s.GetState()), 0) << c.name;
    }
}

TEST(LuaParticleSystem, BadEmitterValuesFallBackToDefaults) {
    LogCapture log;
    TLuaParticleSystem s;
    ASSERT_TRUE(s.LoadText("typo.lua", "Emitter{ burst = 2, speed = true, blend = 9, colour = {1, 0, 0}, life = 1 }"));
    s.Update(12);
    // A bad value costs only its own key: burst and life still apply, so two particles appear,
    // without speed.
    EXPECT_EQ(s.GetParticleCount(), 2);
    EXPECT_EQ(s.GetEmitter(0).GetSpec().blend, 0);
    EXPECT_FLOAT_EQ(s.GetEmitter(0).GetParticles()[0].vel.y, 0);
    EXPECT_EQ(log.Count("typo.lua: Emitter key 'speed'"), 1);
    EXPECT_EQ(log.Count("typo.lua: Emitter key 'blend'"), 1);
    EXPECT_EQ(log.Count("typo.lua: Emitter has no key 'colour'"), 1);
    EXPECT_FALSE(s.HasFailed());
}

TEST(LuaParticleSystem, LoadsThroughTheFileSystem) {
    TempDir dir;
    // The data folder is shared by the whole process, so the end of the test sets it back for the
    // tests that follow.
    SetDataFolder(dir.Path());
    dir.Write("fx/ok.lua", "Emitter{ burst = 3, life = 0.1 }");
    LogCapture log;
    TLuaParticleSystem s;
    EXPECT_TRUE(s.Load("fx/ok.lua"));
    EXPECT_EQ(s.GetScriptName(), "fx/ok.lua");
    EXPECT_EQ(s.GetEmitterCount(), 1);

    TLuaParticleSystem missing;
    EXPECT_FALSE(missing.Load("fx/none.lua"));
    // A system whose load failed counts as done without a single update.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_GE(log.Count("fx/none.lua"), 1);
    SetDataFolder("data");
}

TEST(LuaParticleSystem, ResetKeepsWhatTheGameInstalled) {
    TPointFunction locus("dLocus", TVec2(50, 60));
    TLuaParticleSystem s;
    s.AddFunction(&locus);
    lua_State* L = s.GetState();
    // Only the address matters, as a light userdata whose type the script asserts. If Reset or a
    // reload wiped the globals, the second load would fail there.
    int marker = 0;
    lua_pushlightuserdata(L, &marker);
    lua_setglobal(L, "gParent");
    const char* script =
        "assert(type(gParent) == 'userdata')\n"
        "Emitter{ pos = dLocus, rate = 100, life = 1 }\n"
        "function Update(ms) end";
    ASSERT_TRUE(s.LoadText("keep.lua", script));
    Steps(s, 3);
    s.Done();
    EXPECT_TRUE(s.IsDone());

    s.Reset();
    // Reset drops the emitters, while the added function and the global stay for the next load.
    EXPECT_EQ(s.GetEmitterCount(), 0);
    ASSERT_TRUE(s.LoadText("keep.lua", script));
    EXPECT_FALSE(s.IsDone());
    s.Update(12);
    // 12 ms at 100 per second is 1.2 particles, so just one is born.
    ASSERT_EQ(s.GetParticleCount(), 1);
    EXPECT_FLOAT_EQ(s.GetEmitter(0).GetParticles()[0].pos.x, 50);

    // A reload without Update in the new script must not keep the old one alive.
    ASSERT_TRUE(s.LoadText("plain.lua", "Emitter{ burst = 1, life = 0.01 }"));
    Steps(s, 3);
    EXPECT_TRUE(s.IsDone());
}

TEST(LuaParticleSystem, ScriptRandomIsTheSeededSource) {
    // Each value mixes math.random with Random, so either one ignoring the seed would break the
    // comparison.
    const char* script = "values = {}\nfor i = 1, 5 do values[i] = math.random(1, 1000) + Random() end";
    auto read = [&](uint32_t seed) {
        TLuaParticleSystem s;
        s.SetSeed(seed);
        EXPECT_TRUE(s.LoadText("rand.lua", script));
        std::vector<double> v;
        lua_getglobal(s.GetState(), "values");
        for (int i = 1; i <= 5; ++i) {
            // Each pass pushes one value, copies it and pops it again, which keeps the table at -1
            // for the next pass. The table itself comes off last.
            lua_rawgeti(s.GetState(), -1, i);
            v.push_back(lua_tonumber(s.GetState(), -1));
            lua_pop(s.GetState(), 1);
        }
        lua_pop(s.GetState(), 1);
        return v;
    };
    EXPECT_EQ(read(5), read(5));
    EXPECT_NE(read(5), read(6));
}

// An effect that makes unknown globals an error (a strict mode): the system's own look-ups of
// "Update" and its reloads and function names run outside any protected call and must not raise.
TEST(LuaParticleSystem, StrictGlobalsInAScriptDoNotEscape) {
    // Update is not defined here, so a plain look-up of it would reach __index and raise. Storing
    // a new global, such as dLocus further down, would reach __newindex in the same way.
    const char* strict =
        "Emitter{ burst = 2, life = 0.1 }\n"
        "setmetatable(_G, { __index = function(t, k) error('undefined ' .. k, 2) end,\n"
        "                   __newindex = function(t, k) error('no new global ' .. k, 2) end })";
    TLuaParticleSystem s;
    TPointFunction locus("dLocus", TVec2(1, 2));
    ASSERT_TRUE(s.LoadText("strict.lua", strict));
    EXPECT_FALSE(s.IsDone());
    Steps(s, 20);
    EXPECT_TRUE(s.IsDone());
    EXPECT_FALSE(s.HasFailed());
    // Added only now, while the strict script's metatable may still be on the globals.
    s.AddFunction(&locus);
    EXPECT_TRUE(s.LoadText("again.lua", "Emitter{ burst = 1, life = 0.1 }"));
    EXPECT_EQ(lua_gettop(s.GetState()), 0);
}

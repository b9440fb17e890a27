// The functions effect scripts call, and the reading of an Emitter{...} table.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/particles/ParticleScriptBackend.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/script/LuaBudget.h"
#include "platform/script/LuaLibraries.h"

namespace {

// Upvalue 1 is the light userdata bound by SetClosure, so this works only inside functions
// installed that way.
TLuaParticleSystem* SystemOf(lua_State* L) {
    return static_cast<TLuaParticleSystem*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Reads the keys of one Emitter table (at stack index `table`), logging each bad value.
class TEmitterReader {
public:
    // `table` must be an absolute index: the methods push values before they use it again, and a
    // negative index would then point elsewhere.
    TEmitterReader(lua_State* state, int table, const TSharedString& script) : L(state), mTable(table), mScript(script) {}

    // The default survives because the readers write to their output only once a value has passed
    // its checks.
    void Bad(const char* key, const char* wanted) {
        DebugPrintf("Particle script %s: Emitter key '%s' wants %s; the default is used", mScript.CStr(), key,
                    wanted);
    }

    // Pushes the key's value; false (nothing pushed) when the key is absent.
    bool Get(const char* key) {
        // A true result leaves one value on the stack that the caller has to pop. A key set to
        // false counts as present and is judged by its type.
        lua_getfield(L, mTable, key);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
        return true;
    }

    // Number i (1-based) of the table on top of the stack; false when it is not a number.
    bool Element(int i, float& out) {
        lua_rawgeti(L, -1, i);
        // The test comes after the narrowing because 1e300 is finite as a Lua number but not as a
        // float. lua_type is used since lua_isnumber would also accept a text such as "5". On
        // failure `out` keeps its value, which Color relies on for its optional fourth entry.
        const bool ok = lua_type(L, -1) == LUA_TNUMBER && std::isfinite(static_cast<float>(lua_tonumber(L, -1)));
        if (ok) out = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return ok;
    }

    void Number(const char* key, float& out) {
        if (!Get(key)) return;
        // Infinities and NaN would reach integer conversions in the simulation.
        if (lua_type(L, -1) == LUA_TNUMBER && std::isfinite(static_cast<float>(lua_tonumber(L, -1))))
            out = static_cast<float>(lua_tonumber(L, -1));
        else
            Bad(key, "a finite number");
        lua_pop(L, 1);
    }

    // The range applies to what scripts write, not to the default: `blend` may start at -1, but a
    // script gets that only by leaving the key out.
    void Integer(const char* key, int& out, int lo, int hi) {
        float v = static_cast<float>(out);
        if (!Get(key)) return;
        const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
        if (isNumber) v = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        // The negated range test also rejects NaN, which fails both comparisons.
        if (!isNumber || !(v >= lo && v <= hi)) {
            Bad(key, ("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
            return;
        }
        // The cast is within range after the check above and cuts toward zero, so 2.7 becomes 2.
        out = static_cast<int>(v);
    }

    void Text(const char* key, TSharedString& out) {
        if (!Get(key)) return;
        if (lua_type(L, -1) == LUA_TSTRING)
            out = lua_tostring(L, -1);
        else
            Bad(key, "a text");
        // The characters belong to Lua and are only sure to live while the value is on the stack,
        // so the pop must follow the assignment.
        lua_pop(L, 1);
    }

    // A number or {a} gives a constant, {a, b} a range and a text the name of a particle function.
    // Neither the order of a and b nor whether the name is registered is checked here.
    void Scalar(const char* key, TParticleScalar& out) {
        if (!Get(key)) return;
        float a = 0, b = 0;
        if (lua_type(L, -1) == LUA_TNUMBER && std::isfinite(static_cast<float>(lua_tonumber(L, -1)))) {
            out = TParticleScalar(static_cast<float>(lua_tonumber(L, -1)));
        } else if (lua_type(L, -1) == LUA_TSTRING) {
            out = TParticleScalar::Function(lua_tostring(L, -1));
        } else if (lua_istable(L, -1) && Element(1, a)) {
            out = Element(2, b) ? TParticleScalar::Range(a, b) : TParticleScalar(a);
        } else {
            Bad(key, "a number, a {min, max} pair or a particle function name");
        }
        lua_pop(L, 1);
    }

    void Vector(const char* key, TParticleVector& out) {
        if (!Get(key)) return;
        float x = 0, y = 0;
        if (lua_type(L, -1) == LUA_TSTRING)
            out = TParticleVector::Function(lua_tostring(L, -1));
        else if (lua_istable(L, -1) && Element(1, x) && Element(2, y))
            out = TParticleVector(x, y);
        else
            Bad(key, "an {x, y} pair or a particle function name");
        lua_pop(L, 1);
    }

    // A single number becomes a curve with one key. A list is read up to its first entry that is
    // not a finite number, so {1, 0.5, "x", 0} yields the keys 1 and 0.5; only a list without a
    // leading number is reported.
    void Curve(const char* key, TParticleCurve& out) {
        if (!Get(key)) return;
        std::vector<float> keys;
        float v = 0;
        if (lua_type(L, -1) == LUA_TNUMBER) {
            if (std::isfinite(static_cast<float>(lua_tonumber(L, -1)))) keys.push_back(static_cast<float>(lua_tonumber(L, -1)));
        } else if (lua_istable(L, -1)) {
            for (int i = 1; Element(i, v); ++i) keys.push_back(v);
        }
        lua_pop(L, 1);
        if (keys.empty())
            Bad(key, "a number or a list of numbers over the particle's life");
        else
            out = TParticleCurve(keys);
    }

    // Returns whether a colour was given and good, which is how LuaEmitter learns that an emitter
    // has an end colour.
    bool Color(const char* key, TRgbaColor& out) {
        if (!Get(key)) return false;
        // Read into a local first: {1, 0.5} fails at its third entry and must not leave a
        // half-changed colour in `out`.
        TRgbaColor c;
        bool ok = lua_istable(L, -1) && Element(1, c.r) && Element(2, c.g) && Element(3, c.b);
        // The result is ignored on purpose, as a missing alpha keeps the one a new colour starts
        // with.
        if (ok) Element(4, c.a);
        lua_pop(L, 1);
        if (!ok) {
            Bad(key, "an {r, g, b} or {r, g, b, a} list of 0..1 values");
            return false;
        }
        out = c;
        return true;
    }

    // Names keys no emitter knows, which are mostly typing mistakes.
    void CheckKeys(const char* const* known) {
        // A nil key asks lua_next for the first pair; each later round needs the previous key on
        // top of the stack.
        lua_pushnil(L);
        while (lua_next(L, mTable) != 0) {
            lua_pop(L, 1);  // the value; the key stays for lua_next
            bool found = false;
            // The type is tested before lua_tostring, which would turn a number key into a string
            // in place and break the traversal.
            if (lua_type(L, -1) == LUA_TSTRING) {
                const std::string key = lua_tostring(L, -1);
                for (int i = 0; known[i] && !found; ++i) found = key == known[i];
                if (!found)
                    DebugPrintf("Particle script %s: Emitter has no key '%s'; it is ignored", mScript.CStr(),
                                key.c_str());
            } else {
                DebugPrintf("Particle script %s: Emitter keys are names; a %s key is ignored", mScript.CStr(),
                            lua_typename(L, lua_type(L, -1)));
            }
        }
    }

private:
    lua_State* L;
    int mTable;
    TSharedString mScript;
};

// The closing null is where CheckKeys stops. A key read in LuaEmitter must be listed here as well,
// or scripts are told it is ignored although it works.
const char* const kEmitterKeys[] = {"texture", "blend",    "pos",   "spread", "dir",      "angle",
                                    "speed",   "gravity",  "rate",  "burst",  "count",    "duration",
                                    "delay",   "max",      "life",  "size",   "scale",    "alpha",
                                    "color",   "colorEnd", "rotation", "spin", nullptr};

// Returns the new emitter's id, or 0 when the effect already has its full number of emitters. A
// bad value inside the table costs a log line and falls back to the default; only a missing table
// raises a script error.
int LuaEmitter(lua_State* L) {
    TLuaParticleSystem* system = SystemOf(L);
    // luaL_error does not return, so it is raised before the reader and the spec exist and their
    // destructors cannot be skipped.
    if (!lua_istable(L, 1)) return luaL_error(L, "Emitter wants one table of settings");
    TEmitterReader r(L, 1, system->GetScriptName());
    TParticleEmitterSpec spec;
    r.CheckKeys(kEmitterKeys);
    r.Text("texture", spec.texture);
    r.Integer("blend", spec.blend, 0, 4);
    r.Vector("pos", spec.pos);
    r.Vector("spread", spec.spread);
    r.Vector("dir", spec.dir);
    r.Scalar("angle", spec.angle);
    r.Scalar("speed", spec.speed);
    r.Vector("gravity", spec.gravity);
    r.Number("rate", spec.rate);
    r.Integer("burst", spec.burst, 0, 100000);
    r.Integer("count", spec.count, 0, 100000000);
    r.Number("duration", spec.duration);
    r.Number("delay", spec.delay);
    r.Integer("max", spec.max, 0, kMaxParticlesPerEffect);
    r.Scalar("life", spec.life);
    r.Curve("size", spec.size);
    r.Scalar("scale", spec.scale);
    r.Curve("alpha", spec.alpha);
    r.Color("color", spec.color);
    spec.hasColorEnd = r.Color("colorEnd", spec.colorEnd);
    r.Scalar("rotation", spec.rotation);
    r.Scalar("spin", spec.spin);
    lua_pushnumber(L, system->AddEmitter(spec));
    return 1;
}

int LuaStopEmitter(lua_State* L) {
    // A fraction is cut, so 2.9 stops emitter 2. NaN fails the first comparison below and gives
    // false, as does an id out of range.
    const double id = luaL_checknumber(L, 1);
    // Checked as a double: a huge id would not survive the cast to int.
    lua_pushboolean(L, id >= 1 && id <= INT_MAX && SystemOf(L)->StopEmitter(static_cast<int>(id)));
    return 1;
}

int LuaDone(lua_State* L) {
    SystemOf(L)->Done();
    return 0;
}

int LuaTime(lua_State* L) {
    lua_pushnumber(L, SystemOf(L)->GetTimeMs());
    return 1;
}

// Random() in [0, 1); Random(a, b) between a and b.
int LuaRandom(lua_State* L) {
    // A single argument is ignored: Random(5) draws like Random().
    TParticleRandom& random = SystemOf(L)->GetRandom();
    if (lua_gettop(L) >= 2)
        lua_pushnumber(L, random.Range(static_cast<float>(luaL_checknumber(L, 1)),
                                       static_cast<float>(luaL_checknumber(L, 2))));
    else
        lua_pushnumber(L, random.NextFloat());
    return 1;
}

// A whole-number bound of math.random, truncated as Lua does. In doubles, so that neither the
// cast nor hi - lo + 1 can overflow.
double RandomBound(lua_State* L, int arg) {
    // The bound goes toward zero: 3.7 becomes 3 and -3.7 becomes -3.
    const double v = luaL_checknumber(L, arg);
    luaL_argcheck(L, std::isfinite(v), arg, "bound is not a finite number");
    return std::trunc(v);
}

// math.random with Lua's own meaning, drawn from the effect's seeded source.
int LuaMathRandom(lua_State* L) {
    TParticleRandom& random = SystemOf(L)->GetRandom();
    // Drawn before the arguments are looked at, so even a call that then raises an error uses up
    // one number of the sequence.
    const double r = random.NextFloat();
    switch (lua_gettop(L)) {
        case 0: lua_pushnumber(L, r); return 1;
        case 1: {
            const double hi = RandomBound(L, 1);
            luaL_argcheck(L, 1 <= hi, 1, "interval is empty");
            // As r stays below 1, a bound of 6 gives 1 to 6: r = 0.5 gives floor(3) + 1 = 4.
            lua_pushnumber(L, std::floor(r * hi) + 1);
            return 1;
        }
        // Also taken with more than two arguments; the extra ones are ignored.
        default: {
            const double lo = RandomBound(L, 1);
            const double hi = RandomBound(L, 2);
            luaL_argcheck(L, lo <= hi, 2, "interval is empty");
            // For 3 to 5, r = 0.5 gives floor(1.5) + 3 = 4. The min matters for huge bounds, where
            // rounding in doubles could carry the sum past hi.
            lua_pushnumber(L, std::min(hi, std::floor(r * (hi - lo + 1)) + lo));
            return 1;
        }
    }
}

int LuaMathRandomSeed(lua_State* L) {
    // The seed's low 32 bits, as an integer cast would give them, without the cast's overflow.
    const double v = luaL_checknumber(L, 1);
    double low = std::isfinite(v) ? std::fmod(std::trunc(v), 4294967296.0) : 0;
    // fmod keeps the sign of its input: -1 stays -1 and becomes 4294967295 here, the same bits as
    // an integer -1. Infinities and NaN have already become 0.
    if (low < 0) low += 4294967296.0;
    SystemOf(L)->SetSeed(static_cast<uint32_t>(low));
    return 0;
}

// Our own exceptions (out of memory, say) must not cross Lua's frames.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    // With the body as a template argument, each wrapper is a plain lua_CFunction, the type
    // SetClosure takes.
    return LuaGuarded(L, Body);
}

// `table` must be absolute or a pseudo-index, because the closure lies on top of the stack when
// the field is set. Lua neither owns nor collects the light userdata, so the system has to outlive
// the state; its destructor closes the state for that reason.
void SetClosure(lua_State* L, int table, const char* name, lua_CFunction f, TLuaParticleSystem* system) {
    lua_pushlightuserdata(L, system);
    lua_pushcclosure(L, f, 1);
    lua_setfield(L, table, name);
}

}  // namespace

void InstallParticleApi(lua_State* L, TLuaParticleSystem* system) {
    // Effects are data: no file or process access, no bytecode, and every call on a budget.
    LuaOpenScriptLibraries(L);
    LuaInstallBudget(L);

    SetClosure(L, LUA_GLOBALSINDEX, "Emitter", Guarded<LuaEmitter>, system);
    SetClosure(L, LUA_GLOBALSINDEX, "StopEmitter", Guarded<LuaStopEmitter>, system);
    SetClosure(L, LUA_GLOBALSINDEX, "Done", Guarded<LuaDone>, system);
    SetClosure(L, LUA_GLOBALSINDEX, "Time", Guarded<LuaTime>, system);
    SetClosure(L, LUA_GLOBALSINDEX, "Random", Guarded<LuaRandom>, system);
    // The library must be open by now, since its two random functions are replaced in place.
    // Scripts using math.random then draw from the effect's source, and math.randomseed seeds only
    // that effect.
    lua_getglobal(L, "math");
    const int math = lua_gettop(L);
    SetClosure(L, math, "random", Guarded<LuaMathRandom>, system);
    SetClosure(L, math, "randomseed", Guarded<LuaMathRandomSeed>, system);
    lua_pop(L, 1);
}

bool ParticleProtectedCall(lua_State* L, int nargs, std::string& error) {
    // With 5 values on the stack and one argument, the function is at 4. The handler is inserted
    // there and moves the function to 5, while `function` now names the handler's index, as
    // lua_pcall expects.
    const int function = lua_gettop(L) - nargs;
    LuaPushTraceback(L);
    lua_insert(L, function);
    int rc;
    {
        // The inner block ends the budget scope as soon as the call returns, before the message is
        // handled.
        TLuaBudgetScope budget(L);
        rc = lua_pcall(L, nargs, 0, function);
    }
    if (rc != 0) {
        const char* msg = lua_tostring(L, -1);
        // Copied before the stack is cut, which may free Lua's string. lua_tostring gives null for
        // an error value that is neither text nor number.
        error = msg ? msg : "a script error without a message";
        // Drops the message and the handler together: in the example above the top goes back to 3.
        lua_settop(L, function - 1);
        return false;
    }
    lua_settop(L, function - 1);
    return true;
}

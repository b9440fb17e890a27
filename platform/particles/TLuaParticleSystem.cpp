/*
 * Runs an effect script in its own Lua state, then steps and draws the emitters that script
 * creates. Loading clears the previous effect and runs the text once; during that run the script
 * calls back into this object to add emitters. Afterwards each Update moves the emitters first and
 * then calls the script's global Update function, if it has one. The Lua state is made when first
 * needed and kept across loads, so Reset must remove the old Update by hand. A failure marks the
 * effect both failed and done, which stops stepping and drawing until it is loaded again.
 */
#include "platform/particles/TLuaParticleSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/particles/ParticleDrawing.h"
#include "platform/particles/ParticleScriptBackend.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/script/LuaLibraries.h"

namespace {
// Effects made in the same millisecond must still differ.
uint32_t NextDefaultSeed() {
    static uint32_t counter = 0;
    return EngineTimeMs() * 2654435761u + (++counter);
}

const char* kScriptUpdate = "Update";

// Loads in progress: a script may load child effects while it runs (main thread only).
int gNestedLoads = 0;

// Counting in the constructor and destructor lowers the depth on each way out of LoadText,
// exceptions included.
struct TNestedLoad {
    TNestedLoad() { ++gNestedLoads; }
    ~TNestedLoad() { --gNestedLoads; }
};
}  // namespace

// The seed is drawn at construction, so an effect loaded late replays what it would have at once.
TLuaParticleSystem::TLuaParticleSystem() : mRandom(NextDefaultSeed()), mSampler(mRandom, mFunctions) {}

// Makes the state on first use. A failure is remembered, so it is logged once and not tried again
// on each call.
lua_State* TLuaParticleSystem::GetState() const {
    if (mState || mStateFailed) return mState;
    mState = luaL_newstate();
    if (mState) {
        // The installed closures hold this address, so the object must not move while the state
        // lives. The const is cast away because script calls change the system.
        InstallParticleApi(mState, const_cast<TLuaParticleSystem*>(this));
    } else {
        mStateFailed = true;
        LogLine("Particle system: no Lua state could be made");
    }
    return mState;
}

TLuaParticleSystem::~TLuaParticleSystem() {
    if (mState) lua_close(mState);
}

// Registered functions, the opacity and the Lua state are left alone. With mLoaded false, IsDone
// answers true until the next load.
void TLuaParticleSystem::ClearSimulation() {
    mEmitters.clear();
    mTimeMs = 0;
    mLoaded = false;
    mDone = false;
    mFailed = false;
    mEmitterCapLogged = false;
    mParticleCapLogged = false;
    mSampler.ClearReports();
}

void TLuaParticleSystem::Reset() {
    ClearSimulation();
    mScriptName = TSharedString();
    mSampler.SetScriptName(mScriptName);
    if (mState) {  // none yet: nothing to clear
        // Without this, a new script that defines no Update would go on running the previous
        // script's.
        lua_pushstring(mState, kScriptUpdate);
        lua_pushnil(mState);
        lua_rawset(mState, LUA_GLOBALSINDEX);
    }
}

bool TLuaParticleSystem::Load(const TSharedString& luaFile) {
    std::string text;
    if (!ReadWholeFile(luaFile, text)) {
        // An unreadable file still replaces the running effect. The name is set before Fail so
        // that the log line names the new script.
        ClearSimulation();
        mScriptName = luaFile;
        mSampler.SetScriptName(luaFile);
        Fail("cannot be read");
        return false;
    }
    return LoadText(luaFile, text);
}

bool TLuaParticleSystem::LoadText(const TSharedString& name, const std::string& text) {
    Reset();
    mScriptName = name;
    mSampler.SetScriptName(name);
    if (!GetState()) {
        // Set directly rather than through Fail, because GetState has already logged the reason.
        mFailed = mDone = true;
        return false;
    }
    // Counts the loads already running, without this one. An effect whose script loads itself
    // would otherwise recurse until the stack runs out.
    if (gNestedLoads >= kMaxNestedEffectLoads) {
        Fail("effects load each other more than " + std::to_string(kMaxNestedEffectLoads) +
             " deep (an effect that makes itself?); refused");
        return false;
    }
    const TNestedLoad nested;
    const int top = lua_gettop(mState);
    // The leading "@" tells Lua that the chunk name is a file name, so error messages read as name
    // and line.
    const std::string chunk = "@" + name.Str();
    if (LuaLoadSource(mState, text.data(), text.size(), chunk.c_str()) != 0) {
        const char* msg = lua_tostring(mState, -1);
        // Copied before lua_settop removes the message from the stack.
        const std::string error = msg ? msg : "the script cannot be read";
        lua_settop(mState, top);
        Fail(error);
        return false;
    }
    std::string error;
    mLoaded = true;  // the script may already add emitters or call Done while it runs
    if (!ParticleProtectedCall(mState, 0, error)) {
        lua_settop(mState, top);
        Fail(error);
        return false;
    }
    lua_settop(mState, top);
    return !mFailed;
}

// mDone goes with mFailed so that IsDone reports the end and Update returns early.
void TLuaParticleSystem::Fail(const std::string& message) {
    DebugPrintf("Particle script %s: %s", mScriptName.CStr(), message.c_str());
    mFailed = true;
    mDone = true;
}

// Does not create a state just to ask: without one there can be no Update function.
bool TLuaParticleSystem::HasScriptUpdate() const {
    if (!mState) return false;
    // Raw reads and writes of globals here: these run outside any protected call, and a script
    // may give _G metamethods that raise (a strict mode).
    lua_pushstring(mState, kScriptUpdate);
    lua_rawget(mState, LUA_GLOBALSINDEX);
    const bool has = lua_isfunction(mState, -1);
    lua_pop(mState, 1);
    return has;
}

// An effect ends by flag, or by itself once its emitters are finished, their particles are gone
// and the script has no Update. A script that defines Update therefore keeps its effect alive,
// since it may still add emitters.
bool TLuaParticleSystem::IsDone() const {
    if (mDone || !mLoaded) return true;
    // The emitters first: asked every step, and a running one spares the look into the script.
    for (const TParticleEmitter& e : mEmitters)
        if (!e.IsFinished() || e.HasParticles()) return false;
    return !HasScriptUpdate();
}

void TLuaParticleSystem::Update(int ms) {
    // A script's Update that steps its own effect again would recurse without end.
    if (mInUpdate || IsDone()) return;
    if (ms < 0) ms = 0;
    mInUpdate = true;
    mTimeMs += static_cast<uint32_t>(ms);
    // Emitters step in seconds, while the script's Update receives milliseconds.
    const float dt = static_cast<float>(ms) / 1000.0f;
    // What is left of the cap for the whole effect, counted over its emitters before they step.
    int room = kMaxParticlesPerEffect - GetParticleCount();
    for (TParticleEmitter& e : mEmitters) e.Step(dt, mSampler, room);
    if (room <= 0 && !mParticleCapLogged) {
        DebugPrintf("Particle script %s: %d particles live; no more are born until some die", mScriptName.CStr(),
                    kMaxParticlesPerEffect);
        mParticleCapLogged = true;
    }
    // Called after the loop, because the script may add emitters and growing the list during the
    // loop would upset the iteration. Emitters added now take their first step in the next Update.
    CallScriptUpdate(ms);
    mInUpdate = false;
}

// True also when there was nothing to call; false only after a script error, which ends the
// effect.
bool TLuaParticleSystem::CallScriptUpdate(int ms) {
    if (!mState || mDone) return true;
    const int top = lua_gettop(mState);
    lua_pushstring(mState, kScriptUpdate);
    lua_rawget(mState, LUA_GLOBALSINDEX);
    if (!lua_isfunction(mState, -1)) {
        lua_settop(mState, top);
        return true;
    }
    // The one argument that goes with the function pushed above, matching the count of 1 passed to
    // the protected call.
    lua_pushnumber(mState, ms);
    std::string error;
    const bool ok = ParticleProtectedCall(mState, 1, error);
    lua_settop(mState, top);
    if (!ok) Fail(error);
    return ok;
}

void TLuaParticleSystem::Draw(const TVec3& offset) { Draw(TVec2(offset.x, offset.y)); }

void TLuaParticleSystem::Draw(const TVec2& point) {
    // Only failure stops drawing: an effect that is merely done still shows the particles it has
    // left.
    if (mFailed) return;
    for (TParticleEmitter& e : mEmitters)
        if (e.HasParticles()) DrawEmitterParticles(e, point, mAlpha, mScriptName);
}

// Null is ignored here, having no name to ask for, whereas the overload with a name takes null as
// a request to remove.
void TLuaParticleSystem::AddFunction(TParticleFunction* function) {
    if (function) AddFunction(function->GetName(), function);
}

void TLuaParticleSystem::AddFunction(const TSharedString& name, TParticleFunction* function) {
    if (name.IsEmpty()) return;
    if (!function) {
        mFunctions.erase(name);
        return;
    }
    // Only the pointer is kept and nothing here deletes it, so the function must live as long as
    // it is registered.
    mFunctions[name] = function;
    // Scripts may then write the name bare (pos = dLocus) as well as quoted.
    if (GetState()) {
        // The global holds its own name as text, which the Emitter reader then takes as a function
        // name. Set raw because this runs outside a protected call, where a raising metamethod on
        // _G would have no handler.
        lua_pushstring(mState, name.CStr());
        lua_pushstring(mState, name.CStr());
        lua_rawset(mState, LUA_GLOBALSINDEX);
    }
}

TParticleFunction* TLuaParticleSystem::FindFunction(const TSharedString& name) const {
    auto it = mFunctions.find(name);
    return it == mFunctions.end() ? nullptr : it->second;
}

// The id is the position in the list plus one, and 0 means refused. Emitters are only appended
// until the simulation is cleared, so an id stays valid for as long as the effect is loaded.
int TLuaParticleSystem::AddEmitter(const TParticleEmitterSpec& spec) {
    if (GetEmitterCount() >= kMaxEmittersPerEffect) {
        if (!mEmitterCapLogged)
            DebugPrintf("Particle script %s: more than %d emitters; the rest are refused", mScriptName.CStr(),
                        kMaxEmittersPerEffect);
        mEmitterCapLogged = true;
        return 0;
    }
    mEmitters.emplace_back(spec);
    LoadEmitterTexture(mEmitters.back(), mScriptName);
    return static_cast<int>(mEmitters.size());
}

bool TLuaParticleSystem::StopEmitter(int id) {
    if (id < 1 || id > static_cast<int>(mEmitters.size())) return false;
    // Id 1 is index 0. The stopped emitter stays in the list, so the other ids do not shift.
    mEmitters[static_cast<size_t>(id - 1)].Stop();
    return true;
}

int TLuaParticleSystem::GetParticleCount() const {
    int n = 0;
    for (const TParticleEmitter& e : mEmitters) n += static_cast<int>(e.GetParticles().size());
    return n;
}

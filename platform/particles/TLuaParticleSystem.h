#pragma once
// A particle effect driven by one Lua script, each effect in a Lua state of its own (made when
// the effect is first loaded).
// The script declares emitters (see README.md); the game adds particle functions such as
// the emitter position before loading, and may install globals of its own in GetState().
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/particles/TParticleEmitter.h"
#include "platform/particles/TParticleRandom.h"
#include "platform/particles/TParticleSampler.h"

struct lua_State;
class TParticleFunction;

// Limits of one effect, whatever its script asks: emitters past the first 64 are refused, and
// no particle is born while 10000 live.
const int kMaxEmittersPerEffect = 64;
const int kMaxParticlesPerEffect = 10000;
// Scripts that load other effects while they run (the game's child effects) nest at most this
// deep; a deeper load is refused, so an effect that makes itself cannot recurse for ever.
const int kMaxNestedEffectLoads = 16;
// A particle is drawn at most this many pixels wide and high (or at its image's own size, when
// that is larger), whatever its size and scale: the software renderer copies a scaled or turned
// picture through surfaces of its whole drawn size.
const int kMaxParticleSide = 256;

class TLuaParticleSystem {
public:
    TLuaParticleSystem();
    ~TLuaParticleSystem();
    TLuaParticleSystem(const TLuaParticleSystem&) = delete;
    TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

    // Reads the script through the virtual file system and runs it. False (logged) when it
    // cannot be read or fails; the effect is then done.
    bool Load(const TSharedString& luaFile);
    // The same from script text; `name` stands for the file in log lines. Refused (logged) past
    // kMaxNestedEffectLoads loads in progress.
    bool LoadText(const TSharedString& name, const std::string& text);
    // Drops emitters, particles and the done state; keeps the Lua state with the globals and
    // particle functions the game installed, so the effect can be loaded again.
    void Reset();

    // Advances the effect by ms milliseconds, then calls the script's Update(ms) if it has one.
    void Update(int ms);
    // Draws the particles moved by `offset` (particles live in screen coordinates).
    void Draw(const TVec3& offset);
    void Draw(const TVec2& point);
    // Multiplies every particle's opacity.
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

    // True after Done, after a script error, when nothing was loaded, or when every emitter
    // has finished and no particle lives (for scripts without an Update function).
    bool IsDone() const;
    // Ends the effect at once (the script's Done()).
    void Done() { mDone = true; }
    bool HasFailed() const { return mFailed; }

    // Makes `function` available to the script under its name (or `name`). Not owned;
    // registering a name again replaces it, a null function removes it.
    void AddFunction(TParticleFunction* function);
    void AddFunction(const TSharedString& name, TParticleFunction* function);
    TParticleFunction* FindFunction(const TSharedString& name) const;

    // The effect's own Lua state (never shared with another system), made on first use: a
    // system that is never loaded holds none. Null when none could be made.
    lua_State* GetState() const;
    bool HasState() const { return mState != nullptr; }
    // Reseeds the random source that ranges and the script's Random use.
    void SetSeed(uint32_t seed) { mRandom.SetSeed(seed); }
    TParticleRandom& GetRandom() { return mRandom; }

    // Adds an emitter (what the script's Emitter{...} does); returns its 1-based id, or 0 (logged
    // once) when the effect has kMaxEmittersPerEffect already.
    int AddEmitter(const TParticleEmitterSpec& spec);
    // Stops an emitter's emission; false for an unknown id.
    bool StopEmitter(int id);

    const TSharedString& GetScriptName() const { return mScriptName; }
    uint32_t GetTimeMs() const { return mTimeMs; }
    int GetEmitterCount() const { return static_cast<int>(mEmitters.size()); }
    const TParticleEmitter& GetEmitter(int index) const { return mEmitters[static_cast<size_t>(index)]; }
    int GetParticleCount() const;

    // Logs a script problem with the script's name and ends the effect.
    void Fail(const std::string& message);

private:
    void ClearSimulation();
    bool HasScriptUpdate() const;
    bool CallScriptUpdate(int ms);

    mutable lua_State* mState = nullptr;
    mutable bool mStateFailed = false;
    TParticleRandom mRandom;
    TParticleFunctionMap mFunctions;
    TParticleSampler mSampler;
    std::vector<TParticleEmitter> mEmitters;
    TSharedString mScriptName;
    uint32_t mTimeMs = 0;
    float mAlpha = 1.0f;
    bool mLoaded = false;
    bool mDone = false;
    bool mFailed = false;
    bool mInUpdate = false;
    bool mEmitterCapLogged = false;
    bool mParticleCapLogged = false;
};

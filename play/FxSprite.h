#pragma once
// A sprite that shows a script-driven particle effect. The script learns the sprite's screen
// position ("dLocus") and up direction ("dUp"), may spawn child effects with "CreateFx", and
// is advanced in fixed 12 ms steps by a TFxSpriteAnimTask run from the platform's frame tasks.
#include <cstdint>
#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/Task.h"
#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/video/TSprite.h"

struct lua_State;
class TFxSprite;
class TFxSpriteAnimTask;
typedef boost::shared_ptr<TFxSprite> TFxSpriteRef;
typedef boost::weak_ptr<TFxSprite> TFxSpriteWeakRef;

// An effect together with the effects it spawned, and theirs, holds at most this many: a script
// that spawns itself from its Update would otherwise double every step.
const int kMaxEffectFamily = 64;

// The effect's emitter position, pushed as two floats.
class TEmitterLocus : public TParticleFunction {
public:
    TEmitterLocus() : TParticleFunction("dLocus") {}
    TYPE_TAGGED_FACTORY(TEmitterLocus, TParticleFunction)

    ~TEmitterLocus() override {}
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override;

    TVec2 point = TVec2(-1000.0f, -1000.0f);  // far off screen until first drawn
};

// The effect's up direction, pushed as two floats.
class TEmitterUp : public TParticleFunction {
public:
    TEmitterUp() : TParticleFunction("dUp") {}
    TYPE_TAGGED_FACTORY(TEmitterUp, TParticleFunction)

    ~TEmitterUp() override {}
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override;

    TVec2 point = TVec2(0.0f, -1.0f);
};

// Weak references ordered by the object they share ownership of.
struct TFxSpriteWeakLess {
    bool operator()(const TFxSpriteWeakRef& a, const TFxSpriteWeakRef& b) const { return a.owner_before(b); }
};

class TFxSpriteAnimTask : public TAnimTask {
public:
    TFxSpriteAnimTask();
    ~TFxSpriteAnimTask() override;
    // The step; deletes the task afterwards when its sprite died during the step.
    void Run() override;
    // Advances every live effect of the set by up to four 12 ms steps; forgets finished ones
    // and detaches them from their parents. False (stop) with an empty set.
    bool AnimateStep() override;
    // Its time only while one of its effects has been drawn and goes on: the others do not
    // advance, so stepping them can wait for a frame instead of waking the engine.
    bool MsUntilDue(uint32_t& ms) const override;

    bool IsRunning() const { return mRunning; }
    // The owning sprite is gone while the task runs: the task deletes itself after its step.
    void SetOrphaned() { mOrphaned = true; }

    std::set<TFxSpriteWeakRef, TFxSpriteWeakLess> sprites;
    uint32_t lastStepTime = 0;

private:
    bool mRunning = false;
    bool mOrphaned = false;
};

// When an effect's script is loaded: at once, or when the sprite is first drawn (an effect that
// may never show, such as a place or take effect, then holds no script state until it does).
enum TFxLoad { kFxLoadNow, kFxLoadWhenDrawn };

class TFxSprite : public TSprite {
public:
    TYPE_TAGGED(TFxSprite)
    // Makes an effect sprite on `layer`, installs "CreateFx" and "gParent" in its script state
    // and, when `spec` is not empty, loads it (LoadSpec(spec, task, false)). `task` may be null.
    // With kFxLoadWhenDrawn the sprite takes its task at once and does the rest at its first
    // draw (or when its system is asked for); a script that then fails leaves it silent and its
    // task idle.
    static TSpriteRef Create(TSpriteRef& out, int layer, const TSharedString& spec, TFxSpriteAnimTask* task,
                             TFxLoad when = kFxLoadNow);
    static TFxSpriteRef Cast(const TSpriteRef& sprite);
    static TFxSpriteRef Cast(TSprite* sprite);
    TFxSpriteRef SharedFromThis();

    ~TFxSprite() override;
    void Draw(const TDrawSpec& parent, int depth = -1) override;

    // Loads a particle script; empty spec: true at once. With `task` null the sprite's own
    // task (GetAnimTask) advances it.
    bool LoadSpec(const TSharedString& spec, TFxSpriteAnimTask* task, bool reset);
    // The sprite's task; made, added to the frame tasks and scheduled (15 ms) when none.
    TFxSpriteAnimTask* GetAnimTask();
    // The script function "CreateFx" {x, y, layer, spec}: a child effect attached to "gParent";
    // refused (logged once a family) when the family already holds kMaxEffectFamily effects.
    int CreateFx(lua_State* state);
    static int CreateFxThunk(lua_State* state);

    // The particle system, its script loaded first when that was put off.
    TLuaParticleSystem& GetSystem() {
        LoadPendingSpec();
        return system;
    }
    // A script put off until the first draw and not loaded yet.
    bool IsSpecPending() const { return !mPendingSpec.IsEmpty(); }

    // Fields, in order.
    bool emitterFrozen = false;
    TVec3 drawOffset;
    TEmitterLocus locus;
    TEmitterUp up;
    TLuaParticleSystem system;
    TSharedString specName;
    TSharedString specFolder;
    bool drawnOnce = false;
    // Drawn since its task last stepped it: only such an effect, one on the screen now, has its
    // task wake an idle engine (an effect no longer drawn still steps when the engine is awake).
    bool drawnSinceStep = false;
    TFxSpriteAnimTask* animTask = nullptr;

protected:
    explicit TFxSprite(int layer);

private:
    void InstallBindings(const TSharedString& spec);
    void SetSpecFolder(const TSharedString& spec);
    void TakeTask(TFxSpriteAnimTask* task);
    void LoadPendingSpec();

    TSharedString mPendingSpec;

    bool mFamilyCapLogged = false;
};

#include "play/FxSprite.h"
#include "play/FxSpriteTask.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/particles/TParticleEvalContext.h"
#include "platform/script/LuaApi.h"
#include "platform/script/TLuaTable.h"
#include "platform/system/TPlatform.h"

namespace {

const int kStepMs = 12;
const int kMaxSteps = 4;

// The upvalue of the "CreateFx" closure: the object and the member to call on it.
struct SFxClosure {
    TFxSprite* object;
    int (TFxSprite::*member)(lua_State*);
};

bool IsEffect(const TSprite* sprite) { return sprite && sprite->HasTypeTag(TFxSprite::TypeTag()); }

// The topmost effect of the family: the first one up whose parent is no effect.
TFxSprite* FamilyRoot(TFxSprite* effect) {
    while (IsEffect(effect->GetParent())) effect = static_cast<TFxSprite*>(effect->GetParent());
    return effect;
}

int CountEffects(const TSprite& effect) {
    int count = 1;
    for (const TSpriteRef& child : effect.GetChildren())
        if (IsEffect(child.get())) count += CountEffects(*child);
    return count;
}

}  // namespace

// --- particle functions

bool TEmitterLocus::Evaluate(TParticleEvalContext& context) {
    const float values[2] = {point.x, point.y};
    context.Push(values, 2);
    return true;
}

bool TEmitterUp::Evaluate(TParticleEvalContext& context) {
    const float values[2] = {point.x, point.y};
    context.Push(values, 2);
    return true;
}

// --- the task

TFxSpriteAnimTask::TFxSpriteAnimTask() { lastStepTime = Now(); }

TFxSpriteAnimTask::~TFxSpriteAnimTask() {}

void TFxSpriteAnimTask::Run() {
    mRunning = true;
    TAnimTask::Run();
    mRunning = false;
    // Its sprite died during the step: the sprite could not delete a running task.
    if (mOrphaned) delete this;
}

bool TFxSpriteAnimTask::MsUntilDue(uint32_t& ms) const {
    for (const TFxSpriteWeakRef& weak : sprites) {
        const TFxSpriteRef sprite = weak.lock();
        if (sprite && sprite->drawnSinceStep && !sprite->system.IsDone()) return TAnimTask::MsUntilDue(ms);
    }
    return false;
}

bool TFxSpriteAnimTask::AnimateStep() {
    if (sprites.empty()) return false;
    const uint32_t now = Now();
    uint32_t steps = (now - lastStepTime) / kStepMs;
    if (steps > kMaxSteps) steps = kMaxSteps;

    // Finished effects are detached only after the pass: detaching may destroy them, and a
    // destroyed effect takes its task (often this one) and its children with it.
    std::vector<TFxSpriteRef> finished;
    for (auto it = sprites.begin(); it != sprites.end();) {
        TFxSpriteRef sprite = it->lock();
        // One whose script waits for its first draw has not started, let alone finished.
        if (sprite && (sprite->IsSpecPending() || !sprite->system.IsDone())) {
            for (uint32_t i = 0; i < steps && sprite->drawnOnce; ++i) sprite->system.Update(kStepMs);
            if (steps > 0) sprite->drawnSinceStep = false;
            ++it;
            continue;
        }
        it = sprites.erase(it);
        if (sprite && sprite->GetParent()) finished.push_back(sprite);
    }
    lastStepTime = now;

    for (const TFxSpriteRef& sprite : finished)
        if (TSprite* parent = sprite->GetParent()) parent->DetachChild(sprite.get());
    finished.clear();  // the last references may go here
    return true;
}

// --- the sprite

TFxSprite::TFxSprite(int layer) : TSprite(layer) {}

TFxSprite::~TFxSprite() {
    if (!animTask) return;
    if (TPlatform::Instance()->RemoveFrameTask(animTask)) {
        if (animTask->IsRunning())
            animTask->SetOrphaned();  // deleted by itself once its step is over
        else
            delete animTask;
    }
    animTask = nullptr;
}

TSpriteRef TFxSprite::Create(TSpriteRef& out, int layer, const TSharedString& spec, TFxSpriteAnimTask* task,
                              TFxLoad when) {
    out.reset(new TFxSprite(layer));
    TFxSprite* sprite = static_cast<TFxSprite*>(out.get());
    if (when == kFxLoadWhenDrawn && !spec.IsEmpty()) {
        sprite->SetSpecFolder(spec);
        sprite->mPendingSpec = spec;
        sprite->TakeTask(task ? task : sprite->GetAnimTask());
        return out;
    }
    sprite->InstallBindings(spec);
    if (!spec.IsEmpty()) sprite->LoadSpec(spec, task, false);
    return out;
}

void TFxSprite::LoadPendingSpec() {
    if (mPendingSpec.IsEmpty()) return;
    // On its task already; a script that fails leaves it there, finished, and the task's next
    // step lets it go.
    const TSharedString spec = mPendingSpec;
    LoadSpec(spec, animTask, false);
    // Its task waited unscheduled: from now on it steps as one loaded at once.
    if (animTask && !animTask->IsScheduled()) {
        animTask->lastStepTime = animTask->Now();
        animTask->Schedule(kFxTaskPeriodMs, true, true, false);
    }
}

void TFxSprite::SetSpecFolder(const TSharedString& spec) {
    const int cut = spec.FindChar('/');
    specFolder = cut >= 0 ? spec.SubString(0, cut) : spec;
}

void TFxSprite::InstallBindings(const TSharedString& spec) {
    SetSpecFolder(spec);

    lua_State* L = system.GetState();
    if (!L) return;
    const int top = lua_gettop(L);
    SFxClosure* closure = static_cast<SFxClosure*>(lua_newuserdata(L, sizeof(SFxClosure)));
    closure->object = this;
    closure->member = &TFxSprite::CreateFx;
    lua_pushcclosure(L, &TFxSprite::CreateFxThunk, 1);
    lua_setglobal(L, "CreateFx");
    lua_pushlightuserdata(L, this);
    lua_setglobal(L, "gParent");
    lua_settop(L, top);
}

bool TFxSprite::LoadSpec(const TSharedString& spec, TFxSpriteAnimTask* task, bool reset) {
    if (!mPendingSpec.IsEmpty()) {
        // The script that waited for the first draw: the bindings Create put off, first.
        const TSharedString created = mPendingSpec;
        mPendingSpec = TSharedString();
        InstallBindings(created);
    }
    if (reset) {
        drawnOnce = false;
        drawnSinceStep = false;
        system.Reset();
    }
    if (spec.IsEmpty()) return true;
    system.AddFunction("dLocus", &locus);
    system.AddFunction("dUp", &up);
    if (!system.Load(spec)) return false;
    specName = spec;
    TakeTask(task ? task : GetAnimTask());
    return true;
}

void TFxSprite::TakeTask(TFxSpriteAnimTask* task) {
    if (animTask && animTask != task) {
        // Moving to another task: the old one would otherwise step us twice.
        animTask->sprites.erase(TFxSpriteWeakRef(SharedFromThis()));
    }
    const TFxSpriteRef self = SharedFromThis();
    if (self) task->sprites.insert(TFxSpriteWeakRef(self));
    animTask = task;
}

TFxSpriteAnimTask* TFxSprite::GetAnimTask() {
    if (!animTask) {
        animTask = new TFxSpriteAnimTask;
        TPlatform::Instance()->AddFrameTask(animTask);
        animTask->Schedule(kFxTaskPeriodMs, true, true, false);
    }
    return animTask;
}

TFxSpriteRef TFxSprite::Cast(TSprite* sprite) {
    if (!sprite || !sprite->HasTypeTag(TFxSprite::TypeTag())) return TFxSpriteRef();
    const TSpriteRef shared = sprite->SharedFromThis();
    return boost::static_pointer_cast<TFxSprite>(shared);
}

TFxSpriteRef TFxSprite::Cast(const TSpriteRef& sprite) { return Cast(sprite.get()); }

TFxSpriteRef TFxSprite::SharedFromThis() { return boost::static_pointer_cast<TFxSprite>(TSprite::SharedFromThis()); }

int TFxSprite::CreateFxThunk(lua_State* L) {
    return LuaGuarded(L, [](lua_State* state) -> int {
        SFxClosure* closure = static_cast<SFxClosure*>(lua_touserdata(state, lua_upvalueindex(1)));
        if (!closure || !closure->object) return 0;
        return (closure->object->*(closure->member))(state);
    });
}

int TFxSprite::CreateFx(lua_State* L) {
    const int top = lua_gettop(L);
    lua_getglobal(L, "gParent");
    TFxSprite* parent = static_cast<TFxSprite*>(lua_touserdata(L, -1));
    lua_settop(L, top);

    const TLuaTable args(L, 1);
    const float x = static_cast<float>(args.NumberAt("x", 0));
    const float y = static_cast<float>(args.NumberAt("y", 0));
    const int layer = static_cast<int>(args.NumberAt("layer", 0));
    TSharedString spec = args.StringAt("spec", TSharedString());
    if (!specFolder.IsEmpty()) spec = specFolder + "/" + spec;

    TFxSprite* root = parent ? FamilyRoot(parent) : nullptr;
    if (root && CountEffects(*root) >= kMaxEffectFamily) {
        // Once for the family: every member may be asking.
        if (!root->mFamilyCapLogged)
            DebugPrintf("Effect %s: an effect and those it spawns are at most %d; CreateFx \"%s\" refused",
                        root->specName.IsEmpty() ? system.GetScriptName().CStr() : root->specName.CStr(),
                        kMaxEffectFamily, spec.CStr());
        root->mFamilyCapLogged = true;
    } else if (parent) {
        // Attached before its script runs, so that what the child spawns while loading counts
        // against this family too.
        TSpriteRef child(new TFxSprite(layer));
        TFxSprite* fx = static_cast<TFxSprite*>(child.get());
        fx->InstallBindings(spec);
        child->GetSpec().transform.SetTranslation(TVec2(x, y));
        parent->AttachChild(child);
        if (!spec.IsEmpty()) fx->LoadSpec(spec, nullptr, false);
    }
    lua_settop(L, top);
    return 0;
}

void TFxSprite::Draw(const TDrawSpec& parent, int depth) {
    if (!IsVisible()) return;
    LoadPendingSpec();
    TDrawSpec combined;
    TDrawSpec::Combine(mSpec, combined, parent);
    if (!emitterFrozen) {
        locus.point = combined.transform.GetTranslation();
        up.point = TVec2(combined.transform.m[1].x, -combined.transform.m[1].y);
    }
    drawnOnce = true;
    drawnSinceStep = true;

    const int next = depth < 0 ? -1 : depth - 1;
    // A copy: a child may detach itself or others while drawing.
    const std::vector<TSpriteRef> children(depth != 0 ? mChildren : std::vector<TSpriteRef>());
    size_t i = 0;
    for (; i < children.size() && children[i]->GetLayer() < 0; ++i) children[i]->Draw(combined, next);
    if (mTexture || mAnimTexture) DrawSelf(combined);
    system.SetAlpha(combined.alpha);
    system.Draw(drawOffset);
    for (; i < children.size(); ++i) children[i]->Draw(combined, next);
}

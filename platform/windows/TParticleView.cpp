/*
 * Runs a particle effect inside a window. SetEffect builds a new system, gives it the centre and
 * up functions, loads the script and starts the window's animation; AnimateStep then advances the
 * system by the time passed on the animation's clock, and RenderSelf draws it at the window's
 * alpha.
 */
#include "platform/windows/TParticleView.h"

#include "platform/core/Task.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/particles/TParticleEvalContext.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

namespace {

// The view's centre, read at each particle's birth (so a moved or resized view follows).
class TViewCentre : public TParticleFunction {
public:
    explicit TViewCentre(const TWindow* view) : TParticleFunction("dLocus"), mView(view) {}
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override {
        const float v[2] = {mView->GetWidth() * 0.5f, mView->GetHeight() * 0.5f};
        context.Push(v, 2);
        return true;
    }

private:
    const TWindow* mView;
};

class TUpVector : public TParticleFunction {
public:
    TUpVector() : TParticleFunction("dUp") {}
    int ResultSize() const override { return 2; }
    bool Evaluate(TParticleEvalContext& context) override {
        // Window y grows downwards, so up is negative.
        const float v[2] = {0.0f, -1.0f};
        context.Push(v, 2);
        return true;
    }
};

const uint32_t kStepMs = 12;
const uint32_t kLongestStepMs = 100;  // a stalled frame must not fast-forward the effect

}  // namespace

TParticleView::TParticleView() : mLocus(new TViewCentre(this)), mUp(new TUpVector) {}
// The system goes first: it refers to the functions.
TParticleView::~TParticleView() { mSystem.reset(); }

void TParticleView::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
    // The seed has to be read before "fx", because SetEffect passes it on ahead of Load.
    if (style.Has("seed")) {
        mHasSeed = true;
        mSeed = static_cast<uint32_t>(style.NumberAt("seed", 0));
    }
    if (style.Has("fx")) SetEffect(style.StringAt("fx"));
}

bool TParticleView::SetEffect(const TSharedString& file) {
    mSystem.reset(new TLuaParticleSystem);
    if (mHasSeed) mSystem->SetSeed(mSeed);
    mSystem->AddFunction(mLocus.get());
    mSystem->AddFunction(mUp.get());
    const bool loaded = mSystem->Load(file);
    // Makes the next step count as a first one, so a new effect does not inherit the time since
    // the old effect's last step.
    mStepped = false;
    if (loaded) StartWindowAnim(kStepMs, true, true, false);
    TWindowManager::Instance()->RequestRedraw();
    return loaded;
}

bool TParticleView::AnimateStep() {
    if (!mSystem || mSystem->IsDone()) return false;
    const uint32_t now = GetWindowAnim() ? GetWindowAnim()->Now() : 0;
    // The first step has no earlier time to measure from and counts as 12 ms. Later ones use the
    // difference: from 1000 to 1030 is 30 ms, while 1000 to 1250 is cut from 250 to 100.
    uint32_t elapsed = mStepped ? now - mLastStep : kStepMs;
    if (elapsed > kLongestStepMs) elapsed = kLongestStepMs;
    mLastStep = now;
    mStepped = true;
    if (elapsed > 0) mSystem->Update(static_cast<int>(elapsed));
    TWindowManager::Instance()->RequestRedraw();
    return true;
}

void TParticleView::RenderSelf() {
    if (!mSystem || mAlpha <= 0.0f) return;
    mSystem->SetAlpha(mAlpha);
    mSystem->Draw(TVec2(0, 0));
}

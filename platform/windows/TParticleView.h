#pragma once
// A window that runs a particle effect (TLuaParticleSystem) in its own coordinates, stepping it
// on its modal window's clock. The effect's "dLocus" is the window's centre and "dUp" points
// up, so effects written for scene objects run unchanged.
// Style keys: "fx" (effect script), "seed" (number; same seed, same particles), "alpha".
#include <memory>

#include "platform/windows/TWindow.h"

class TLuaParticleSystem;
class TParticleFunction;

class TParticleView : public TWindow {
public:
    TParticleView();
    WINDOW_TYPE(TParticleView)
    ~TParticleView() override;
    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    bool AnimateStep() override;

    // Loads the effect (replacing the running one) and starts stepping it; false when it fails.
    bool SetEffect(const TSharedString& file);
    TLuaParticleSystem* GetSystem() const { return mSystem.get(); }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

private:
    std::unique_ptr<TLuaParticleSystem> mSystem;
    std::unique_ptr<TParticleFunction> mLocus;
    std::unique_ptr<TParticleFunction> mUp;
    uint32_t mLastStep = 0;
    bool mStepped = false;
    bool mHasSeed = false;
    uint32_t mSeed = 0;
    float mAlpha = 1.0f;
};

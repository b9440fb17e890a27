#pragma once
// The base of every full-screen screen: it fades in from transparent, fades out on request and
// then runs its close script (as a rule "CloseWindow()"). While it fades it swallows presses,
// pointer motion and Escape, so nothing on a half-visible screen can be clicked.
#include <cstdint>

#include "platform/core/TSharedString.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowSpider.h"

// Carries an alpha to the direct children of a window, by the children's classes.
class TGUI_WindowFader : public TWindowSpider {
public:
    explicit TGUI_WindowFader(float startAlpha = 0.0f) : alpha(startAlpha) {}
    ~TGUI_WindowFader() override {}
    // Always true, so every child is visited.
    bool VisitWindow(TWindow* window) override;

    float alpha;
};

class TGUI_FadeWindow : public TWindow {
public:
    TGUI_FadeWindow();

    // Its factory Create makes the window type "FadeWindow"; its address is the type tag.
    WINDOW_TYPE(TGUI_FadeWindow)
    ~TGUI_FadeWindow() override;
    void Configure(TWindowStyle& style) override;           // "alphaStep" (3.0 per second)
    void ConfigureAfterChildren(TWindowStyle& style) override;
    bool AnimateStep() override;                            // the fade step
    bool HandleLeftButtonDown(const TIntPoint& p) override;  // swallowed while fading
    bool HandleMouseMotion(const TIntPoint& p) override;     // swallowed while fading
    bool HandleCharacter(int ch) override;                   // Escape swallowed while fading

    // Fades out from wherever the alpha stands, then runs `script`. Empty: nothing changes.
    void CloseFade(const TSharedString& script);
    // Runs `script` on the next step without a visible fade. Empty: nothing changes.
    void CloseNow(const TSharedString& script);

    bool IsFading() const { return currentAlpha != targetAlpha; }
    // The fade-in is over and no fade-out has begun.
    bool IsFullyShown() const { return currentAlpha == 1.0f && targetAlpha == 1.0f; }
    float GetCurrentAlpha() const { return currentAlpha; }
    float GetTargetAlpha() const { return targetAlpha; }
    // Seconds since the previous step (at most 0.1), for derived screens after each step.
    float GetFrameTime() const { return frameTime; }
    // fader alpha := current alpha, then the fader visits the children.
    void ApplyFader();

    // Now on the clock that drives the step task (the window's clock while it has none).
    uint32_t StepClockNow();

    // Fields, in order.
    TGUI_WindowFader fader;
    TSharedString closeScript;
    uint32_t lastStepTime = 0;  // ms on the clock that drives the step task
    float frameTime = 0.0f;     // s
    float alphaStep = 3.0f;     // per second
    float currentAlpha = 0.0f;
    float targetAlpha = 1.0f;
};

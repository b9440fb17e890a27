#include "gui/FadeWindow.h"

#include "gui/AnimObject.h"
#include "gui/FadingText.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/script/TScript.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"

// ---------------------------------------------------------------- TGUI_WindowFader

bool TGUI_WindowFader::VisitWindow(TWindow* window) {
    if (!window)
        return true;
    // Each test stands on its own: a class may answer more than one of them.
    if (window->HasTypeTag(TText::TypeTag()))
        static_cast<TText*>(window)->SetAlpha(alpha);
    if (TGUI_Text* text = WindowCast<TGUI_Text>(window)) {
        text->fader.alpha = alpha;
        text->ForEachChild(text->fader, true);
    }
    if (window->HasTypeTag(TImage::TypeTag()))
        static_cast<TImage*>(window)->SetAlpha(alpha);
    if (TGUI_MenuButton* button = WindowCast<TGUI_MenuButton>(window))
        button->alpha = alpha;
    if (TGUI_Slider* slider = WindowCast<TGUI_Slider>(window))
        slider->alpha = alpha;
    if (window->HasTypeTag(TGUI_FadeWindow::TypeTag()))
        static_cast<TGUI_FadeWindow*>(window)->currentAlpha = alpha;  // its target stays its own
    if (TGUI_AnimObject* object = WindowCast<TGUI_AnimObject>(window))
        object->alpha = alpha;
    return true;
}

// ---------------------------------------------------------------- TGUI_FadeWindow

TGUI_FadeWindow::TGUI_FadeWindow() {
    SetFlag(kWindowFocusable);
    TWindow* previous = TWindowManager::Instance()->SetFocusWindow(this);
    HandleFocusGained(previous);
    ApplyFader();
}

TGUI_FadeWindow::~TGUI_FadeWindow() {}

void TGUI_FadeWindow::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    const double step = style.NumberAt("alphaStep", 3.0);
    if (step >= 0.0) {
        alphaStep = static_cast<float>(step);
    } else {
        // A negative speed would run the alpha away from its target, past 0 or 1, for ever.
        DebugPrintf("FadeWindow '%s': alphaStep %g is negative, using 3", GetName().CStr(), step);
        alphaStep = 3.0f;
    }
    StartWindowAnim(16, true, true, false);
    // The first step's frame time counts from here, not from the clock's 0: a window made inside
    // a modal window whose clock has run would jump by a whole capped step.
    lastStepTime = StepClockNow();
    currentAlpha = 0.0f;
}

void TGUI_FadeWindow::ConfigureAfterChildren(TWindowStyle& style) {
    TWindow::ConfigureAfterChildren(style);
    ApplyFader();
}

void TGUI_FadeWindow::ApplyFader() {
    fader.alpha = currentAlpha;
    ForEachChild(fader, true);
}

uint32_t TGUI_FadeWindow::StepClockNow() {
    TAnimTask* task = GetWindowAnim();
    return task ? task->Now() : (GetClock() ? GetClock()->Now() : EngineTimeMs());
}

bool TGUI_FadeWindow::AnimateStep() {
    const uint32_t now = StepClockNow();
    const uint32_t elapsed = now - lastStepTime;
    lastStepTime = now;
    frameTime = elapsed / 1000.0f;
    if (frameTime > 0.1f)
        frameTime = 0.1f;

    if (currentAlpha == 0.0f && targetAlpha == 0.0f && !closeScript.IsEmpty()) {
        DetachWindowAnim();
        ApplyFader();
        TWindowManager* manager = TWindowManager::Instance();
        manager->RequestRedraw();
        // The script may close and delete this window: keep what it needs outside the window
        // and touch nothing of it afterwards.
        const TSharedString script = closeScript;
        manager->WindowScript()->DoLuaString(script);
        return true;
    }

    if (currentAlpha < targetAlpha) {
        currentAlpha += alphaStep * frameTime;
        if (currentAlpha > targetAlpha)
            currentAlpha = targetAlpha;
    } else if (currentAlpha > targetAlpha) {
        currentAlpha -= alphaStep * frameTime;
        if (currentAlpha < targetAlpha)
            currentAlpha = targetAlpha;
    }
    ApplyFader();
    TWindowManager::Instance()->RequestRedraw();
    return true;
}

bool TGUI_FadeWindow::HandleLeftButtonDown(const TIntPoint&) { return IsFading(); }
bool TGUI_FadeWindow::HandleMouseMotion(const TIntPoint&) { return IsFading(); }
bool TGUI_FadeWindow::HandleCharacter(int ch) { return ch == 27 && IsFading(); }

void TGUI_FadeWindow::CloseFade(const TSharedString& script) {
    if (script.IsEmpty())
        return;
    closeScript = script;
    targetAlpha = 0.0f;
}

void TGUI_FadeWindow::CloseNow(const TSharedString& script) {
    if (script.IsEmpty())
        return;
    targetAlpha = 0.0f;
    currentAlpha = 0.0f;
    closeScript = script;
}

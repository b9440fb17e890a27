/*
 * Draws a slider from its own images and keeps the knob's position apart from the engine's value.
 * A press changes the engine's value only; after Configure, knobX moves only in SetValue(float),
 * so the owner has to pass each new value there. That call uses the width and margin, so it
 * belongs after Configure.
 */
#include "gui/Slider.h"

#include <cmath>
#include <cstdlib>

#include "frame/SoundChannels.h"
#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/video/TRenderer.h"

namespace {

const char* const kDefaultImage = "assets/menu/light_on";

void PlayIfNamed(const TSharedString& sound) {
    if (!sound.IsEmpty()) gSoundChannels.PlaySfx(sound);
}

}  // namespace

TGUI_Slider::TGUI_Slider() : fader(1.0f) {}

TGUI_Slider::~TGUI_Slider() {}

void TGUI_Slider::Configure(TWindowStyle& style) {
    TSlider::Configure(style);
    // Until SetValue(float) is called the knob's centre stays at the left edge, outside the
    // margin.
    knobX = 0;
    knobY = 0;
    backgroundImage = TTexture::Get(style.StringAt("bg", kDefaultImage), 0);
    knobImage = TTexture::Get(style.StringAt("roll", kDefaultImage), 0);
    rolloverImage = TTexture::Get(style.StringAt("rollover", kDefaultImage), 0);
    knobY = GetHeight() / 2;
    const int rollWidth = style.IntAt("rollw", 0);
    if (GetWidth() > 0) {
        // A knob 50 wide on a track of 200 gives 0.25. Half of it is kept free at each end, so the
        // knob's centre runs from 25 to 175.
        margin = static_cast<float>(rollWidth) / static_cast<float>(GetWidth());
    } else {
        // A slider of no width has no track to keep the knob inside.
        margin = 0.0f;
        if (rollWidth != 0) DebugPrintf("Slider '%s' has no width: its knob width %d is not used", GetName().CStr(), rollWidth);
    }
    hoverSound = style.StringAt("soundover", "");
    pressSound = style.StringAt("soundpress", "");
    hovering = false;
}

// Limits the knob, not always the result: with a margin of 0.25 and a width of 200, 0.95 puts the
// knob at 175 and returns 0.95, while 0.1 puts it at 25 and returns 0.
float TGUI_Slider::SetValue(float value) {
    // In float throughout: a knob at 0.9 of 200 pixels sits at 180, not at 179.
    const float width = static_cast<float>(GetWidth());
    const float lo = margin / 2.0f;
    const float hi = 1.0f - lo;
    if (value > hi) {
        knobX = static_cast<int>(hi * width);
        return value;
    }
    if (value < lo) {
        knobX = static_cast<int>(lo * width);
        return 0.0f;
    }
    knobX = static_cast<int>(value * width);
    return value;
}

int TGUI_Slider::ValueToPercent(float value) {
    if (!(value > 0.0f)) return 0;  // NaN too
    if (value >= 1.0f) return 100;
    // Rounded, not cut off: 0.296 gives 30, where a plain cast would give 29.
    return static_cast<int>(std::lround(value * 100.0f));
}

TGUI_Slider* TGUI_Slider::Cast(TWindow* window) { return WindowCast<TGUI_Slider>(window); }

bool TGUI_Slider::HandleLeftButtonDown(const TIntPoint& p) {
    PlayIfNamed(pressSound);
    // The engine gets the bare position, without margins: x 10 of 200 is 0.05. A slider of no
    // width would divide by zero, so its value stays.
    if (GetWidth() > 0) TSlider::SetValue(static_cast<float>(p.x) / static_cast<float>(GetWidth()), false);
    return TSlider::HandleLeftButtonDown(p);
}

bool TGUI_Slider::HandleMouseMotion(const TIntPoint& p) {
    // The hover area is the size of the normal knob image, whatever "rollw" says. Without that
    // image both halves are 0 and the strict comparisons below never hold, so nothing hovers.
    const float halfW = knobImage ? knobImage->GetWidth() / 2.0f : 0.0f;
    const float halfH = knobImage ? knobImage->GetHeight() / 2.0f : 0.0f;
    if (std::abs(p.x - knobX) < halfW && std::abs(p.y - knobY) < halfH) {
        if (!hovering) {
            PlayIfNamed(hoverSound);
            hovering = true;
        }
    } else {
        hovering = false;
    }
    return TSlider::HandleMouseMotion(p);
}

bool TGUI_Slider::HandleMouseExit() {
    hovering = false;
    return TSlider::HandleMouseExit();
}

void TGUI_Slider::RenderSelf() {
    fader.alpha = alpha;
    ForEachChild(fader, true);
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    if (backgroundImage) backgroundImage->DrawSprite(GetWidth() / 2.0f, GetHeight() / 2.0f, alpha, 1.0f, 0.0f);
    // The rollover knob stays through a drag, even when the pointer has slipped off the knob.
    const TTextureRef& knob = hovering || IsDragging() ? rolloverImage : knobImage;
    if (knob) knob->DrawSprite(static_cast<float>(knobX), static_cast<float>(knobY), alpha, 1.0f, 0.0f);
    renderer->End2d();
}

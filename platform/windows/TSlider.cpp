/*
 * Turns the pointer's x into a value from 0 to 1 and draws the knob at that place. Presses and
 * drags go through SetFromPointer to SetValue, which clamps, asks for a redraw and tells the
 * parent. A press sets mDragging, a release or the pointer's exit clears it, and motion counts
 * only in between.
 */
#include "platform/windows/TSlider.h"

#include <algorithm>

#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TSlider::TSlider() {}
TSlider::~TSlider() {}

void TSlider::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    if (style.Has("value")) SetValue(static_cast<float>(style.NumberAt("value", 0)), true);
    // One key is enough to replace both images.
    if (style.Has("track") || style.Has("knob")) SetImages(style.StringAt("track"), style.StringAt("knob"));
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
}

void TSlider::SetImages(const TSharedString& track, const TSharedString& knob) {
    mTrack = TTexture::Get(track, 0);
    mKnob = TTexture::Get(knob, 0);
    TWindowManager::Instance()->RequestRedraw();
}

void TSlider::RenderSelf() {
    if (mAlpha <= 0.0f) return;
    const float midY = GetHeight() * 0.5f;
    if (mTrack) mTrack->DrawSprite(GetWidth() * 0.5f, midY, mAlpha);
    if (mKnob) mKnob->DrawSprite(mValue * GetWidth(), midY, mAlpha);
}

void TSlider::SetValue(float value, bool silent) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN too
    mValue = std::min(value, 1.0f);
    TWindowManager::Instance()->RequestRedraw();
    if (!silent) SendMessageToParent(TMessage(kSliderValChanged, GetName()));
}

void TSlider::SetFromPointer(const TIntPoint& p) {
    // Without a width there is no scale to divide by, so the value stays.
    if (GetWidth() <= 0) return;
    // At width 200, x = 50 gives 0.25, and x = 260 is held at 1.
    const float v = std::max(0.0f, std::min(1.0f, static_cast<float>(p.x) / static_cast<float>(GetWidth())));
    // Dragging on past an end sends no repeated messages.
    if (v != mValue) SetValue(v, false);
}

bool TSlider::HandleLeftButtonDown(const TIntPoint& p) {
    mDragging = true;
    TWindowManager::Instance()->TrackMouseOver(this);
    SetFromPointer(p);
    return true;
}

bool TSlider::HandleLeftButtonUp(const TIntPoint&) {
    // A release is taken only when the press began on this slider.
    const bool was = mDragging;
    mDragging = false;
    return was;
}

bool TSlider::HandleMouseMotion(const TIntPoint& p) {
    if (!mDragging) return false;
    SetFromPointer(p);
    return true;
}

bool TSlider::HandleMouseExit() {
    mDragging = false;
    return true;
}

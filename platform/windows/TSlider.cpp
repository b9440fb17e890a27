#include "platform/windows/TSlider.h"

#include <algorithm>

#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TSlider::TSlider() {}
TSlider::~TSlider() {}

TWindow* TSlider::Create() { return new TSlider; }
TTypeTag TSlider::TypeTag() { return MakeTypeTag(&TSlider::Create); }
TSharedString TSlider::TypeName() const { return "TSlider"; }
bool TSlider::HasTypeTag(TTypeTag tag) const { return tag == TypeTag() || TWindow::HasTypeTag(tag); }

void TSlider::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    if (style.Has("value")) SetValue(static_cast<float>(style.NumberAt("value", 0)), true);
}

void TSlider::RenderSelf() {
    // Drawing comes with the renderer: a track and a knob at mValue x width.
}

void TSlider::SetValue(float value, bool silent) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN too
    mValue = std::min(value, 1.0f);
    TWindowManager::Instance()->RequestRedraw();
    if (!silent) SendMessageToParent(TMessage(kSliderValChanged, GetName()));
}

void TSlider::SetFromPointer(const TIntPoint& p) {
    if (GetWidth() <= 0) return;
    const float v = std::max(0.0f, std::min(1.0f, static_cast<float>(p.x) / static_cast<float>(GetWidth())));
    if (v != mValue) SetValue(v, false);
}

bool TSlider::HandleLeftButtonDown(const TIntPoint& p) {
    mDragging = true;
    TWindowManager::Instance()->TrackMouseOver(this);
    SetFromPointer(p);
    return true;
}

bool TSlider::HandleLeftButtonUp(const TIntPoint&) {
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

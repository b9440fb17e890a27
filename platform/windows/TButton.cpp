/*
 * Turns mouse events into button states and shows a layer image for the current one. A press
 * followed by a release over the button activates it: the Lua command runs, the parent is told,
 * and a toggle flips. The button state and the toggle state together choose the layer, so a change
 * to either has to end in ShowStateLayer. The label is drawn over the layers unless a child text
 * takes its place.
 */
#include "platform/windows/TButton.h"

#include "platform/script/TScript.h"
#include "platform/script/TWindowStyle.h"
#include "platform/text/TextAlign.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"

TButton::TButton() { mLabelLook.alignFlags = kHAlignCenter | kVAlignCenter; }
TButton::~TButton() {}

void TButton::Configure(TWindowStyle& style) {
    TLayeredWindow::Configure(style);
    // "graphics" lists the layer images in layer order: {normal, pressed, rollover, activated}.
    const TLuaTable graphics = style.TableAt("graphics");
    // Lua tables count from 1 and layers from 0, so entry 1 goes to layer 0. An empty entry leaves
    // its layer as it was.
    for (int n = 0; n < kLayerCount; ++n) {
        const TSharedString file = graphics.StringAt(n + 1);
        if (file.IsEmpty()) continue;
        TImage* image = new TImage;
        image->SetImage(file);
        image->Resize(GetWidth(), GetHeight());
        SetLayerWindow(n, image);
    }
    // Each present value is its own default, so a style without the key keeps what was set before.
    mLabel = style.StringAt("label", mLabel);
    mCommand = style.StringAt("command", mCommand);
    mToggle = style.BoolAt("toggle", mToggle);
    mToggleState = style.BoolAt("toggled", mToggleState);
    mLabelLook.font = style.StringAt("font", mLabelLook.font);
    mLabelLook.size = style.IntAt("fontsize", mLabelLook.size);
    mLabelLook.color = style.ColorAt("color", mLabelLook.color);
    ShowStateLayer();
}

bool TButton::HandleLeftButtonDown(const TIntPoint&) {
    SetButtonState(kStatePressed);
    // Tracking brings HandleMouseExit when the pointer leaves, which cancels the press.
    TWindowManager::Instance()->TrackMouseOver(this);
    return true;
}

bool TButton::HandleLeftButtonUp(const TIntPoint&) {
    // After a press the pointer may have left and come back; the state is then no longer pressed,
    // and the release is not a click.
    if (mState != kStatePressed) return false;
    SetButtonState(kStateRollover);
    Activate();
    return true;
}

bool TButton::HandleMouseMotion(const TIntPoint&) {
    // Only a normal button changes here, so moving while the button is held keeps the pressed
    // look.
    if (mState == kStateNormal) SetButtonState(kStateRollover);
    TWindowManager::Instance()->TrackMouseOver(this);
    return true;
}

bool TButton::HandleMouseExit() {
    TWindowManager::Instance()->UntrackMouseOver(this);
    SetButtonState(kStateNormal);
    return true;
}

void TButton::Activate() {
    // The action runs first and sees the old toggle state; the toggle flips afterwards.
    if (!mCommand.IsEmpty()) TWindowManager::Instance()->WindowScript()->DoLuaString(mCommand);
    // The parent, too, is told before the flip: when an off toggle is clicked, command and parent
    // both still see it off.
    SendMessageToParent(TMessage(kButtonClicked, GetName()));
    if (mToggle) SetToggleState(!mToggleState);
}

void TButton::HandleStateChange(int) {}

void TButton::SetButtonState(int state) {
    // Setting the same state again does nothing, so HandleStateChange hears only real changes,
    // with mState already new.
    if (state == mState) return;
    const int previous = mState;
    mState = state;
    ShowStateLayer();
    HandleStateChange(previous);
}

void TButton::SetToggleState(bool on) {
    mToggleState = on;
    ShowStateLayer();
}

void TButton::ShowStateLayer() {
    switch (mState) {
        case kStatePressed: SelectLayer(kLayerPressed); break;
        // A toggle that is on keeps its on look under the pointer: the rollover picture is the
        // off look, and a box just ticked would seem to have refused the click.
        case kStateRollover: SelectLayer(mToggleState ? kLayerActivated : kLayerRollover); break;
        case kStateActivated: SelectLayer(kLayerActivated); break;
        default: SelectLayer(mToggleState ? kLayerActivated : kLayerNormal); break;
    }
}

// The first child text named "label".
static TText* LabelChild(TWindow* button) {
    for (int i = 0; i < button->ChildCount(); ++i) {
        TWindow* child = button->ChildAt(i);
        // A closing child is ignored, and one of that name that is not a text does not end the
        // search.
        if (child->GetName() == "label" && !child->IsClosing())
            if (TText* text = WindowCast<TText>(child)) return text;
    }
    return nullptr;
}

void TButton::RenderOverChildren() {
    if (mLabel.IsEmpty() || LabelChild(this)) return;
    float alpha = 1.0f;
    TWindow* shown = GetLayerWindow(GetSelectedLayer());
    // The label takes the alpha of the image on show, or of the normal layer's when the selected
    // layer is empty, so it fades with the picture.
    if (!shown) shown = GetLayerWindow(kLayerNormal);
    if (TImage* image = WindowCast<TImage>(shown)) alpha = image->GetAlpha();
    mLabelView.Draw(mLabel, GetWidth(), GetHeight(), mLabelLook, alpha);
}

TSharedString TButton::GetLabel() {
    if (TText* text = LabelChild(this)) return text->GetText();
    return mLabel;
}

void TButton::SetLabel(const TSharedString& label) {
    // Stored even when a child shows the text, so the button draws the same label if that child
    // goes away.
    mLabel = label;
    if (TText* text = LabelChild(this)) text->SetText(label);
    TWindowManager::Instance()->RequestRedraw();
}

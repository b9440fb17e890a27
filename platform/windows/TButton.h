#pragma once
// The engine's button: a layered window whose layers follow its state. A left press and a
// release over it activate it: Activate runs the "command" script text, tells the parent
// (kButtonClicked) and then flips the toggle state of a toggle button.
//
// Style keys: "graphics" = {normal, pressed, rollover, activated} image files (layers 0-3,
// each a TImage child the size of the button), "label" (text), "command" (Lua text), "toggle"
// (bool), "toggled" (bool, initial state); the label's look: "font", "fontsize" (16), "color".
// The layer images draw themselves as children; the label is drawn over them, centred both
// ways, at the alpha of the layer shown (so a fade of the images fades it too). A TText child
// named "label" replaces that label and draws itself.
#include "platform/windows/TLayeredWindow.h"
#include "platform/windows/WidgetText.h"

class TButton : public TLayeredWindow {
public:
    // States (GetState).
    enum { kStateNormal = 0, kStatePressed = 1, kStateRollover = 2, kStateActivated = 3 };

    TButton();
    WINDOW_TYPE(TButton)
    ~TButton() override;
    void Configure(TWindowStyle& style) override;
    void RenderOverChildren() override;
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;
    // Slots added after ReservedNotify.
    virtual void Activate();
    virtual void HandleStateChange(int previousState);
    virtual void SetButtonState(int state);

    int GetState() const { return mState; }
    bool IsToggle() const { return mToggle; }
    void SetToggle(bool toggle) { mToggle = toggle; }
    // Sets the toggle state (no action runs); the normal and rollover looks show layer 3 while
    // it is on.
    void SetToggleState(bool on);
    bool GetToggleState() const { return mToggleState; }
    // The label: the text of a TText child named "label" when there is one, else the "label" key.
    TSharedString GetLabel();
    void SetLabel(const TSharedString& label);
    const TSharedString& GetCommand() const { return mCommand; }
    void SetCommand(const TSharedString& command) { mCommand = command; }

private:
    void ShowStateLayer();

    int mState = kStateNormal;
    bool mToggle = false;
    bool mToggleState = false;
    TSharedString mLabel;
    TSharedString mCommand;
    TWidgetTextLook mLabelLook;
    TWidgetText mLabelView;
};

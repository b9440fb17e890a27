#pragma once
// The decoration of the scripted screens ("AnimObject"): one image, animated sprite or
// particle effect moved along a key-framed path (an anchor animation). It pauses while the
// game is not the foreground application and goes on when it is again.
//
// Style keys, and only these (no name, place or size): "image" (the content, a ".png", ".xml"
// or ".lua" file) and "anim" (the XML file of the path, its first "anim" element).
#include "gui/AnchorAnim.h"
#include "platform/windows/TWindow.h"

class TGUI_AnimObject : public TWindow {
public:
    TGUI_AnimObject() = default;
    WINDOW_TYPE(TGUI_AnimObject)
    ~TGUI_AnimObject() override;
    void Configure(TWindowStyle& style) override;
    // The path begins, with its delay.
    void ConfigureAfterChildren(TWindowStyle& style) override;
    void RenderSelf() override;
    // Every 10 ms: pauses or resumes with the foreground, then steps the path.
    bool AnimateStep() override;

    GUI_AnchorAnim* GetAnimation() const { return animation; }

    // Fields, in order.
    float alpha = 1.0f;  // the screen's fade
    GUI_AnchorAnim* animation = nullptr;  // owned; null when the file gives none
    SAnchor anchor;
};

/*
 * Loads a movement from an XML file, gives it its content, then steps it from the window's
 * animation and draws it with the screen's alpha. The path starts only when ConfigureAfterChildren
 * sets the delay state.
 */
#include "gui/AnimObject.h"

#include "gui/AnchorAnimMove.h"
#include "platform/files/TXmlNode.h"
#include "platform/script/TWindowStyle.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"

TGUI_AnimObject::~TGUI_AnimObject() {
    if (animation) animation->Release();
    delete animation;
    animation = nullptr;
}

void TGUI_AnimObject::Configure(TWindowStyle& style) {
    const TSharedString image = style.StringAt("image", "");
    const TSharedString file = style.StringAt("anim", "");
    if (!file.IsEmpty()) {
        TXmlNode document;
        // A file that does not load, or whose "anim" is not of type "move", leaves the animation
        // null: the window then draws nothing and its steps do nothing.
        if (document.LoadFile(file)) animation = CreateAnchorAnim(document.ChildNamed("anim"), &anchor);
    }
    if (animation) animation->Load(image);
    StartWindowAnim(10, true, true, false);
}

void TGUI_AnimObject::ConfigureAfterChildren(TWindowStyle& style) {
    TWindow::ConfigureAfterChildren(style);
    if (animation) animation->SetState(GUI_AnchorAnim::kDelay);
}

void TGUI_AnimObject::RenderSelf() {
    if (!animation) return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    animation->Draw(alpha);
    renderer->End2d();
}

bool TGUI_AnimObject::AnimateStep() {
    if (!animation) return true;
    const int state = animation->GetState();
    const bool foreground = TPlatform::Instance()->IsForeground();
    // Pausing is asked for only from the delay or moving state, resuming only from the paused one,
    // so a movement in state 0 is left alone.
    if ((state == GUI_AnchorAnim::kDelay || state == GUI_AnchorAnim::kMoving) && !foreground)
        animation->Pause(true);
    else if (state == GUI_AnchorAnim::kPaused && foreground)
        animation->Pause(false);
    animation->Update();
    return true;
}

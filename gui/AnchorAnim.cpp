/*
 * Holds the shared half of an anchor animation: it turns a name into content, draws that content
 * where the anchor record says, and drops it again. Nothing here writes the anchor or uses the
 * state; a derived class does both by overriding the empty methods. Until Load has found content
 * and an anchor is set, Draw does nothing.
 */
#include "gui/AnchorAnim.h"

#include "gui/AnchorEffects.h"
#include "platform/core/Log.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TTexture.h"

GUI_AnchorAnim::~GUI_AnchorAnim() {}

void GUI_AnchorAnim::Release() {
    if (TAnimatedSpriteRef animation = TAnimatedSprite::Cast(content)) animation->Die();
    content.reset();
}

void GUI_AnchorAnim::Update() {}

void GUI_AnchorAnim::Draw(float alpha) {
    if (!content || !anchor) return;
    content->Draw(TDrawSpec(TVec2(anchor->x, anchor->y), anchor->alpha * alpha, anchor->scale, 0), -1);
}

void GUI_AnchorAnim::Load(const TSharedString& name) {
    // The split is at the first dot: "lamp.xml" gives "xml", while "lamp.v2.xml" gives "v2.xml"
    // and matches no kind.
    const int dot = name.FindChar('.');
    const TSharedString kind = dot >= 0 ? name.SubString(dot + 1) : TSharedString();
    if (kind == "lua") {
        GUI_AnchorEffects* effects = GetAnchorEffects();
        content = effects ? effects->Make(name) : TSpriteRef();
        // Set even when there are no effects and the content is empty, so code that goes by the
        // kind must test the content too.
        contentKind = kContentEffect;
    } else if (kind == "xml") {
        TAnimatedSpriteRef animation;
        TAnimatedSprite::CreateShared(animation, 0);
        animation->SetTexture(TAnimatedTexture::Get(name));
        animation->Play("DoAnim");
        content = animation;
        contentKind = kContentAnimation;
    } else if (kind == "png") {
        TSprite::CreateShared(content, 0, TTexture::Get(name, 0));
        contentKind = kContentImage;
    } else {
        DebugPrintf("Anchor animation: \"%s\" is no picture, animation or effect (.png, .xml, .lua); it shows nothing",
                    name.CStr());
    }
}

void GUI_AnchorAnim::Pause(bool) {}

int GUI_AnchorAnim::PointCount() const { return 0; }

int GUI_AnchorAnim::GetState() const { return state; }

void GUI_AnchorAnim::SetState(int s) { state = s; }

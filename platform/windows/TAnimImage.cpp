/*
 * Shows an animation centred in a window. Configure passes the style's file and sequence to
 * SetAnimation, which builds the sprite and starts the window's step; the step asks for redraws,
 * and drawing moves the sprite on. The sprite is null until a load succeeds, so both test it
 * first.
 */
#include "platform/windows/TAnimImage.h"

#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

TAnimImage::TAnimImage() {}
TAnimImage::~TAnimImage() {}

void TAnimImage::Configure(TWindowStyle& style) {
    TWindow::Configure(style);
    mAlpha = static_cast<float>(style.NumberAt("alpha", mAlpha));
    if (!style.Has("anim")) return;
    if (!SetAnimation(style.StringAt("anim"), style.StringAt("sequence", "DoAnim"))) return;
    // A "w" or "h" in the style, even 0, keeps the window from taking the frame's size.
    if (GetWidth() == 0 && GetHeight() == 0 && !style.Has("w") && !style.Has("h"))
        if (const TAnimFrame* frame = mSprite->GetAnimatedTexture()->GetFrame(0))
            Resize(frame->source.Width(), frame->source.Height());
}

bool TAnimImage::SetAnimation(const TSharedString& file, const TSharedString& sequence) {
    // The old sprite goes first, so a failed load leaves the window empty.
    mSprite.reset();
    TAnimatedTextureRef animation = TAnimatedTexture::Get(file);
    if (!animation) {
        DebugPrintf("AnimImage \"%s\": no animation \"%s\"", GetName().CStr(), file.CStr());
        return false;
    }
    TAnimatedSprite::CreateShared(mSprite, 0);
    mSprite->SetTexture(animation);
    if (!mSprite->Play(sequence) && !animation->Sequences().empty())
        mSprite->Play(animation->Sequences().front().name);
    // Animated sprites move on whenever they are drawn; the step only asks for the frames.
    StartWindowAnim(16, true, true, false);
    TWindowManager::Instance()->RequestRedraw();
    return true;
}

bool TAnimImage::AnimateStep() {
    if (!mSprite) return false;
    TWindowManager::Instance()->RequestRedraw();
    // The redraw is requested even when the sprite has stopped, so its last state is shown.
    return mSprite->IsPlaying();
}

void TAnimImage::RenderSelf() {
    if (!mSprite || mAlpha <= 0.0f) return;
    mSprite->Draw(TDrawSpec(TVec2(GetWidth() * 0.5f, GetHeight() * 0.5f), mAlpha));
}

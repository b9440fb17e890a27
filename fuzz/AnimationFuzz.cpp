// The animation file: the input is an animation (.xml) beside the game's interface pictures,
// read with TAnimatedTexture::Get as a sprite's texture is; then every sequence is played on a
// driven clock, drawn and hit-tested the ways the rooms and scene objects do.
#include <algorithm>

#include "frame/SpriteHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"

namespace {

// In "interface/", so the image names of the game's own animations there resolve.
const char* const kFile = "interface/fuzz.xml";
const size_t kMaxSequences = 16;
// Frame times of a running game, then a long absence (the window in the background).
const uint32_t kSteps[] = {0, 16, 16, 16, 33, 100, 250, 1000, 16, 600000, 16};

void Exercise(const TAnimatedSpriteRef& sprite, const TTextureRef& target, TManualTime& time) {
    for (uint32_t ms : kSteps) {
        time.Advance(ms);
        sprite->GetCurrentFrame();
        sprite->IsPlaying(-1);
        TIntRect source, frame;
        sprite->GetCurrentFrameRects(source, frame);
    }
    TRenderer* renderer = TRenderer::Instance();
    if (renderer->BeginRenderTarget(target, true)) {
        renderer->Begin2d();
        sprite->Draw(TDrawSpec(TVec2(32, 32), 1.0f, 1.0f, 0), -1);
        renderer->End2d();
        renderer->EndRenderTarget();
    }
    sprite->TestHit(TIntPoint(32, 32), TDrawSpec(TVec2(32, 32)), 1, -1);
    // The pixel test of a click copies the current frame into a texture of its own.
    IsOpaqueAt(30, 30, sprite, 32, 32, 1.0f, 0.0f);
    IsOpaqueAt(40, 20, sprite, 32, 32, 1.5f, 0.5f);
    sprite->Pause(true, -1);
    time.Advance(50);
    sprite->Pause(false, -1);
    sprite->SetCurrentFrame(sprite->GetFrameCount() + 5);
    sprite->GetCurrentFrame();
    sprite->Die();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The file name stays the same from input to input: its cached reading must go.
    TAnimatedTexture::ClearCache();
    fuzzsupport::WriteDataFile(kFile, data, size);
    TManualTime time(1000);
    const TAnimatedTextureRef anim = TAnimatedTexture::Get(kFile);
    if (!anim) return 0;
    const TTextureRef target = TTexture::CreateRenderTexture(64, 64, true);

    TAnimatedSpriteRef still;
    TAnimatedSprite::CreateShared(still, 0);
    still->SetTexture(anim);
    Exercise(still, target, time);

    const size_t count = std::min(anim->Sequences().size(), kMaxSequences);
    for (size_t i = 0; i < count; ++i) {
        TAnimatedSpriteRef sprite;
        TAnimatedSprite::CreateShared(sprite, 0);
        sprite->SetTexture(anim);
        sprite->Play(anim->Sequences()[i].name);
        Exercise(sprite, target, time);
    }
    return 0;
}

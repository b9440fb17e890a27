// Particle scripts: the input is an effect script ("fx/fuzz.lua") loaded by an effect sprite as
// a scene object's effect is, with the game's "CreateFx", "gParent", "dLocus" and "dUp"; the
// effect and every child it spawns are then drawn and stepped for about a second of play.
#include <algorithm>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/FxSprite.h"

namespace {

// In "fx/", so child effects the script asks for by name find the game's own.
const char* const kFile = "fx/fuzz.lua";
const int kFrames = 60;
const uint32_t kFrameMs = 16;
const uint32_t kTaskPeriodMs = 15;

// The effect and all its descendants that are effects, held so that none dies during a pass.
std::vector<TFxSpriteRef> Effects(const TSpriteRef& root) {
    std::vector<TFxSpriteRef> found;
    std::vector<TSpriteRef> pending{root};
    while (!pending.empty()) {
        const TSpriteRef sprite = pending.back();
        pending.pop_back();
        if (const TFxSpriteRef fx = TFxSprite::Cast(sprite)) found.push_back(fx);
        for (const TSpriteRef& child : sprite->GetChildren()) pending.push_back(child);
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TManualTime time(1000);

    // As a scene object sets up its effect.
    TFxSpriteAnimTask* task = new TFxSpriteAnimTask;
    task->Schedule(kTaskPeriodMs, true, true, false);
    TPlatform::Instance()->AddFrameTask(task);
    TSpriteRef sprite;
    TFxSprite::Create(sprite, 1, kFile, task);
    if (TFxSprite::Cast(sprite)->animTask != task) {
        // The script did not load: the sprite never took the task.
        TPlatform::Instance()->RemoveFrameTask(task);
        delete task;
    }

    const TTextureRef target = TTexture::CreateRenderTexture(128, 128, true);
    TRenderer* renderer = TRenderer::Instance();
    for (int frame = 0; frame < kFrames; ++frame) {
        if (renderer->BeginRenderTarget(target, true)) {
            renderer->Begin2d();
            sprite->Draw(TDrawSpec(TVec2(64.0f + frame, 64.0f), 1.0f, 1.0f, 0), -1);
            renderer->End2d();
            renderer->EndRenderTarget();
        }
        time.Advance(kFrameMs);
        const std::vector<TFxSpriteRef> effects = Effects(sprite);
        std::vector<TFxSpriteAnimTask*> tasks;
        for (const TFxSpriteRef& fx : effects)
            if (fx->animTask && std::find(tasks.begin(), tasks.end(), fx->animTask) == tasks.end())
                tasks.push_back(fx->animTask);
        for (TFxSpriteAnimTask* t : tasks) t->Run();
    }
    sprite.reset();
    return 0;
}

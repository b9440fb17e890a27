#include "play/FxSpriteTask.h"

#include "platform/system/TPlatform.h"
#include "play/FxSprite.h"

TSpriteRef NewFxSprite(const TSharedString& spec, TClock* clock, TFxLoad when) {
    TFxSpriteAnimTask* task = new TFxSpriteAnimTask;
    task->SetClock(clock);
    // One that waits for its first draw has nothing to step until then: its task is scheduled
    // at that draw (a level holds many such effects, most never shown).
    if (when != kFxLoadWhenDrawn) task->Schedule(kFxTaskPeriodMs, true, true, false);
    TPlatform::Instance()->AddFrameTask(task);
    TSpriteRef sprite;
    TFxSprite::Create(sprite, 1, spec, task, when);
    const TFxSpriteRef fx = TFxSprite::Cast(sprite);
    if (!fx || fx->animTask != task) {
        TPlatform::Instance()->RemoveFrameTask(task);
        delete task;
    }
    return sprite;
}

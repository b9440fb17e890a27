/*
 * Ties a particle sprite to a frame task that steps it on a chosen window's clock. Create
 * registers the task first and then offers it to the sprite, whose animTask shows whether it was
 * taken. From then on the task is reached only through the sprite, so without a loaded effect Task
 * gives null and MoveToClock does nothing.
 */
#include "minigames/SceneEffect.h"

#include "platform/system/TPlatform.h"
#include "platform/video/TDrawSpec.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"

namespace {
const uint32_t kStepMs = 15;
}  // namespace

TClock* SceneClock() {
    TWindowManager* manager = TWindowManager::Current();
    if (!manager) return nullptr;
    TWindow* root = manager->GetRoot();
    if (TWindow* game = root ? root->FindDescendant("GameWindow", -1) : nullptr)
        if (TClock* clock = game->GetClock()) return clock;
    TWindow* top = manager->TopModal();
    return top ? top->GetClock() : nullptr;
}

void TSceneEffect::Create(const TSharedString& spec, TClock* clock) {
    TFxSpriteAnimTask* task = new TFxSpriteAnimTask;
    task->SetClock(clock);
    task->Schedule(kStepMs, true, true, false);
    TPlatform::Instance()->AddFrameTask(task);
    TFxSprite::Create(sprite, 1, spec, task);
    const TFxSpriteRef fx = Get();
    if (!fx || fx->animTask != task) {
        // The script did not load: the sprite never took the task.
        TPlatform::Instance()->RemoveFrameTask(task);
        // Deleted only after it has left the frame tasks, which would otherwise keep a pointer to
        // freed memory.
        delete task;
    }
}

TFxSpriteAnimTask* TSceneEffect::Task() const {
    const TFxSpriteRef fx = Get();
    return fx ? fx->animTask : nullptr;
}

void TSceneEffect::MoveToClock(TClock* clock) {
    TFxSpriteAnimTask* task = Task();
    // On an unchanged clock the schedule is left alone, so repeated calls do not restart the step
    // interval.
    if (!task || task->GetClock() == clock) return;
    task->SetClock(clock);
    // Its times were on the old clock: it starts again from now on the new one.
    task->Schedule(kStepMs, true, true, false);
    task->lastStepTime = task->Now();
}

void TSceneEffect::Draw(float x, float y, float alpha) const {
    if (sprite) sprite->Draw(TDrawSpec(TVec2(x, y), alpha));
}

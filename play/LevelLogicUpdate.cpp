// The per-frame pass over the task table and the judging of clicks on scene objects.
#include <cmath>

#include "frame/SoundChannels.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "hud/TaskListState.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"
#include "play/TutorialCodes.h"

// Moves tasks through waiting, active and done once a frame, and judges clicks on scene objects
// against the tasks linked to them. The two halves meet in the scene objects: a matching click
// deactivates the object and may hide it, but writes no task state itself. Update asks
// PendingItems how many items an active task still has and runs its command through ExecuteTask
// once none are left. Both halves depend on links whose indices were resolved after loading.
int TQELevelLogic::PendingItems(int index) const {
    if (!IsValidIndex(index)) return 0;
    // The room manager's CountPendingItems gives this same whole-level count.
    return gGameContext.sceneObjects.CountTaskItems(index, TSharedString());
}

// True for an empty list. It looks at the present state, so a prerequisite that Update has turned
// from done back to active no longer counts.
bool TQELevelLogic::PrerequisitesDone(const SLogicTask& task) const {
    for (const STaskLink& p : task.prerequisites) {
        // A prerequisite naming no task never counts as done (the loader logged it).
        const SLogicTask* other = TaskAt(p.taskIndex);
        if (!other || other->state != kTaskDone) return false;
    }
    return true;
}

void TQELevelLogic::Update(float dt) {
    // An open tutorial halts the whole pass, so start timers and re-arm counters stand still as
    // well.
    if (gGameContext.tutorial.shown || tasks.empty()) return;
    // By index: a command may change the table's objects (never its size while the level
    // runs), so no reference is held across ExecuteTask.
    for (size_t i = 0; i < tasks.size(); ++i) {
        const int index = static_cast<int>(i);
        switch (tasks[i].state) {
        case kTaskWaiting:
            // Tasks are visited in table order: a state changed here is seen by later tasks in the
            // same frame, by earlier ones in the next.
            if (PrerequisitesDone(tasks[i])) tasks[i].state = kTaskActive;
            break;
        case kTaskActive: {
            SLogicTask& t = tasks[i];
            // Milliseconds left, while dt is in seconds: 1500 with dt 0.02 becomes about 1480. The
            // command is not tried while this runs, and also not in the frame that reaches 0, so
            // it can run one frame later at the earliest.
            if (t.startTimer != 0.0f) {
                const float left = t.startTimer - dt * 1000.0f;
                t.startTimer = left > 0.0f ? left : 0.0f;
                break;
            }
            int pending = PendingItems(index);
            TQEGameInterface* hud = gGameContext.gameInterface;
            // Set every frame the task is active, so the bag stays disabled until its last item is
            // gone and is enabled before the command runs.
            if (t.kind == kTaskCaseVisible && hud) hud->bagEnabled = pending == 0;
            // A call waits until the HUD shows its phone.
            if (t.kind == kTaskStartGame && t.argument.Find("Phone") >= 0 && !(hud && hud->currentState == kHudPhone))
                ++pending;
            // `t` must not be used after this call, since the command may change the table's
            // objects.
            if (pending == 0) ExecuteTask(index);
            break;
        }
        case kTaskDone: {
            SLogicTask& t = tasks[i];
            // kTaskUse always becomes active again; a room or place switch does so only if a
            // counter was set, and with 0 it stays done, as do the other kinds.
            const bool rearms = t.kind == kTaskUse ||
                                ((t.kind == kTaskSwitchRoom || t.kind == kTaskSwitchPlace) && t.counter > 0);
            if (!rearms) break;
            // Whole milliseconds only: dt 0.0165 takes 16 off, so 500 becomes 484, and a frame
            // shorter than 1 ms takes nothing. A kTaskUse whose counter is already 0 passes the
            // test below at once.
            t.counter += static_cast<int32_t>(std::trunc(dt * -1000.0f));
            if (t.counter <= 0) {
                t.counter = 0;
                t.state = kTaskActive;
            }
            break;
        }
        default:
            break;
        }
    }
}

// Works in two passes over the object's links: the first decides whether any active task accepts
// the click, the second finds where the object flies to. The tutorial hears of the click before
// any check, so even a click on nothing counts for it.
int TQELevelLogic::OnObjectClicked(SSceneObject* object) {
    gGameContext.tutorial.Notify(kTutorialAnyClick, TSharedString());
    if (!object || object->MouseClick.empty()) return kClickWrong;

    const TQEGameInterface* hud = gGameContext.gameInterface;
    const bool cameraMode = hud && hud->currentState == kHudCamera;
    const SInvObjectRef held = gGameContext.inventory ? gGameContext.inventory->GetSelectedItem() : SInvObjectRef();
    const bool holding = held != nullptr;
    const TSharedString heldId = holding ? held->id : TSharedString();
    int result = kClickWrong;
    bool matched = false;
    bool taken = false;

    // A kind 0/10/13/14 task on an object waits while a "UseInventory" task on it is not done.
    bool pendingUse = false;
    for (const STaskLink& l : object->MouseClick) {
        const SLogicTask* t = TaskAt(l.taskIndex);
        // Not done includes waiting: an item task that is not yet active already blocks the plain
        // tasks on this object.
        if (t && t->kind == kTaskUseInventory && t->state != kTaskDone) pendingUse = true;
    }

    // Copied: a click sound or the tutorial could not change the list, but the object's list
    // is not ours to hold references into.
    const std::vector<STaskLink> links = object->MouseClick;
    for (const STaskLink& l : links) {
        const SLogicTask* t = TaskAt(l.taskIndex);
        if (!t || t->state != kTaskActive) continue;
        // With the camera open only photo tasks are considered, and otherwise only the rest.
        if ((t->kind == kTaskShot) != cameraMode) continue;
        if (t->kind == kTaskShot) {
            gSoundChannels.PlaySfx("audio/sfx/photoclick.ogg");
            if (gGameContext.roomManager)
                if (TQEGameRoom* room = gGameContext.roomManager->GetCurrentRoom()) room->PlayFlashAnim();
            gGameContext.tutorial.Notify(kTutorialPhoto, TSharedString());
            taken = true;
        }
        bool matches;
        switch (t->kind) {
        case kTaskUseInventory:
            // The held item's id must equal the task's argument exactly; the other kinds need an
            // empty hand.
            matches = holding && heldId == t->argument;
            break;
        case kTaskPlain:
        case kTaskPlayAnim:
        case kTaskSetVisible:
        case kTaskSetUnvisible:
            matches = !holding && !pendingUse;
            break;
        default:
            matches = !holding;
            break;
        }
        if (!matches) continue;

        matched = true;
        // One matching room or place switch makes the whole click neutral, even if other links
        // match too.
        if (t->kind == kTaskSwitchRoom || t->kind == kTaskSwitchPlace) result = kClickNeutral;
        if (t->kind == kTaskShowBug) gGameContext.tutorial.Notify(kTutorialBug, TSharedString());
        // Using an item or switching rooms does not count as taking the object, so those matches
        // alone give no stars.
        if (t->kind != kTaskUseInventory && t->kind != kTaskSwitchRoom && t->kind != kTaskSwitchPlace)
            taken = object->HideByClick;
        if (!t->clickSound.IsEmpty()) gSoundChannels.PlaySfx(t->clickSound);
    }
    // Leaves before the object is touched: a wrong click neither hides nor deactivates it.
    if (!matched) return kClickWrong;

    gGameContext.tutorial.Notify(kTutorialClickObj, object->name);
    gGameContext.tutorial.Notify(kTutorialIntHint, TSharedString());
    gGameContext.tutorial.Notify(kTutorialSiluete, TSharedString());

    // Without HideByClick the object stays in view, but it is made inactive either way.
    object->visible = !object->HideByClick;
    object->active = false;
    object->takeProgress = taken ? 0.001f : 0.0f;

    if (!cameraMode) {
        if (taken && gGameContext.roomManager)
            if (TQEGameRoom* room = gGameContext.roomManager->GetCurrentRoom())
                room->PlayStarsAnim(object->positions[0].x, object->positions[0].y);
        // Goes through the links whatever their task's state and stops at the first with a target
        // other than (0, 0), which here means no place to fly to. If none has one, no flight
        // starts.
        for (const STaskLink& l : links) {
            const SLogicTask* t = TaskAt(l.taskIndex);
            if (!t) continue;
            int x = 0, y = 0;
            // Inventory items head for the inventory slot, all others for their task's row in the
            // HUD list, found by table index.
            if (t->kind == kTaskAddInventory) {
                if (gGameContext.inventory) {
                    const TIntPoint slot = gGameContext.inventory->GetSlotPos();
                    x = slot.x;
                    y = slot.y;
                }
            } else if (const TQEGameInterfaceStateTask* list = hud ? hud->GetTaskState() : nullptr) {
                const TIntPoint row = list->GetTaskScreenPos(l.taskIndex);
                x = row.x;
                y = row.y;
            }
            object->flyTarget.x = x;
            object->flyTarget.y = y;
            if (x != 0 || y != 0) {
                gGameContext.sceneObjects.StartTakeFx(object);
                break;
            }
        }
    }
    return result == kClickNeutral ? kClickNeutral : kClickCorrect;
}

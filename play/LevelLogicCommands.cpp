// Firing a task: its fire sound and its command, and the end of the level.
#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "frame/TextHelpers.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/core/Log.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelFiles.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace {

bool HasObject(const TSharedString& name) {
    for (const SSceneObject& o : gGameContext.sceneObjects.objects)
        if (o.name == name) return true;
    return false;
}

void Ignored(const SLogicTask& task, const char* what, const TSharedString& detail) {
    DebugPrintf("level logic: task '%s': %s '%s'; command ignored", task.name.CStr(), what, detail.CStr());
}

// The object part of a "PlayAnim" argument: the text before the first '=' (leading spaces
// skipped, as the room manager cuts it), or the whole text.
TSharedString AnimObjectName(const TSharedString& argument) {
    int start = 0;
    while (start < argument.Length() && argument.CStr()[start] == ' ') ++start;
    const int eq = argument.FindChar('=', start);
    return eq < 0 ? argument.SubString(start) : argument.SubString(start, eq - start);
}

}  // namespace

void TQELevelLogic::ExecuteTask(int index) {
    if (levelFinished) return;
    SLogicTask* task = TaskAt(index);
    if (!task) {
        DebugPrintf("level logic: no task %d to fire", index);
        return;
    }
    task->state = kTaskDone;
    if (task->argument.IsEmpty() && task->kind != kTaskSwitchRoom && task->kind != kTaskQuitLevel) return;
    if (!task->fireSound.IsEmpty()) gSoundChannels.PlaySfx(task->fireSound);
    RunCommand(index);
}

void TQELevelLogic::RunCommand(int index) {
    // A copy: the command runs other parts' code, which may read the table.
    const SLogicTask task = tasks[static_cast<size_t>(index)];
    const TSharedString& arg = task.argument;
    if (const char* problem = ArgumentProblem(task.kind, arg)) {
        const bool quit = task.kind == kTaskQuitLevel;
        DebugPrintf("level logic: task '%s': argument '%s' %s; %s", task.name.CStr(), arg.CStr(), problem,
                    quit ? "back to the menu" : "command ignored");
        if (!quit) return;
    }
    TQEGameRoomManager* rooms = gGameContext.roomManager;
    TQEGameInterface* hud = gGameContext.gameInterface;
    TQEGameInventory* bag = gGameContext.inventory;

    switch (task.kind) {
    case kTaskSwitchRoom:
    case kTaskSwitchPlace:
        if (arg.IsEmpty()) {
            DebugPrintf("level logic: task '%s': no room to switch to; command ignored", task.name.CStr());
            break;
        }
        gGameContext.sceneObjects.ActivateTaskObjects(index);
        // The re-armed objects are pending again: the task is active again in the next frame.
        if (PendingItems(index) > 0)
            if (SLogicTask* t = TaskAt(index)) t->counter = 1;
        // An unknown room only drops the switch: the door stays usable and the level goes on.
        if (rooms && !rooms->FindRoom(arg)) {
            DebugPrintf("level logic: task '%s': no room named '%s'; no room switch", task.name.CStr(), arg.CStr());
            break;
        }
        if (rooms) rooms->SwitchRoomByName(arg, false);
        break;
    case kTaskShot:
    case kTaskCaseVisible:
    case kTaskPlain:
        break;
    case kTaskStartGame:
        gGameContext.miniGames.Start(arg, false);
        break;
    case kTaskStartDialog:
        gGameContext.dialogPlayer.StartDialog(arg, 0, false, false);
        break;
    case kTaskAddInventory:
        // A string without an id and an image was logged with its line and stops above.
        if (bag) bag->AddItem(arg);
        break;
    case kTaskOpenInventory: {
        const std::vector<TSharedString> f = SplitString(arg, ',');
        if (hud) hud->SetBagOpen(f[0].ToInt() == 1, f[1].ToInt());
        break;
    }
    case kTaskUseInventory:
        if (!bag) break;
        if (!bag->RemoveItem(arg)) {
            DebugPrintf("%s:%d: task '%s': 'UseInventory' names '%s', which is not in the bag; nothing removed",
                        fileName.CStr(), task.line, task.name.CStr(), arg.CStr());
            break;
        }
        if (bag->GetItemCount() == 0 && hud) hud->bagOpen = false;
        break;
    case kTaskPlayAnim: {
        const TSharedString object = AnimObjectName(arg);
        if (!HasObject(object)) {
            Ignored(task, "no object named", object);
            break;
        }
        if (rooms) rooms->PlayObjectAnim(arg);
        break;
    }
    case kTaskUse:
        gGameContext.sceneObjects.ActivateTaskObjects(index);
        if (SLogicTask* t = TaskAt(index)) t->counter = arg.ToInt();
        break;
    case kTaskSwitchInterface:
        // A plain request, refused while the HUD is locked; any other word ("Bugs" too) does nothing.
        if (!hud) break;
        if (arg == "Phone") hud->SetState(kHudPhone);
        if (arg == "Task") hud->SetState(kHudTaskList);
        if (arg == "Camera") hud->SetState(kHudCamera);
        break;
    case kTaskSetVisible:
    case kTaskSetUnvisible:
    case kTaskShowBug:
        if (!HasObject(arg)) {
            Ignored(task, "no object named", arg);
            break;
        }
        gGameContext.sceneObjects.SetObjectShown(arg, task.kind != kTaskSetUnvisible);
        break;
    case kTaskSetTrigMClick: {
        const std::vector<TSharedString> f = SplitString(arg, '=');
        const int target = FindTask(f[1]);
        if (!HasObject(f[0])) {
            Ignored(task, "no object named", f[0]);
            break;
        }
        // The link names no task and stays unresolved, but the object still becomes active.
        if (target < 0)
            DebugPrintf("level logic: task '%s': no task named '%s'; the link is kept unresolved", task.name.CStr(),
                        f[1].CStr());
        gGameContext.sceneObjects.AddTaskToObject(f[0], f[1], target);
        break;
    }
    case kTaskSetDarkness: {
        const std::vector<TSharedString> f = SplitString(arg, '=');
        if (!rooms) break;
        const boost::shared_ptr<TQEGameRoom> room = rooms->FindRoom(f[0]);
        if (!room) {
            Ignored(task, "no room named", f[0]);
            break;
        }
        room->darkness = static_cast<uint8_t>(f[1].ToInt());
        break;
    }
    case kTaskShowTutorial:
        gGameContext.tutorial.Show(arg);
        break;
    case kTaskQuitLevel:
        QuitLevel(arg);
        break;
    case kTaskShowImage: {
        const std::vector<TSharedString> f = SplitString(arg, ',');
        if (!hud) break;
        if (f[0] == "0")
            hud->ShowOverlay(false, TSharedString(), 0, 0);
        else
            hud->ShowOverlay(true, f[1], f[2].ToInt(), f[3].ToInt());
        break;
    }
    default:
        break;
    }
}

void TQELevelLogic::QuitLevel(const TSharedString& next) {
    // The exit itself closes windows: it is only recorded here, and the game window carries it
    // out in its step (play/LevelExits.h).
    levelFinished = true;
    SPlayerProfile& profile = gProfileManager.Current();
    if (!next.IsEmpty() && IsSafeLevelName(next)) {
        // The player goes on in the next level, from its start.
        profile.SetLevelName(next);
        profile.stateLength = 0;
        gProfileManager.SaveProfiles();
        gGameContext.SetStat("CompletedYN", "Y");
        levelEnd = kLevelEndNextLevel;
        return;
    }
    if (next.IsEmpty()) {
        // The end of the story: the player starts again at the first level.
        profile.ResetProgress();
        gProfileManager.SaveProfiles();
    }
    // A next level that cannot be loaded (logged above) keeps the player's level and goes back
    // to the menu like the end of the story.
    gGameContext.SetStat("CompletedYN", "Y");
    levelEnd = kLevelEndMenu;
}

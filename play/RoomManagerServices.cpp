// Services of the room manager for the level logic and the HUD: pending items, object
// animations by name, and the hint.
#include "play/RoomManager.h"

#include <vector>

#include "frame/SoundChannels.h"
#include "frame/TextHelpers.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/SceneObjects.h"

void TQEGameRoomManager::ActivateTaskObjects(int taskIndex) {
    gGameContext.sceneObjects.ActivateTaskObjects(taskIndex);
}

// The task's items are counted twice, once without a room name and once with the current room's.
// During a cross-fade GetCurrentRoom gives the target room, so inRoom already speaks of the room
// being entered; without a room it is 0.
void TQEGameRoomManager::CountPendingItems(int taskIndex, int& total, int& inRoom) {
    total = gGameContext.sceneObjects.CountTaskItems(taskIndex, TSharedString());
    TQEGameRoom* room = GetCurrentRoom();
    inRoom = room ? gGameContext.sceneObjects.CountTaskItems(taskIndex, room->name) : 0;
}

void TQEGameRoomManager::PlayObjectAnim(const TSharedString& text) {
    // NextToken moves a writable pointer, so it works on a copy; the + 1 takes the terminating
    // null along, which animName needs because it is built from the rest as a C string.
    // "door=open" gives objectName "door" and animName "open".
    std::vector<char> buffer(text.CStr(), text.CStr() + text.Length() + 1);
    char* cursor = buffer.data();
    const TSharedString objectName = NextToken(&cursor, '=');
    // Without '=' the cursor stays and the whole text names the animation too.
    const TSharedString animName = cursor;
    for (SSceneObject& object : gGameContext.sceneObjects.objects)
        if (object.name == objectName && object.kind == kSceneObjectAnimation)
            object.PlayAnim(animName);
}

// Tasks are tried in list order, and the first active one that either calls for the phone or has a
// clickable object in this room decides the outcome. The result is true only in the second case;
// both dialogs return false.
bool TQEGameRoomManager::ShowHint() {
    TQEGameRoom* room = GetCurrentRoom();
    if (IsSceneFrozen() || !room)
        return false;
    const std::vector<SLogicTask>& tasks = gGameContext.levelLogic.tasks;
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
        const SLogicTask& task = tasks[i];
        if (task.state != kTaskActive)
            continue;
        // Find giving 0 means the argument starts with "Phone", so longer arguments match as well.
        if (task.kind == kTaskStartGame && task.argument.Find("Phone") == 0) {
            gGameContext.dialogPlayer.StartDialog("assets/levels/dialogs/dialog_calling.cfg", 0, false, false);
            return false;
        }
        if (task.kind == kTaskStartGame || task.kind == kTaskSwitchInterface || task.kind == kTaskSetVisible ||
            task.kind == kTaskSetUnvisible)
            continue;
        if ((task.kind == kTaskSwitchRoom || task.kind == kTaskSwitchPlace) && !task.IsHintable())
            continue;
        for (const SSceneObject& object : gGameContext.sceneObjects.objects) {
            if (!object.active || !object.visible || object.Location != room->name)
                continue;
            bool linked = false;
            for (const STaskLink& link : object.MouseClick)
                if (link.taskIndex == i)
                    linked = true;
            if (!linked)
                continue;
            room->PlayHintAnim(object.positions[0].x, object.positions[0].y);
            gSoundChannels.PlaySfx("audio/sfx/hint.ogg");
            return true;
        }
    }
    // Reached only when no active task had anything to point at in this room.
    gGameContext.dialogPlayer.StartDialog("assets/levels/dialogs/dialog_hint.cfg", 0, false, false);
    return false;
}

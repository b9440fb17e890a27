// The saved game's level side: what is collected from the running level, the check that a
// record fits the level loaded now, and what is applied onto it.
#include "play/SavedGame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/PlayerProfile.h"
#include "frame/ProfileManager.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "hud/TaskListState.h"
#include "minigames/MiniGameManager.h"
#include "platform/core/Log.h"
#include "platform/video/TAnimatedSprite.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace {

// One line for a run of refused saves, not one every five seconds.
bool gOversizeLogged = false;

// A missing manager counts as no rooms, so SavedGameMismatch can compare without a null check.
int RoomCount() { return gGameContext.roomManager ? gGameContext.roomManager->GetRoomCount() : 0; }

// Null without a HUD, so both collecting and applying test the result before they use it.
TQEGameInterfaceStateTask* TaskList() {
    return gGameContext.gameInterface ? gGameContext.gameInterface->GetTaskState() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- collecting

void CollectSavedGame(SSavedGame& out) {
    // Everything below only appends to the lists or fills fields under a condition, so leftovers
    // of an earlier record have to go first.
    out = SSavedGame();
    if (TQEGameRoomManager* rooms = gGameContext.roomManager) {
        // One entry per room in list order, even for rooms never entered: the length of this list
        // is also the room count that SavedGameMismatch checks.
        for (int i = 0; i < rooms->GetRoomCount(); ++i) out.darkness.push_back(rooms->RoomAt(i)->darkness);
        // During a cross-fade this is the target room, so a save made by SwitchRoom restores the
        // player in the room being entered.
        if (TQEGameRoom* room = rooms->GetCurrentRoom()) out.room = room->name;
    }

    const TQEGameInterfaceStateTask* list = TaskList();
    const std::vector<SLogicTask>& tasks = gGameContext.levelLogic.tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        SSavedTask task;
        task.state = tasks[i].state;
        task.counter = tasks[i].counter;
        // The HUD's list runs parallel to the tasks by index but may be shorter; a task beyond its
        // end is saved as not completed.
        const bool completed = list && i < list->listed.size() &&
                               list->listed[i] == TQEGameInterfaceStateTask::kCompleted;
        task.mark = completed ? TQEGameInterfaceStateTask::kCompleted : 0;
        out.tasks.push_back(task);
    }

    for (const SSceneObject& object : gGameContext.sceneObjects.objects) {
        SSavedObject saved;
        saved.visible = object.visible;
        saved.active = object.active;
        saved.animated = object.kind == kSceneObjectAnimation;
        if (saved.animated) {
            saved.anim = object.lastAnim;
            if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(object.sprite)) {
                saved.frame = anim->GetCurrentFrame();
                saved.playing = anim->IsPlaying(-1);
            }
        }
        // Only the names are kept, since the task indices are resolved again after loading.
        // Applying adds just the names past the object's own count: with 2 links read from the
        // level file and 3 saved, only the third is appended.
        for (const STaskLink& link : object.MouseClick) saved.clickTasks.push_back(link.taskName);
        out.objects.push_back(saved);
    }

    if (const TQEGameInterface* hud = gGameContext.gameInterface) {
        out.bagOpen = hud->bagOpen;
        out.bagEnabled = hud->bagEnabled;
        out.hudState = static_cast<uint8_t>(hud->currentState);
        // Overlays fading out after ShowImage:0 are still listed, but no longer shown.
        if (hud->overlayShown) {
            for (const SHudOverlay& overlay : hud->overlays) {
                SSavedOverlay saved;
                saved.image = overlay.name;
                saved.x = overlay.x;
                saved.y = overlay.y;
                out.overlays.push_back(saved);
            }
        }
    }
    if (const TQEGameInventory* bag = gGameContext.inventory) {
        for (int i = 0; i < bag->GetItemCount(); ++i) {
            const SInvObjectRef item = bag->GetItem(i);
            // The text is handed unchanged to AddItem when the game is applied, so the order of
            // the four parts must stay in step with what AddItem reads. An item "key" with image
            // "key.png" and offsets 4 and -6 becomes "key,key.png,4,-6".
            out.bagItems.push_back(TSharedString::Format("%s,%s,%d,%d", item->id.CStr(), item->image.CStr(),
                                                         item->holdOffsetX, item->holdOffsetY));
        }
    }

    out.tutorialShown = GetShownTutorialNote(out.tutorialFile);
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    out.dialogShown = dialog.active;
    if (out.dialogShown) {
        out.dialogFile = dialog.GetFileName();
        out.dialogBlock = static_cast<uint8_t>(dialog.currentBlock & 0xFF);
    }
    // Only a game still being played: one fading out has ended, and its effects are applied.
    const TQEMiniGameManager& games = gGameContext.miniGames;
    out.miniGameShown = games.current >= 0;
    if (out.miniGameShown) out.miniGameText = games.GetStartText();
}

// ---------------------------------------------------------------- applying

TSharedString SavedGameMismatch(const SSavedGame& game) {
    // Rooms, tasks and objects are restored by index, so the record fits only if all three counts
    // agree. The names are not compared: a level file edited without changing a count still
    // passes. An empty result means it fits; otherwise the text continues the log sentence in
    // LoadGameState, as in "holds 3 room(s), the level 4".
    const int rooms = static_cast<int>(game.darkness.size());
    const int tasks = static_cast<int>(game.tasks.size());
    const int objects = static_cast<int>(game.objects.size());
    if (rooms != RoomCount())
        return TSharedString::Format("holds %d room(s), the level %d", rooms, RoomCount());
    if (tasks != gGameContext.levelLogic.GetTaskCount())
        return TSharedString::Format("holds %d task(s), the level %d", tasks, gGameContext.levelLogic.GetTaskCount());
    if (objects != gGameContext.sceneObjects.GetObjectCount())
        return TSharedString::Format("holds %d scene object(s), the level %d", objects,
                                     gGameContext.sceneObjects.GetObjectCount());
    return TSharedString();
}

// Puts the record onto a level that is already loaded, on top of its fresh state. Links are
// resolved at the very end, because the object loop may append new ones.
void ApplySavedGame(const SSavedGame& game) {
    if (TQEGameRoomManager* rooms = gGameContext.roomManager) {
        for (int i = 0; i < rooms->GetRoomCount() && i < static_cast<int>(game.darkness.size()); ++i)
            rooms->RoomAt(i)->darkness = game.darkness[static_cast<size_t>(i)];
        // The switch must be immediate: the fading kind calls SaveGameNow, which would collect the
        // level while it is only half restored, and it would also count a scene change. An unknown
        // name leaves the current room as it is.
        rooms->SwitchRoomByName(game.room, true);
    }

    TQEGameInterfaceStateTask* list = TaskList();
    std::vector<SLogicTask>& tasks = gGameContext.levelLogic.tasks;
    for (size_t i = 0; i < tasks.size() && i < game.tasks.size(); ++i) {
        const SSavedTask& saved = game.tasks[i];
        // Nothing else in the game expects a state past done.
        tasks[i].state = std::min<uint8_t>(saved.state, kTaskDone);
        tasks[i].counter = saved.counter;
        // Only "completed" is ever written; anything else lists the task afresh.
        if (list)
            list->SetTaskState(static_cast<int>(i), saved.mark == TQEGameInterfaceStateTask::kCompleted
                                                        ? TQEGameInterfaceStateTask::kCompleted
                                                        : TQEGameInterfaceStateTask::kNotListed);
    }

    std::vector<SSceneObject>& objects = gGameContext.sceneObjects.objects;
    // Both bounds are tested, so a shorter record leaves the remaining objects as the level file
    // set them.
    for (size_t i = 0; i < objects.size() && i < game.objects.size(); ++i) {
        SSceneObject& object = objects[i];
        const SSavedObject& saved = game.objects[i];
        object.visible = saved.visible;
        object.active = saved.active;
        if (saved.animated) {
            // The animation is chosen first, then its frame, and only then stopped, so that one
            // which stood still when saved comes to rest on the saved frame.
            object.PlayAnim(saved.anim);
            if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(object.sprite)) {
                anim->SetCurrentFrame(saved.frame);
                if (!saved.playing) anim->StopAnimation();
            }
        }
        // Links the level's commands added during play come back; the file's own stay as read.
        for (size_t j = object.MouseClick.size(); j < saved.clickTasks.size(); ++j)
            object.MouseClick.push_back(STaskLink(saved.clickTasks[j]));
    }

    if (TQEGameInterface* hud = gGameContext.gameInterface) {
        hud->bagOpen = game.bagOpen;
        hud->bagEnabled = game.bagEnabled;
        hud->SetState(game.hudState);
        for (const SSavedOverlay& overlay : game.overlays) hud->ShowOverlay(true, overlay.image, overlay.x, overlay.y);
    }
    if (TQEGameInventory* bag = gGameContext.inventory)
        for (const TSharedString& item : game.bagItems) bag->AddItem(item);

    if (game.tutorialShown) ShowSavedTutorialNote(game.tutorialFile);
    if (game.dialogShown) gGameContext.dialogPlayer.StartDialog(game.dialogFile, game.dialogBlock, true, true);
    if (game.miniGameShown) gGameContext.miniGames.Start(game.miniGameText, true);

    // The restored links name their tasks only: they work once resolved.
    gGameContext.levelLogic.ResolvePrerequisites();
    gGameContext.levelLogic.LinkSceneObjects();
}

// ---------------------------------------------------------------- the profile

bool SaveGameState(SPlayerProfile& profile) {
    // Each early return leaves the profile's state bytes and length untouched, so the previous
    // saved game survives a refusal.
    if (gGameContext.loadStep != TQEGameContext::kLevelLoaded) return false;
    // A finished level has moved the profile on to its next level without a saved game; this
    // level's state written now would be applied to that one.
    if (gGameContext.levelLogic.levelFinished) return false;
    SSavedGame game;
    CollectSavedGame(game);
    std::vector<uint8_t> bytes;
    if (!WriteSavedGame(game, bytes)) {
        if (!gOversizeLogged)
            DebugPrintf("saved game: the level's state needs more than %d bytes; it is not saved, and profile \"%s\" "
                        "keeps its previous saved game",
                        static_cast<int>(SSavedGame::kMaxSize), profile.GetName().CStr());
        gOversizeLogged = true;
        return false;
    }
    // A save that fits ends the run of refusals, so the next refusal is logged again: two refused,
    // one written and two more refused give two lines.
    gOversizeLogged = false;
    // The copy relies on WriteSavedGame refusing records that are too large: bytes must fit into
    // profile.state, or the unsigned subtraction below would wrap.
    std::memcpy(profile.state, bytes.data(), bytes.size());
    // Clears the tail, so a 900-byte record written over one of 1000 bytes leaves none of the
    // older data behind it.
    std::memset(profile.state + bytes.size(), 0, sizeof(profile.state) - bytes.size());
    // The length tells LoadGameState where the record ends, and 0 there stands for no saved game.
    profile.stateLength = static_cast<uint32_t>(bytes.size());
    return true;
}

// The record is first read into a local object and checked, and only then applied, so a damaged or
// unfitting one changes nothing in the level. False means that nothing was restored, whether there
// was no record or a bad one.
bool LoadGameState(const SPlayerProfile& profile) {
    if (profile.stateLength == 0) return false;
    SSavedGame game;
    // A null result means the record was read whole; only then are its counts compared with the
    // level.
    const char* damage = ReadSavedGame(profile.state, profile.stateLength, game);
    const TSharedString problem = damage ? TSharedString(damage) : SavedGameMismatch(game);
    if (!problem.IsEmpty()) {
        DebugPrintf("saved game: the saved game of profile \"%s\" in level \"%s\" %s; nothing of it is restored, "
                    "the level starts afresh",
                    profile.GetName().CStr(), gGameContext.GetLevelName().CStr(), problem.CStr());
        return false;
    }
    ApplySavedGame(game);
    return true;
}

// The level's state is renewed only when the HUD has a task list with entries, but the profiles
// are written in either case.
void SaveGameNow() {
    const TQEGameInterface* hud = gGameContext.gameInterface;
    const TQEGameInterfaceStateRef list = hud ? hud->GetState(kHudTaskList) : TQEGameInterfaceStateRef();
    // The result is not needed: after a refusal the profile still holds its earlier record, and
    // that is what gets written.
    if (list && list->GetCount() > 0) SaveGameState(gProfileManager.Current());
    gProfileManager.SaveProfiles();
}

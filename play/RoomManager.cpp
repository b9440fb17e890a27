// Loading and unloading the rooms, switching with the cross-fade, drawing and the frame step.
#include "play/RoomManager.h"

#include "frame/BlockFileReader.h"
#include "frame/CursorManager.h"
#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "hud/GameInterface.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelFiles.h"
#include "play/LevelLogic.h"
#include "play/SavedGame.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "platform/system/TPlatform.h"

namespace {

uint32_t Now() { return TPlatform::Instance()->GetTimer(); }

bool SameTrackList(const TQEGameRoom& a, const TQEGameRoom& b) {
    if (a.soundTracks.size() != b.soundTracks.size())
        return false;
    for (size_t i = 0; i < a.soundTracks.size(); ++i)
        if (a.soundTracks[i].file != b.soundTracks[i].file)
            return false;
    return true;
}

}  // namespace

TQEGameRoomManager::TQEGameRoomManager() {}

void TQEGameRoomManager::SelectCursor(int id) {
    if (TQECursorManager* cursors = TQECursorManager::GetInstance())
        cursors->SetCursor(id);
}

TQEGameRoomManager::~TQEGameRoomManager() {}

// ---------------------------------------------------------------- rooms

void TQEGameRoomManager::ReadRooms(const TSharedString& path, std::vector<boost::shared_ptr<TQEGameRoom> >& list) {
    list.clear();
    TFileHandle* file = OpenFileHandle(path.CStr(), 1);
    if (!file) {
        DebugPrintf("Rooms: cannot open \"%s\"; the level has no rooms", path.CStr());
        return;
    }
    TBlockFileReader reader(file, path, TQEGameRoom::kFileRules);
    while (reader.NextBlock()) {
        boost::shared_ptr<TQEGameRoom> room(new TQEGameRoom);
        room->Load(reader);
        list.push_back(room);
    }
    CloseFileHandle(file);
    if (list.empty())
        DebugPrintf("Rooms: \"%s\" holds no rooms", path.CStr());
}

void TQEGameRoomManager::LoadLevel(const TSharedString& name) {
    // The HUD is given back for play: unlocked, the task list, the bag closed.
    if (TQEGameInterface* hud = gGameContext.gameInterface) {
        hud->SetMode(-1);
        hud->SetState(kHudTaskList);
        hud->bagOpen = false;
    }
    levelName = name;
    rooms.clear();
    TSharedString path;
    if (LevelFilePath(name, "level.cfg", path))
        ReadRooms(path, rooms);

    // The taxi scene starts the first room's sound itself when it ends.
    bool taxiStart = false;
    for (const SLogicTask& task : gGameContext.levelLogic.tasks)
        if (task.kind == kTaskStartGame && task.argument == "Taxi")
            taxiStart = true;

    // A level without rooms has no current room, so nothing below ever indexes the list.
    currentRoom = targetRoom = rooms.empty() ? -1 : 0;
    SetState(kStateNormal);

    TQEGameRoom* first = RoomAt(currentRoom);
    if (first && !taxiStart) {
        first->StartSoundTracks();
        first->PlayMusic();
    }
}

void TQEGameRoomManager::UnloadRooms() {
    // A level may end during the penalty or a switch: give the cursor and the pointer back.
    if (state != kStateNormal)
        SetState(kStateNormal);
    SelectCursor(0);
    for (const boost::shared_ptr<TQEGameRoom>& room : rooms)
        room->Release();
    rooms.clear();
    currentRoom = targetRoom = -1;
}

TQEGameRoom* TQEGameRoomManager::RoomAt(int index) const {
    return index >= 0 && index < GetRoomCount() ? rooms[index].get() : nullptr;
}

boost::shared_ptr<TQEGameRoom> TQEGameRoomManager::GetCurrentRoomRef() const {
    const int index = state == kStateSwitching ? targetRoom : currentRoom;
    if (index < 0 || index >= GetRoomCount())
        return boost::shared_ptr<TQEGameRoom>();
    return rooms[index];
}

TQEGameRoom* TQEGameRoomManager::GetCurrentRoom() const { return GetCurrentRoomRef().get(); }

int TQEGameRoomManager::FindRoomIndex(const TSharedString& name) const {
    for (int i = 0; i < GetRoomCount(); ++i)
        if (rooms[i]->name == name)
            return i;
    return -1;
}

boost::shared_ptr<TQEGameRoom> TQEGameRoomManager::FindRoom(const TSharedString& name) const {
    const int index = FindRoomIndex(name);
    return index >= 0 ? rooms[index] : boost::shared_ptr<TQEGameRoom>();
}

// ---------------------------------------------------------------- switching

void TQEGameRoomManager::HandOverSound(TQEGameRoom* from, TQEGameRoom* to) {
    if (from && SameTrackList(*from, *to)) {
        // The rotation runs on unbroken in the new room.
        for (size_t i = 0; i < to->soundTracks.size(); ++i) {
            to->soundTracks[i].channel = from->soundTracks[i].channel;
            to->soundTracks[i].remaining = from->soundTracks[i].remaining;
            to->soundTracks[i].gap = from->soundTracks[i].gap;
        }
        to->currentTrack = from->currentTrack;
        to->ApplyAmbienceLevel();
    } else {
        // The old track is not stopped here; the new one cross-fades over it.
        to->StartSoundTracks();
    }
    to->PlayMusic();
}

void TQEGameRoomManager::SwitchRoom(int index, bool immediate) {
    TQEGameRoom* to = RoomAt(index);
    if (!to)
        return;
    TQEGameRoom* from = RoomAt(currentRoom);
    HandOverSound(from, to);
    if (index == currentRoom)
        return;
    targetRoom = index;
    if (immediate) {
        currentRoom = index;
        SetState(kStateNormal);
        return;
    }
    SetState(from && from->isCloseUp ? kStateSwitching : kStateSwitchRequested);
    switchStartTime = Now();
    SelectCursor(0);
    SaveGameNow();
    to->pointerPos = pointerPos;
    gGameContext.AddToStat("SceneChanges", 1);
}

void TQEGameRoomManager::SwitchRoomByName(const TSharedString& name, bool immediate) {
    const int index = FindRoomIndex(name);
    if (index >= 0)
        SwitchRoom(index, immediate);
}

float TQEGameRoomManager::GetSwitchAlpha(uint32_t now) const {
    // A switch frozen by a dialog or a mini-game would otherwise draw far past 1.
    const float alpha = static_cast<float>(now - switchStartTime) / static_cast<float>(kSwitchFadeMs);
    return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

// ---------------------------------------------------------------- drawing and the frame step

void TQEGameRoomManager::Draw() {
    TQEGameRoom* current = RoomAt(currentRoom);
    if (!current)
        return;
    current->DrawWithAnims();
    if (state == kStateSwitching) {
        // The new room fades in over the old one, without its caption and effects.
        if (TQEGameRoom* target = RoomAt(targetRoom))
            target->Draw(GetSwitchAlpha(Now()));
    }
}

bool TQEGameRoomManager::IsSceneFrozen() {
    return gGameContext.miniGames.fade > 0.0f || gGameContext.dialogPlayer.active;
}

bool TQEGameRoomManager::CheckPenaltyTimeout(uint32_t now) {
    if (state != kStatePenalty || now - lastWrongClickTime <= penaltyDuration)
        return false;
    SetState(kStateNormal);
    return true;
}

void TQEGameRoomManager::StepLevel(float seconds) {
    gGameContext.levelLogic.Update(seconds);
    // The logic may have switched rooms, or ended the level and with it the rooms.
    if (TQEGameRoom* room = GetCurrentRoom())
        room->UpdateSoundTracks(seconds);
}

bool TQEGameRoomManager::Update(float seconds) {
    const uint32_t now = Now();
    // The penalty ends on time even when a timed task opened a mini-game or a dialog during
    // it; otherwise the cursor would stay locked and the pointer relative under that game.
    CheckPenaltyTimeout(now);
    if (IsSceneFrozen())
        return true;
    switch (state) {
    case kStateNormal:
        StepLevel(seconds);
        if (penaltyEnabled && now - lastWrongClickTime > penaltyWindow)
            wrongClickCount = 0;
        break;
    case kStateSwitching:
        if (now - switchStartTime > kSwitchFadeMs) {
            currentRoom = targetRoom;
            SetState(kStateNormal);
        }
        break;
    case kStatePenalty: {
        StepLevel(seconds);
        if (state != kStatePenalty)
            break;
        const uint32_t elapsed = now - lastWrongClickTime;
        const uint32_t frame = penaltyDuration ? elapsed * kPenaltyCursorFrames / penaltyDuration : 0;
        if (TQECursorManager* cursors = TQECursorManager::GetInstance())
            cursors->SetCursorFrame(8, static_cast<int>(frame));
        break;
    }
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------- states

void TQEGameRoomManager::RefreshHover() {
    if (TQEGameRoom* room = GetCurrentRoom())
        room->OnMouseMove(pointerPos);
}

void TQEGameRoomManager::SetState(int s) {
    state = static_cast<uint8_t>(s);
    switch (s) {
    case kStateNormal:
        wrongClickCount = 0;
        RefreshHover();
        break;
    case kStateSwitchRequested:
        SetState(kStateSwitching);
        break;
    case kStatePenalty:
        SelectCursor(8);
        break;
    default:
        break;
    }
}

void TQEGameRoomManager::SetClickPenalty(int threshold, uint32_t windowMs, uint32_t durationMs) {
    penaltyThreshold = threshold;
    penaltyWindow = windowMs;
    penaltyDuration = durationMs;
    penaltyEnabled = true;
}

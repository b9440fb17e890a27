// Presses and pointer moves in the scene, the click penalty and the game's own states.
#include "play/RoomManager.h"

#include "frame/CursorManager.h"
#include "hud/GameInterface.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "platform/system/TPlatform.h"

bool TQEGameRoomManager::OnMouseDown(const TIntPoint& point) {
    TQEGameRoom* room = GetCurrentRoom();
    if (IsSceneFrozen() || state != kStateNormal || !room)
        return false;
    const bool wrong = room->OnMouseDown(point);
    if (wrong) {
        ++wrongClickCount;
        lastWrongClickTime = TPlatform::Instance()->GetTimer();
        const TQEGameInterface* hud = gGameContext.gameInterface;
        if (penaltyEnabled && wrongClickCount >= penaltyThreshold && hud && hud->currentState == kHudTaskList)
            SetState(kStatePenalty);
    } else {
        wrongClickCount = 0;
    }
    return false;
}

bool TQEGameRoomManager::OnMouseMove(const TIntPoint& point) {
    TQEGameRoom* room = RoomAt(currentRoom);
    if (!room)
        return false;
    pointerPos = point;
    room->pointerPos = point;
    if (IsSceneFrozen())
        return false;
    if (state == kStateNormal)
        room->OnMouseMove(point);
    else if (state == kStatePenalty)
        SelectCursor(8);
    return false;
}

bool TKAZ_GameRoomManager::OnMouseMove(const TIntPoint& point) {
    if (IsSceneFrozen() || !RoomAt(currentRoom))
        return false;
    if (state == kStateNormal)
        RoomAt(currentRoom)->OnMouseMove(point);
    if (state == kStateNormal || state == kStateSwitching) {
        // During a switch the room being left still follows the pointer.
        pointerPos = point;
        RoomAt(currentRoom)->pointerPos = point;
    } else if (state == kStatePenalty) {
        SelectCursor(8);
    }
    return false;
}

void TKAZ_GameRoomManager::SetState(int s) {
    state = static_cast<uint8_t>(s);
    TPlatform* platform = TPlatform::Instance();
    TQECursorManager* cursors = TQECursorManager::GetInstance();
    switch (s) {
    case kStatePenalty:
        if (cursors) {
            cursors->SetCursor(8);
            cursors->SetCursorFrame(8, 0);
            // The custom cursor stands still: the system pointer is re-centred after each move.
            if (cursors->customCursor)
                platform->SetPointerMode(1);
            cursors->locked = true;
        }
        break;
    case kStateNormal: {
        // Only the end of the penalty put the pointer in relative mode; only then does the
        // system pointer go back to where the custom cursor froze.
        const bool pointerHeld = platform->GetPointerMode() == 1;
        platform->SetPointerMode(0);
        if (cursors) {
            if (cursors->customCursor && pointerHeld)
                platform->WarpPointer(static_cast<int>(cursors->position.x), static_cast<int>(cursors->position.y));
            cursors->locked = false;
            cursors->SetCursor(0);
        }
        wrongClickCount = 0;
        if (TQEGameRoom* room = GetCurrentRoom()) {
            room->OnMouseMove(pointerPos);
            if (!(pointerPos == TIntPoint(0, 0)))
                room->pointerPos = pointerPos;
        }
        break;
    }
    case kStateSwitchRequested:
        SetState(kStateSwitching);
        break;
    default:
        break;
    }
}

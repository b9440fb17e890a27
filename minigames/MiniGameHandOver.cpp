/*
 * Passes HUD modes and cursor ids on to the shared HUD and cursor manager, and does nothing for
 * whichever of the two does not exist.
 */
#include "minigames/MiniGameHandOver.h"

#include "frame/CursorManager.h"
#include "hud/GameInterface.h"
#include "play/GameContext.h"

void HoldHudOnTaskList() {
    if (TQEGameInterface* hud = gGameContext.gameInterface) hud->SetMode(0);
}

void HandHudBack() {
    SetMiniGameCursor(0);
    if (TQEGameInterface* hud = gGameContext.gameInterface) {
        hud->SetMode(-1);
        hud->SetState(0);
    }
}

void SetMiniGameCursor(int id) {
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(id);
}

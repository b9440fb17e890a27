// What the level context answers for the parts of play that are not built yet: without a HUD
// the task list counts as shown and the bag keeps its own open flag; no tutorial note shows.
#include "play/GameContext.h"

#include "hud/GameInventory.h"

int TQEGameContext::HudState() const {
    // HUD: gameInterface ? gameInterface->currentState : 0, once the HUD exists.
    return 0;
}

// Until the HUD exists the bag's own flag stands for the HUD's bag-open flag.
bool TQEGameContext::IsBagOpen() const {
    // HUD: gameInterface->bagOpen once the HUD exists.
    return inventory && inventory->open;
}

void TQEGameContext::SetBagOpen(bool open, int autoCloseMs) {
    // HUD: gameInterface->SetBagOpen(open, autoCloseMs) once the HUD exists.
    if (!inventory) return;
    inventory->open = open;
    inventory->autoCloseTime = autoCloseMs;
    inventory->ResetAutoClose();
}

void TQEGameContext::CloseBag() {
    // HUD: gameInterface->ToggleBag(0) once the HUD exists.
    if (inventory) inventory->open = false;
}

bool TQEGameContext::IsTutorialShown() const {
    // Tutorial: tutorial.shown once the tutorial window exists.
    return false;
}

void TQEGameContext::NotifyTutorial(int code, const TSharedString& parameter) {
    // Tutorial: tutorial.Notify(code, parameter) once the tutorial window exists.
    (void)code;
    (void)parameter;
}

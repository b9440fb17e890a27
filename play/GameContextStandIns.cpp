// What the level context answers for the parts of play that are not built yet: without a HUD
// the task list counts as shown, no bag item is held and no tutorial note shows.
#include "play/GameContext.h"

int TQEGameContext::HudState() const {
    // HUD: gameInterface ? gameInterface->currentState : 0, once the HUD exists.
    return 0;
}

bool TQEGameContext::IsItemHeld(TSharedString* id) const {
    // Bag: inventory->GetSelectedItem() (and its id) once the bag exists.
    (void)id;
    return false;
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

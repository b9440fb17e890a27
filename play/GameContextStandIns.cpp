// What the level context answers for the parts of play that are not built yet: no tutorial
// note shows.
#include "play/GameContext.h"

bool TQEGameContext::IsTutorialShown() const {
    // Tutorial: tutorial.shown once the tutorial window exists.
    return false;
}

void TQEGameContext::NotifyTutorial(int code, const TSharedString& parameter) {
    // Tutorial: tutorial.Notify(code, parameter) once the tutorial window exists.
    (void)code;
    (void)parameter;
}

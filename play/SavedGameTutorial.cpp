// The tutorial note in the saved game. There is no tutorial window yet: no note is ever shown,
// so none is saved and none comes back. The tutorial window answers here once it exists.
#include "play/SavedGame.h"

bool GetShownTutorialNote(TSharedString& file) {
    // Tutorial: tutorial.shown, with file = tutorial.GetFileName(), once the tutorial window exists.
    (void)file;
    return false;
}

void ShowSavedTutorialNote(const TSharedString& file) {
    // Tutorial: tutorial.Show(file) once the tutorial window exists.
    (void)file;
}

// The tutorial note in the saved game: the file of the note that shows, shown again on restore.
#include "play/GameContext.h"
#include "play/SavedGame.h"

bool GetShownTutorialNote(TSharedString& file) {
    if (!gGameContext.tutorial.shown) return false;
    file = gGameContext.tutorial.GetFileName();
    return true;
}

void ShowSavedTutorialNote(const TSharedString& file) {
    gGameContext.tutorial.Show(file);
}

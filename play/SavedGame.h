#pragma once
// The saved game of a player profile: the running level written into the profile's state
// buffer (its rooms' darkness, the room shown, the tasks, the scene objects, the HUD, the bag
// and the dialog, tutorial note or mini-game on the screen), and applied onto the same level
// when it loads again. The byte record itself is play/SavedGameRecord.h.
//
// The level context, not the profile, knows the level: so these live in play/, and the
// profile only holds the bytes.
#include "platform/core/TSharedString.h"
#include "play/SavedGameRecord.h"

struct SPlayerProfile;

// Writes the running level into the profile's state. Nothing happens (false) unless a level
// is loaded, nor once it is finished; a record over 16384 bytes is refused with a log line and
// the profile keeps its previous saved game.
bool SaveGameState(SPlayerProfile& profile);
// Applies the profile's state onto the level just loaded (the loader's last step). Nothing
// happens for an empty state. A state that is damaged or was saved in another level (other
// counts of rooms, tasks or objects) restores nothing at all: one log line, and the level
// starts afresh. True when it was restored.
bool LoadGameState(const SPlayerProfile& profile);
// The autosave: the current profile's SaveGameState while the HUD's task list holds its task
// flags, then the profiles saved in every case.
void SaveGameNow();

// The level's state as the record holds it, and back. The level must be the one `game` fits
// (SavedGameMismatch gives "").
void CollectSavedGame(SSavedGame& out);
// Why `game` does not fit the level loaded now; "" when it does.
TSharedString SavedGameMismatch(const SSavedGame& game);
void ApplySavedGame(const SSavedGame& game);

// The tutorial note's part of the saved game (play/SavedGameTutorial.cpp): whether a note is
// shown, with its file, and showing it again.
bool GetShownTutorialNote(TSharedString& file);
void ShowSavedTutorialNote(const TSharedString& file);

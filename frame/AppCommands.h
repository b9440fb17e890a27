#pragma once
// Game-wide commands shared by the main loop and the scripts. The level exits
// (SnapshotToGameWindow, SnapshotToLoadingWindow) are play's own: play/LevelExits.h.
// They act mostly through short script texts on the window manager's script, so that the
// screens' own scripts do the closing and opening. A missing window is skipped.

// Saves what must be saved and asks the engine to end the program (posts kQuitNow last).
void QuitGame();

#pragma once
// Game-wide commands shared by the main loop, the scripts, the game window and the level logic.
// They act mostly through short script texts on the window manager's script, so that the
// screens' own scripts do the closing and opening. A missing window is skipped.

// Saves what must be saved and asks the engine to end the program (posts kQuitNow last).
void QuitGame();
// Ends a level that has a next level: the game window fades out over a picture of itself and
// the loading screen under it loads the next level.
void SnapshotToGameWindow();
// Ends a level that returns to the menu: the loading screen gets a picture of the game, the
// game window closes and the loading screen fades out.
void SnapshotToLoadingWindow();

#pragma once
// Game-wide commands shared by the main loop, the scripts, the game window and the HUD. They
// act mostly through short script texts on the window manager's script, so that the screens'
// own scripts do the closing and opening; a window they look for and do not find is skipped.
// The level exits (SnapshotToGameWindow, SnapshotToLoadingWindow) are play's own:
// play/LevelExits.h. The game window and the HUD reach OpenPauseMenu through
// play/PauseMenuRequest.h, which start-up connects to it.

// Saves the settings and, while a level is loaded, the running game (into the current profile,
// while "GameWindow" exists) and the profiles; then asks the engine to end the program (posts
// kQuitNow last). Quitting from the menus saves no profiles.
void QuitGame();
// The same as QuitGame (the window's close button and the script global of that name).
void ShowQuitGameWindow();

// Leaves the running level for the main menu: the game saved, the loading screen under the
// game handed its last picture, then the confirmation, the pause menu and the game window
// closed at once and the loading screen faded out to the menu music.
void CloseGameToMenu();

// Opens "scripts/pause.lua" over the game (with the menu sound, the scene paused through
// "PauseGame") and shows cursor 0, unless one of PauseMenuRefusal's rules holds.
void OpenPauseMenu();

// Why the pause menu may not open now, tested in this order; kPauseAllowed when it may.
enum EPauseRefusal {
    kPauseAllowed = 0,
    kPauseWhileLoading,       // a window "loading" inside the top modal window
    kPauseDuringPenalty,      // the room manager's click penalty
    kPauseMenuOpen,           // a "PauseWindow" exists
    kPauseQuitQuestionOpen,   // a "YesNoQuitGame" exists
    kPauseDuringStoryScene,   // "Intro", "Taxi", "FinalDemo" or "Final" shows
};
EPauseRefusal PauseMenuRefusal();

// Renders the camera's room picture and photos again (after a display switch or a return to the
// foreground); only while a level is loaded and the HUD has its camera state.
void RefreshCameraSnapshot();

// Whether the machine has a sound output device.
bool HasSoundDevice();
// Tells the player that the computer has no sound output ("soundmessage" in "scripts/ok1.lua",
// the main menu paused around it).
void ShowSoundMessage();

#pragma once
// The pause menu is opened by start-up's OpenPauseMenu, above play and the HUD; the game
// window (Escape, the loss of the foreground) and the HUD's menu button ask for it here, and
// start-up hands in the opener once at start. Until then, and in tests that set none, asking
// does nothing.
using TPauseMenuOpener = void (*)();

void SetPauseMenuOpener(TPauseMenuOpener opener);
TPauseMenuOpener GetPauseMenuOpener();

// Runs the opener, which itself refuses when the pause menu may not open now.
void RequestPauseMenu();

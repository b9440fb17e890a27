#pragma once
// The two ways a level ends, with a cross-fade from a picture of the game. The level logic only
// records which one its end asks for (TQELevelLogic::levelEnd); the game window carries it out
// in its step, and the finale may call them directly.
//
// They live here, beside the windows they close, rather than with the start-up commands
// (frame/AppCommands): all they need is the window snapshot, the window manager's script and the
// two play windows, so play/ reaches nothing above it and start-up needs to hand it no hook.
#include "play/LevelLogic.h"

// A level was finished and the next level follows: "GameWindow" gets a picture of itself and
// fades out; the loading screen under it then loads the next level.
void SnapshotToGameWindow();
// A level was finished and play returns to the menu: the loading screen ("loading") gets the
// picture, the game window closes and the loading screen fades out with the menu music.
void SnapshotToLoadingWindow();

// Runs the exit that `end` names; nothing for kLevelEndNone.
void CarryOutLevelEnd(ELevelEnd end);

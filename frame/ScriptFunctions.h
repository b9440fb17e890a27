#pragma once
// The game's general script functions, registered once at start-up, in this order:
// "CloseFade", "EnableButton", "CloseGameToMenu", "PlaySfx", "QuitGame", "ShowQuitGameWindow",
// "SetName", "PauseGame", "IsMinigame"; then the stand-in "PlayMenuMusic" until the main menu
// registers its own. A later registration of a name replaces the earlier one.
#include "platform/core/TSharedString.h"

void RegisterScriptFunctions();

// Their actions, callable from C++ too. Each looks its window up by name every time, so a call
// after the window has gone finds nothing and does nothing.

// The fade window `name` anywhere in the tree closes: at once when `immediate` is exactly the
// text "true", else with its fade; then it runs `script`.
void ScriptCloseFade(const TSharedString& name, const TSharedString& script, const TSharedString& immediate);
// The menu button `name` anywhere in the tree is switched on or off.
void ScriptEnableButton(const TSharedString& name, bool enabled);
// The name entry "nameedit" of the top modal window gets the localized "defaultname".
void ScriptSetName();
// The scene's effects and animations and the HUD's hint recharge stop (true) or go on (false).
void ScriptPauseGame(bool paused);
// Whether a mini-game shows during play ("GameWindow" exists).
bool ScriptIsMinigame();

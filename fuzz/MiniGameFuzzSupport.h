#pragma once
// What the mini-game targets share: the level context a level gives a mini-game (a loaded HUD,
// the level's name, the game in the registry), made once per process, and a screen to draw the
// registry's layer into. All of it goes at exit before the platform does, as the game's main
// function ends the HUD and the games.
#include "hud/GameInterface.h"
#include "minigames/MiniGameBase.h"

namespace fuzzsupport {

// Once, after Start: the HUD loaded, `level` named, `game` registered under `name`.
void StartMiniGameWorld(const char* level, const char* name, const TQEMiniGameRef& game);
TQEGameInterface& Hud();
// The registry's layer drawn over a cleared screen, with the HUD over it when asked.
void DrawMiniGames(bool withHud = false);

}  // namespace fuzzsupport

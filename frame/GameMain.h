#pragma once
// The game's main function: start-up, the event loop and shut-down.
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "play/RoomManager.h"

class TPlatform;
struct TPlatformEvent;

// 0 after the quit event; 1 when the main script "scripts/mainloop.lua" is missing or fails
// (the loop is then never entered).
int GameMain(TPlatform* platform, const char* cmdLine);

// GameMain's pieces, in its order, so that a test can run the game as GameMain runs it.
// What the main function owns while it runs; the level context points at them.
struct SGameParts {
    TQEGameInterface gameInterface;
    TKAZ_GameRoomManager roomManager;
    TQEGameInventory bag;
};
// The start-up's steps up to the main script: the engine and renderer switches, the caption,
// the profiles and the settings, the cursors, the parts in the level context, the mini-games,
// the window types and the script functions.
void BuildGame(TPlatform* platform, SGameParts& parts);
// Runs "scripts/mainloop.lua"; false, with a log line, when it failed.
bool StartMainScript();
// One event of the loop: the windows, then the game's own rules. False for the quit event,
// which ends the loop.
bool PassEvent(TPlatform* platform, const TPlatformEvent& event);
// The shut-down once the loop has ended: the parts released and let go, the settings gone.
void ShutDownGame(SGameParts& parts);

// The black bars left and right of the game area with a wide-screen extra width, in screen
// coordinates; both are empty when `extra` is 0. They never overlap the game area
// (extra / 2 .. extra / 2 + 1024).
struct TScreenBars {
    int leftFrom, leftTo, rightFrom, rightTo;
};
TScreenBars ComputeScreenBars(int extra);

class TQECursorManager;
class TQEMiniGameManager;

// Registers the game's cursors, each under its number (there is no cursor 7).
void RegisterCursors(TQECursorManager* cursors);

// Registers every mini-game, each under its name, in the order the registry keeps them.
void RegisterMiniGames(TQEMiniGameManager& registry);
// Registers the game's window types with the window manager, each under the name the scripts
// create it by.
void RegisterWindowTypes();
// Hands the screens start-up's commands (the sound check and message, the camera refresh).
void ConnectScreenCommands();

// Registers the window types the scripts create windows of, each under its name, and the
// particle effects of the animated objects.
void RegisterWindowTypes();

// The game's own rules for one event, after the windows had it (not called for event 4).
void HandleGameEvent(TPlatform* platform, const TPlatformEvent& event);
// The after-work of every event but 4: play time, the screen bars, the system cursor.
void AfterEvent(TPlatform* platform);

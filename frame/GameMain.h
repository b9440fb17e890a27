#pragma once
// The game's main function: start-up, the event loop and shut-down.
class TPlatform;

// 0 after the quit event; 1 when the main script "scripts/mainloop.lua" is missing or fails
// (the loop is then never entered).
int GameMain(TPlatform* platform, const char* cmdLine);

// The black bars left and right of the game area with a wide-screen extra width, in screen
// coordinates; both are empty when `extra` is 0. They never overlap the game area
// (extra / 2 .. extra / 2 + 1024).
struct TScreenBars {
    int leftFrom, leftTo, rightFrom, rightTo;
};
TScreenBars ComputeScreenBars(int extra);

struct TPlatformEvent;
class TQEMiniGameManager;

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

#pragma once
// The game-wide commands the screens use that start-up owns (frame/AppCommands): start-up hands
// them in once at start. Until then, and in tests that set none, the sound check asks the
// platform and the others do nothing.
struct SScreenCommands {
    bool (*hasSoundDevice)() = nullptr;
    void (*showSoundMessage)() = nullptr;
    void (*refreshCameraSnapshot)() = nullptr;
};

void SetScreenCommands(const SScreenCommands& commands);

// Whether the machine has a sound output device.
bool ScreenHasSoundDevice();
// Tells the player there is no sound output.
void ScreenShowSoundMessage();
// Renders the HUD camera's room picture again after a display switch.
void ScreenRefreshCameraSnapshot();

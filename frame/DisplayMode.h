#pragma once
// The display mode: the game's logical screen is 1024 x 768; in full screen on a desktop wider
// than 4:3 with a 1280 x 768 mode of the desktop's kind, it is 1280 x 768 with the game
// centred between two 128-pixel bars. TQESettings::ApplyDisplayMode (defined with this file)
// switches; the extra width is GetExtraScreenWidth (frame/ScreenWidth.h).

// The wide-screen search on the engine's display modes: 256 when the desktop of the primary
// display is wider than 4:3 and a 1280 x 768 mode has the desktop's refresh rate, orientation,
// depth and driver version, else 0. Logs "Found ratio %dx%d" for each mode it looks at.
int FindWideScreenExtraWidth();

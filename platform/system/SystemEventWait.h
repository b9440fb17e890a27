#pragma once
// Internal: the idle fetch's wait for the next system event, without waking in between.
//
// SDL_WaitEventTimeout blocks in the video driver only where the driver can wait (x11, wayland,
// windows, cocoa, with a window shown); elsewhere (dummy, offscreen) it polls every millisecond,
// so there the wait sleeps on a condition instead: those drivers have no input to wait for, and
// whatever else ends a wait early comes through WakeSystemEventWait.
#include <SDL.h>

#include <cstdint>

// Waits up to `timeoutMs` for an SDL event; true with one taken into `e`. Main thread, SDL
// events running.
bool WaitForSystemEvent(SDL_Event& e, uint32_t timeoutMs);
// Any thread: the wait running now, or the one about to start, returns at once.
void WakeSystemEventWait();
// Main thread, before the idle fetch looks at what is due: forgets wakes that came before.
void ClearSystemEventWake();
// Whether SDL_WaitEventTimeout blocks in the current video driver.
bool VideoDriverCanWait();

#pragma once
// Input as the engine's loop hands it to the window manager.
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindowManager.h"

namespace testsupport {

inline TPlatformEvent Event(int type, int x = 0, int y = 0, int code = 0, int modifiers = 0) {
    TPlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.code = code;
    e.modifiers = modifiers;
    return e;
}

// One event of that type at (x, y), dispatched through the manager.
inline void SendEvent(TWindowManager* manager, int type, int x = 0, int y = 0, int code = 0) {
    manager->DispatchEvent(Event(type, x, y, code));
}

// A move there, then a press and a release, as a player's click arrives.
inline void SendClick(TWindowManager* manager, int x, int y) {
    SendEvent(manager, kEventMotion, x, y);
    SendEvent(manager, kEventLeftDown, x, y);
    SendEvent(manager, kEventLeftUp, x, y);
}

}  // namespace testsupport

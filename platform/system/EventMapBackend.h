#pragma once
// Internal: turns SDL events into platform events.
#include <SDL.h>

#include <deque>
#include <functional>

#include "platform/core/Geometry.h"
#include "platform/windows/TPlatformEvent.h"

class TSdlEventMapper {
public:
    // Window pixels to logical coordinates, and the logical screen size (relative motion stays inside it).
    std::function<TVec2(int wx, int wy)> toLogical;
    std::function<TIntPoint()> logicalSize;

    // Appends the platform events of one SDL event (none for events the game never sees).
    void Map(const SDL_Event& e, std::deque<TPlatformEvent>& out);

    // The last logical pointer position (the one relative motion moves).
    TVec2 pointer;
    // Relative pointer mode: motion reports deltas applied to `pointer`.
    bool relative = false;
    // Window focus as last reported; true until the system says otherwise.
    bool foreground = true;
    // Set by a pointer event; the platform clears it after acting on it.
    bool pointerTouched = false;
    // A motion to this window point is the platform's own re-centring and is dropped once.
    bool ignoreWarpPending = false;
    int ignoreWarpX = 0;
    int ignoreWarpY = 0;

private:
    TVec2 PointAt(int wx, int wy);
    TVec2 MoveRelative(int dx, int dy);
    TPlatformEvent Make(int type, int code = 0) const;
};

// The platform key code of an SDL key (0 for keys the game has no code for).
int PlatformKeyCode(SDL_Keycode key);
int PlatformModifiers(Uint16 mod);

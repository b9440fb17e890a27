/*
 * Translates SDL events into platform events and appends them to the caller's queue. Pointer
 * events first update the stored logical position, and each event is then stamped with that
 * position as it is built. Key events go through a key code table, while typed characters come
 * mostly from SDL's text input. One SDL event can give no platform event, one, or several. The
 * mapper also keeps the focus state and the flag that tells the platform the pointer was used.
 */
#include "platform/system/EventMapBackend.h"

#include <algorithm>

#include "platform/system/PlatformKeyCodes.h"
#include "platform/system/Utf8Decode.h"

int PlatformKeyCode(SDL_Keycode key) {
    // SDL's code for the keypad Enter lies far above the ASCII range, so it is folded into Return
    // here; Alt+Enter therefore works with both keys.
    if (key == SDLK_KP_ENTER) return kKeyReturn;
    // SDL uses the ASCII value itself for these keys, so the A key gives 97 whether or not Shift
    // is held.
    if (key > 0 && key < 128) return static_cast<int>(key);
    // The twelve codes are consecutive in SDL too: F3 is 2 past F1 and gives 282.
    if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + static_cast<int>(key - SDLK_F1);
    switch (key) {
        case SDLK_LEFT: return kKeyLeft;
        case SDLK_RIGHT: return kKeyRight;
        case SDLK_UP: return kKeyUp;
        case SDLK_DOWN: return kKeyDown;
        case SDLK_HOME: return kKeyHome;
        case SDLK_END: return kKeyEnd;
        case SDLK_PAGEUP: return kKeyPageUp;
        case SDLK_PAGEDOWN: return kKeyPageDown;
        case SDLK_INSERT: return kKeyInsert;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kKeyShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return kKeyControl;
        case SDLK_LALT: case SDLK_RALT: return kKeyAlt;
        default: return 0;
    }
}

int PlatformModifiers(Uint16 mod) {
    int m = 0;
    if (mod & KMOD_SHIFT) m |= kModShift;
    if (mod & KMOD_CTRL) m |= kModCtrl;
    if (mod & KMOD_ALT) m |= kModAlt;
    return m;
}

// Stamps the current pointer position, cut to whole pixels (12.9 becomes 12), so callers must
// update the pointer before calling this. Modifiers start at 0; the key cases fill them in
// afterwards.
TPlatformEvent TSdlEventMapper::Make(int type, int code) const {
    TPlatformEvent ev;
    ev.type = type;
    ev.code = code;
    ev.x = static_cast<int>(pointer.x);
    ev.y = static_cast<int>(pointer.y);
    ev.modifiers = 0;
    return ev;
}

TVec2 TSdlEventMapper::PointAt(int wx, int wy) {
    // In relative mode the system pointer sits at the window centre: positions mean nothing.
    if (!relative) pointer = toLogical ? toLogical(wx, wy) : TVec2(static_cast<float>(wx), static_cast<float>(wy));
    return pointer;
}

TVec2 TSdlEventMapper::MoveRelative(int dx, int dy) {
    TVec2 d(static_cast<float>(dx), static_cast<float>(dy));
    // Subtracting the mapped origin cancels the offset and leaves the scale. With scale 0.5 and
    // offset -10, a move of 8 gives (4 - 10) - (-10) = 4.
    if (toLogical) d = toLogical(dx, dy) - toLogical(0, 0);  // the mapping is a scale plus an offset
    pointer = pointer + d;
    if (logicalSize) {
        const TIntPoint size = logicalSize();
        // A width of 800 keeps x within 0..799. The inner max stops the upper bound from going
        // below 0 when the size is 0.
        pointer.x = std::min(std::max(pointer.x, 0.0f), static_cast<float>(std::max(size.x - 1, 0)));
        pointer.y = std::min(std::max(pointer.y, 0.0f), static_cast<float>(std::max(size.y - 1, 0)));
    }
    return pointer;
}

void TSdlEventMapper::Map(const SDL_Event& e, std::deque<TPlatformEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(Make(kEventCloseRequested));
            break;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.push_back(Make(kEventCloseRequested));
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    out.push_back(Make(kEventPointerLeft));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    foreground = true;
                    out.push_back(Make(kEventActivation, 1));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    foreground = false;
                    out.push_back(Make(kEventActivation, 0));
                    break;
                default:
                    break;
            }
            break;

        case SDL_MOUSEMOTION: {
            // Dropped before pointerTouched is set: otherwise the platform would answer its own
            // re-centring with another one, and so on without end.
            if (relative && ignoreWarpPending && e.motion.x == ignoreWarpX && e.motion.y == ignoreWarpY) {
                ignoreWarpPending = false;
                break;
            }
            pointerTouched = true;
            if (relative)
                MoveRelative(e.motion.xrel, e.motion.yrel);
            else
                PointAt(e.motion.x, e.motion.y);
            out.push_back(Make(kEventMotion));
            break;
        }

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            pointerTouched = true;
            // In relative mode this leaves the pointer where the motions brought it, so a click
            // lands at the logical position and not at the window centre.
            PointAt(e.button.x, e.button.y);
            switch (e.button.button) {
                case SDL_BUTTON_LEFT:
                    out.push_back(Make(down ? kEventLeftDown : kEventLeftUp));
                    break;
                case SDL_BUTTON_RIGHT:
                    out.push_back(Make(kEventOtherMouse, down ? kMouseRightDown : kMouseRightUp));
                    break;
                case SDL_BUTTON_MIDDLE:
                    out.push_back(Make(kEventOtherMouse, down ? kMouseMiddleDown : kMouseMiddleUp));
                    break;
                default:
                    break;
            }
            break;
        }

        case SDL_MOUSEWHEEL: {
            int y = e.wheel.y;
            // A flipped wheel reports the opposite sign; turning it back gives the same up and
            // down on either setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0) {
                pointerTouched = true;
                // Only the direction counts: a y of 3 still gives a single wheel-up event.
                out.push_back(Make(kEventOtherMouse, y > 0 ? kMouseWheelUp : kMouseWheelDown));
            }
            break;
        }

        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const int mods = PlatformModifiers(e.key.keysym.mod);
            const int code = PlatformKeyCode(key);
            // Leaving here also keeps the key-down and the Return character of this combination
            // from the game.
            if (code == kKeyReturn && (mods & kModAlt)) {
                // Alt+Enter asks the game to switch; a held key does not ask again.
                if (!e.key.repeat) out.push_back(Make(kEventFullScreenToggle));
                break;
            }
            if (code == 0) break;
            TPlatformEvent ev = Make(kEventKeyDown, code);
            ev.modifiers = mods;
            out.push_back(ev);
            // Text input gives no characters for these keys; windows that read characters expect them.
            if (code == kKeyEscape || code == kKeyBackspace || code == kKeyReturn)
                out.push_back(Make(kEventCharacter, code));
            break;
        }

        case SDL_KEYUP: {
            const int code = PlatformKeyCode(e.key.keysym.sym);
            if (code == 0) break;
            TPlatformEvent ev = Make(kEventKeyUp, code);
            ev.modifiers = PlatformModifiers(e.key.keysym.mod);
            out.push_back(ev);
            break;
        }

        case SDL_TEXTINPUT:
            // One text input can hold several characters, and each becomes an event of its own.
            for (uint32_t cp : DecodeUtf8(e.text.text)) out.push_back(Make(kEventCharacter, static_cast<int>(cp)));
            break;

        default:
            break;
    }
}

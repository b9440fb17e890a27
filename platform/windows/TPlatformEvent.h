#pragma once
// One input or system event, as the platform fetches it and the window manager dispatches it.
//
// Types: 0 idle, 3 close requested, 4 quit, 5 left button down, 6 other mouse button or wheel,
// 7 left button up, 8 pointer moved, 9 pointer left the window, 11 key down, 12 key up,
// 13 character, 14 text input, 18 activation changed, 19 full-screen toggle.
// x and y are logical screen coordinates (0 .. 1024 + extra), before the root window's offset.
struct TPlatformEvent {
    int type = 0;
    int code = 0;       // see the codes below
    int x = 0;
    int y = 0;
    int modifiers = 0;  // kModShift | kModCtrl | kModAlt
};

enum TPlatformEventType {
    kEventIdle = 0,
    kEventCloseRequested = 3,
    kEventQuit = 4,
    kEventLeftDown = 5,
    kEventOtherMouse = 6,
    kEventLeftUp = 7,
    kEventMotion = 8,
    kEventPointerLeft = 9,
    kEventKeyDown = 11,
    kEventKeyUp = 12,
    kEventCharacter = 13,   // code: a character; control characters 8, 9, 13, 27, 127 come this way
    kEventTextInput = 14,   // code: one typed Unicode code point
    kEventActivation = 18,
    kEventFullScreenToggle = 19,
};

// Codes of kEventOtherMouse (HandleOtherMouseEvent).
enum TOtherMouseCode {
    kMouseRightDown = 1,
    kMouseRightUp = 2,
    kMouseMiddleDown = 3,
    kMouseMiddleUp = 4,
    kMouseWheelUp = 5,
    kMouseWheelDown = 6,
};

enum TKeyModifier { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// Key codes of kEventKeyDown / kEventKeyUp that the game names (others are the platform's).
enum TKeyCode { kKeyBackspace = 8, kKeyTab = 9, kKeyReturn = 13, kKeyEscape = 27, kKeyDelete = 127 };

#pragma once
// The system's own pointer shapes, shown while the player has the game's custom cursor off.
// SDL never reports "no cursor", so the engine keeps its own record of what is shown: it is
// cleared whenever the engine hides the pointer again (every pointer event while the pointer is
// meant to be hidden, and SetPointerVisible(false)), and the game re-applies its cursor then.

enum TSystemCursorKind {
    kSystemCursorNone = 0,
    kSystemCursorArrow = 1,
    kSystemCursorHand = 2,
    kSystemCursorNo = 3,  // the not-allowed sign
};

class TSystemCursors {
public:
    virtual ~TSystemCursors() {}
    // A handle for the kind (the kind itself; kSystemCursorNone for unknown kinds). The shape may be
    // missing on some drivers (the dummy one): it is still recorded as shown.
    virtual int Load(int kind) = 0;
    // Shows that cursor (kSystemCursorNone hides the pointer) and records it.
    virtual void Show(int kind) = 0;
    // The cursor in place since the last Show, or kSystemCursorNone after Forget.
    virtual int Shown() const = 0;
    // The engine took the pointer back; nothing is in place until the next Show.
    virtual void Forget() = 0;
    // Frees the shapes (at engine shut-down).
    virtual void Release() = 0;
};

// The cursors in use: SDL's unless a test installed others. Never null.
TSystemCursors* SystemCursors();
// Not owned; null restores SDL's.
void SetSystemCursors(TSystemCursors* cursors);

#pragma once
// The game's mouse cursor: an overlay window drawn above everything, with nine cursor slots
// (an image or an animation placed relative to the pointer) and, when the player has switched
// the custom cursor off, the system cursor that stands for each slot.
//
// Ids: 0 normal, 1 leave the room, 2 close-up, 3 camera, 4 holding a bag item, 5 use, 6 talk,
// 7 none (never registered), 8 click penalty (animated).
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "platform/windows/TWindow.h"

struct SCursorSlot {
    int offsetX = 0;  // the image's centre sits at the pointer plus the offset
    int offsetY = 0;
    TSpriteRef sprite;  // a TSprite with a texture or a TAnimatedSprite; empty when none
};

class TQECursorManager : public TWindow {
public:
    enum { kCursorCount = 9 };

    TQECursorManager();
    ~TQECursorManager() override;  // stops the animated cursors
    WINDOW_TYPE(TQECursorManager)
    void RenderSelf() override;  // the current cursor, unless hidden, none or system cursors

    static TQECursorManager* GetInstance();
    static void SetInstance(TQECursorManager* manager);

    // ".png" → an image, ".xml" → an animation playing "DoAnim". Also sizes the window to the
    // screen and hides the system pointer again. Ids outside 0..8 are ignored.
    void RegisterCursor(int id, const TSharedString& path, int offsetX, int offsetY);
    // -1 (none) .. 8; others ignored. Nothing while locked.
    void SetCursor(int id);
    // Pointer position in screen coordinates; clears hidden. Nothing while locked.
    void UpdatePosition(const TVec2& p);
    // The pointer left the game window. Nothing while locked.
    void OnMouseLeave();
    // With the custom cursor off: shows the current id's system cursor when none is in place.
    // Called after every event.
    void ApplySystemCursor();
    // Shows a frame of an animated cursor (the penalty's progress); nothing for images.
    void SetCursorFrame(int id, int frame);

    // Fields, in order.
    bool locked = false;  // set and cleared directly by the click penalty
    TVec2 position;
    int currentCursor = -1;
    bool customCursor = true;
    bool hidden = true;
    SCursorSlot slots[kCursorCount];
};

extern TQECursorManager* gCursorManager;
// The system cursor handle per id (TSystemCursors kinds; 0 = none).
extern int gSystemCursors[TQECursorManager::kCursorCount];

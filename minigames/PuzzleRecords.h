#pragma once
// The picture puzzle's records: the parts that are swapped and turned, the fixed pictures under
// them and the text boxes over them. The layout file gives their names and places; the game
// loads their pictures and texts when it starts.
#include <memory>

#include "hud/OwnedTextLayout.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

enum {
    kPuzzlePartIdle = 0,
    kPuzzlePartSelected = 1,
    kPuzzlePartMoving = 2,
};

struct SPuzzlePart {
    TSharedString imageName;
    int homeX = 0, homeY = 0;  // the centre of its picture in the solved puzzle; also a place
    TVec2 position;            // the place it occupies; while it moves, the place it left
    TVec2 target;              // where it moves to; equal to position while it does not
    TTextureRef picture;
    TSpriteRef sprite;         // the picture as a sprite, for the pixel-exact hit tests
    int state = kPuzzlePartIdle;
    float moveRemaining = 1.0f;  // 1 when a move starts, 0 when it has ended
    // Whole quarter turns, 0..3: a float angle summed four times need not come back to 0.
    int quarterTurns = 0;
    TSharedString group;
    int offsetX = 0, offsetY = 0;  // home minus the origin of its group

    float Rotation() const;  // radians
    TVec2 Home() const { return TVec2(static_cast<float>(homeX), static_cast<float>(homeY)); }
    bool IsMoving() const { return state == kPuzzlePartMoving; }
};

struct SPuzzleText {
    TSharedString label;
    int left = 0, top = 0, width = 0, height = 0;
    TSharedString backgroundName;
    std::shared_ptr<TTextLayout> layout;  // copies of the record share it
    TTextureRef background;
};

struct SPuzzleImage {
    int x = 0, y = 0;  // the picture's centre
    TSharedString imageName;
    TTextureRef picture;
};

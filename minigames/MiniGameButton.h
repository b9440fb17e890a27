#pragma once
// A mini-game's animated button: where its sprite is drawn, and the sprite.
#include "platform/video/TAnimatedSprite.h"

struct SMiniGameButton {
    int x = 0;
    int y = 0;
    TAnimatedSpriteRef sprite;
};

#pragma once
// A picture of one window: its own drawing (RenderSelf) in a (1024 + extra width) x 768 render
// texture with alpha. Used for the cross-fades between the loading screen and the game.
#include "platform/video/TTexture.h"

class TWindow;

// The texture is made even when drawing into it cannot begin (then it stays transparent);
// null `window` gives the empty picture too.
TTextureRef TakeWindowSnapshot(TWindow* window);

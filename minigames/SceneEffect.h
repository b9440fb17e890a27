#pragma once
// A particle effect of a story scene, with a task of its own that steps it every 15 ms on a
// window's clock, so that the effect stands still while that window is covered (the pause
// menu over the game). The scenes start on the game window's clock when it exists, and move
// to it once it is built when a saved game started them behind the loading screen.
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "play/FxSprite.h"

class TClock;

// The clock the scenes' effects run on: the game window's when it exists, else the top modal
// window's (the loading screen while a saved game is restored); null without either.
TClock* SceneClock();

class TSceneEffect {
public:
    // The effect of `spec` on layer 1, stepping on `clock`. A script that does not load leaves
    // no effect (and no task) behind.
    void Create(const TSharedString& spec, TClock* clock);
    // Steps it on `clock` from now on.
    void MoveToClock(TClock* clock);
    // Drawn with its emitter at (x, y).
    void Draw(float x, float y, float alpha) const;
    // Drops the effect; its task goes with it.
    void Reset() { sprite.reset(); }

    TFxSpriteRef Get() const { return TFxSprite::Cast(sprite); }
    // The task stepping the effect, null without one.
    TFxSpriteAnimTask* Task() const;

    TSpriteRef sprite;
};

#pragma once
// A sprite that plays the named sequences of its animated texture on the engine clock
// (EngineTimeMs), advancing whenever it is drawn or asked about its frame or state.
#include <cstdint>

#include "platform/video/TSprite.h"

class TAnimatedSprite;
typedef boost::shared_ptr<TAnimatedSprite> TAnimatedSpriteRef;

class TAnimatedSprite : public TSprite {
public:
    TYPE_TAGGED(TAnimatedSprite)
    static void CreateShared(TAnimatedSpriteRef& out, int layer = 0);
    // Shares ownership with the sprite's existing references; empty for null or a sprite that
    // is not an animated sprite.
    static TAnimatedSpriteRef Cast(TSprite* sprite);
    static TAnimatedSpriteRef Cast(const TSpriteRef& sprite) { return Cast(sprite.get()); }

    void Draw(const TDrawSpec& parent, int depth = -1) override;
    bool TestHit(const TIntPoint& point, const TDrawSpec& spec, int mode = 1, int depth = -1) override;

    // (Re)starts the named sequence from its first step; an unknown name changes nothing.
    bool Play(const TSharedString& name);
    // Stops playing and keeps the frame shown.
    void StopAnimation();
    // Stops this sprite's sequence and its children's (safe to repeat).
    void Die();
    // While paused, time stands still for the sequence; IsPlaying stays true.
    void Pause(bool paused, int depth = -1);
    bool IsPaused() const { return mPaused; }
    // True while a sequence plays (paused included), here or, with depth != 0, in a child.
    bool IsPlaying(int depth = -1);

    // Times the sequence has run through all its steps since Play: a looping one counts every
    // round, a non-looping one 1 once it has ended. Children are not counted.
    int GetCyclesPlayed();

    int GetCurrentFrame();
    // Clamped to 0..count-1; takes effect at once. A playing sequence goes on from its first
    // step showing that frame, which lasts its full time from now.
    void SetCurrentFrame(int frame);
    int GetFrameCount() const;
    const TSharedString& GetSequenceName() const { return mSequenceName; }

    // For the pixel hit test: the current frame's source rectangle in the image and its
    // rectangle relative to the sprite's position (left/top = minus the registration point).
    bool GetCurrentFrameRects(TIntRect& source, TIntRect& frame);
    TTextureRef GetImage() const;

    // Brings the sequence up to the engine clock.
    void Advance();

protected:
    explicit TAnimatedSprite(int layer) : TSprite(layer) {}
    int PictureFrame() override { return mFrame; }
    void TextureChanged() override;

private:
    void StopSelf();

    TSharedString mSequenceName;
    const TAnimSequence* mSequence = nullptr;  // points into mAnimTexture's sequences
    int mStep = 0;
    int mFrame = 0;
    uint32_t mStepStart = 0;  // engine time at which the current step began
    uint32_t mPausedAt = 0;
    int mCycles = 0;
    bool mPlaying = false;
    bool mPaused = false;
};

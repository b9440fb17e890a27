/*
 * Plays a sequence without any regular tick: Advance compares the engine clock with mStepStart and
 * catches up on the steps that have passed. Drawing, hit tests and the queries that depend on time
 * call it first, so a sprite nobody looks at costs nothing. Play sets the starting point, and a
 * pause freezes it until the resume shifts mStepStart by the paused span. Pausing, dying and the
 * playing test also reach animated children.
 */
#include "platform/video/TAnimatedSprite.h"

#include <algorithm>

#include "platform/core/Time.h"

void TAnimatedSprite::CreateShared(TAnimatedSpriteRef& out, int layer) { out.reset(new TAnimatedSprite(layer)); }

TAnimatedSpriteRef TAnimatedSprite::Cast(TSprite* sprite) {
    if (!sprite || !sprite->HasTypeTag(TAnimatedSprite::TypeTag())) return TAnimatedSpriteRef();
    return boost::static_pointer_cast<TAnimatedSprite>(sprite->SharedFromThis());
}

namespace {
// The animated sprites among a sprite's children (type tag test, no RTTI).
template <typename F>
void ForAnimatedChildren(TSprite& sprite, F f) {
    // A copy of the list, so the children stay alive and the loop stays valid even if `f` changes
    // the sprite's children.
    const std::vector<TSpriteRef> children(sprite.GetChildren());
    for (const TSpriteRef& c : children)
        if (c->HasTypeTag(TAnimatedSprite::TypeTag())) f(static_cast<TAnimatedSprite&>(*c));
}
}  // namespace

void TAnimatedSprite::TextureChanged() {
    StopSelf();
    mCycles = 0;
    // The pointer leads into the animated texture's own sequences and must not outlive a change of
    // texture.
    mSequence = nullptr;
    mSequenceName = TSharedString();
    mFrame = 0;
}

bool TAnimatedSprite::Play(const TSharedString& name) {
    if (!mAnimTexture) return false;
    const TAnimSequence* seq = mAnimTexture->FindSequence(name);
    // Refusing a sequence without steps lets Advance index the current step without a check.
    if (!seq || seq->steps.empty()) return false;
    mSequence = seq;
    mSequenceName = name;
    mStep = 0;
    mFrame = seq->steps[0].frame;
    mStepStart = EngineTimeMs();
    mPlaying = true;
    mPaused = false;
    mCycles = 0;
    return true;
}

void TAnimatedSprite::Advance() {
    if (!mPlaying || mPaused || !mSequence) return;
    const std::vector<TAnimStep>& steps = mSequence->steps;
    const uint32_t now = EngineTimeMs();
    // Whole loops at once, so a sprite left alone for long does not walk every step.
    auto skipLoops = [&] {
        // In 64 bits: step times are bounded when read, but their sum need not fit 32 bits.
        uint64_t total = 0;
        // A step of 0 ms counts as 1, here and in the loop below; otherwise a looping sequence of
        // such steps would never end and the division would be by zero.
        for (const TAnimStep& s : steps) total += std::max<uint32_t>(1, s.durationMs);
        // Unsigned subtraction stays right when the 32-bit clock wraps round.
        const uint32_t elapsed = now - mStepStart;
        if (elapsed >= total) {
            // With rounds of 250 ms and 1120 ms elapsed, four rounds are counted, the start moves
            // by 1000 and 120 ms are left to walk.
            mStepStart += static_cast<uint32_t>(elapsed / total * total);
            mCycles += static_cast<int>(elapsed / total);
        }
    };
    // Only at step 0 is mStepStart also the start of a round. From a later step the loop first
    // walks to the end of the round, then skips.
    if (mSequence->loop && mStep == 0) skipLoops();
    while (true) {
        const uint32_t duration = std::max<uint32_t>(1, steps[static_cast<size_t>(mStep)].durationMs);
        if (now - mStepStart < duration) break;
        if (mStep + 1 < static_cast<int>(steps.size())) {
            ++mStep;
        } else if (mSequence->loop) {
            mStep = 0;
            ++mCycles;
        } else {
            mPlaying = false;  // holds the last frame
            ++mCycles;
            break;
        }
        // Moves by the step's length and not to `now`, so time left over carries on. Steps of 100
        // and 50 ms begun at 1000 stand, at 1120, 20 ms into the second.
        mStepStart += duration;
        mFrame = steps[static_cast<size_t>(mStep)].frame;
        if (mStep == 0) skipLoops();
    }
}

void TAnimatedSprite::StopSelf() {
    mPlaying = false;
    mPaused = false;
}

void TAnimatedSprite::StopAnimation() {
    // Catches up first, so the frame kept is the one due now; once mPlaying is false Advance does
    // nothing.
    Advance();
    StopSelf();
}

void TAnimatedSprite::Die() {
    StopSelf();
    ForAnimatedChildren(*this, [](TAnimatedSprite& c) { c.Die(); });
}

void TAnimatedSprite::Pause(bool paused, int depth) {
    if (paused && !mPaused) {
        // Must come before mPaused is set, because Advance returns early while paused.
        Advance();
        mPaused = true;
        mPausedAt = EngineTimeMs();
    } else if (!paused && mPaused) {
        mPaused = false;
        // A step begun at 1000, paused at 1040 and resumed at 1500 now starts at 1460, still 40 ms
        // in.
        mStepStart += EngineTimeMs() - mPausedAt;  // the paused span does not count
    }
    if (depth == 0) return;
    // A negative depth reaches all levels; a positive one counts down to 0, where the descent
    // ends.
    const int next = depth < 0 ? -1 : depth - 1;
    ForAnimatedChildren(*this, [paused, next](TAnimatedSprite& c) { c.Pause(paused, next); });
}

bool TAnimatedSprite::IsPlaying(int depth) {
    Advance();
    if (mPlaying) return true;
    if (depth == 0) return false;
    const int next = depth < 0 ? -1 : depth - 1;
    bool any = false;
    // Once one child plays the rest aren't asked; they catch up at their own next call.
    ForAnimatedChildren(*this, [&any, next](TAnimatedSprite& c) { any = any || c.IsPlaying(next); });
    return any;
}

int TAnimatedSprite::GetCyclesPlayed() {
    Advance();
    return mCycles;
}

int TAnimatedSprite::GetCurrentFrame() {
    Advance();
    return mFrame;
}

void TAnimatedSprite::SetCurrentFrame(int frame) {
    // Settles the time already passed, so a sequence that has just ended is seen as stopped below
    // and an old step can't replace the new frame.
    Advance();
    const int count = GetFrameCount();
    mFrame = count <= 0 ? 0 : std::min(std::max(frame, 0), count - 1);
    if (!mPlaying || !mSequence) return;
    // Otherwise the next step would jump back to where the sequence stood: it goes on from the
    // first step that shows the frame, timed from now (a frame no step shows leaves it alone).
    const std::vector<TAnimStep>& steps = mSequence->steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].frame != mFrame) continue;
        mStep = static_cast<int>(i);
        mStepStart = mPaused ? mPausedAt : EngineTimeMs();  // a resume adds the paused span
        return;
    }
}

int TAnimatedSprite::GetFrameCount() const { return mAnimTexture ? mAnimTexture->GetFrameCount() : 0; }

bool TAnimatedSprite::GetCurrentFrameRects(TIntRect& source, TIntRect& frame) {
    Advance();
    const TAnimFrame* f = mAnimTexture ? mAnimTexture->GetFrame(mFrame) : nullptr;
    if (!f) return false;
    source = f->source;
    frame = f->FrameRect();
    return true;
}

TTextureRef TAnimatedSprite::GetImage() const { return mAnimTexture ? mAnimTexture->GetImage() : TTextureRef(); }

void TAnimatedSprite::Draw(const TDrawSpec& parent, int depth) {
    // PictureFrame returns mFrame as it stands, so the catching up has to happen before the base
    // class draws.
    Advance();
    TSprite::Draw(parent, depth);
}

bool TAnimatedSprite::TestHit(const TIntPoint& point, const TDrawSpec& spec, int mode, int depth) {
    Advance();
    return TSprite::TestHit(point, spec, mode, depth);
}

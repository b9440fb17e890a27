#pragma once
// One playing of a TSound. It keeps its sound (and its mixer channel) until its finished
// notification has been delivered.
#include <cstdint>

#include "platform/audio/TSound.h"
#include "platform/core/TSharedString.h"

class TSoundCallBack;

class TSoundInstance {
public:
    // Ends the instance; its notification follows in the next TSoundManager::ReleaseFinished.
    // Nothing once it has ended.
    void Stop();
    // `callBack` is not owned and must outlive the instance's notification; null removes it.
    // `value` and `text` are handed back to NotifyFinished.
    void SetCallBack(TSoundCallBack* callBack, int value, const TSharedString& text);
    // This instance's share of the volume, clamped to 0..1; the channel plays
    // master x group x instance.
    void SetVolume(float volume);
    float GetVolume() const { return mVolume; }
    // master x group x instance, as the channel plays it.
    float GetEffectiveVolume() const;

    // True until the instance ends (its own end, Stop, or the sound system shutting down).
    bool IsPlaying() const { return mState == kPlaying; }
    bool IsLooping() const { return mLoop; }
    const TSoundRef& GetSound() const { return mSound; }
    // The mixer channel held, -1 when silent or ended.
    int GetChannel() const { return mChannel; }

private:
    friend class TSoundManager;
    enum TState { kPlaying, kEnded, kDelivered };

    TSoundInstance(const TSoundRef& sound, bool loop) : mSound(sound), mLoop(loop) {}
    TSoundInstance(const TSoundInstance&) = delete;
    TSoundInstance& operator=(const TSoundInstance&) = delete;

    TSoundRef mSound;
    bool mLoop;
    float mVolume = 1.0f;
    int mChannel = -1;
    uint32_t mStartMs = 0;   // silent instances end mLengthMs after this, on the engine clock
    uint32_t mLengthMs = 0;
    TState mState = kPlaying;
    TSoundCallBack* mCallBack = nullptr;
    int mCallBackValue = 0;
    TSharedString mCallBackText;
};

#pragma once
// The game's sound player: 30 channels (effects 0-19, music 20-24, ambience 25-29), each in
// the engine sound group of its own number, with a fader for fades and cross-fades.
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/weak_ptr.hpp>

#include "platform/audio/TSound.h"
#include "platform/audio/TSoundCallBack.h"
#include "platform/audio/TSoundInstance.h"
#include "platform/core/TSharedString.h"

class TQESoundChannels;

// Frees its channel when the instance it was attached to has finished.
class TSoundTesterCallBack : public TSoundCallBack {
public:
    TSoundTesterCallBack(TQESoundChannels* owner, int channel, const TSoundInstanceRef& instance)
        : mChannel(channel), mOwner(owner), mInstance(instance) {}
    ~TSoundTesterCallBack() override {}
    // The player deletes this object inside the call, once the channel is dealt with.
    void NotifyFinished(TSoundInstance* instance, int value, const TSharedString& text) override;

    int GetChannel() const { return mChannel; }

private:
    friend class TQESoundChannels;
    int mChannel;
    TQESoundChannels* mOwner;
    // Only to detach from an instance still alive when the player shuts down.
    boost::weak_ptr<TSoundInstance> mInstance;
};

class TQESoundChannels {
public:
    enum {
        kChannelCount = 30,
        kFirstSfx = 0, kLastSfx = 19,
        kFirstMusic = 20, kLastMusic = 24,
        kFirstAmbience = 25, kLastAmbience = 29,
    };

    TQESoundChannels() = default;
    ~TQESoundChannels();
    TQESoundChannels(const TQESoundChannels&) = delete;
    TQESoundChannels& operator=(const TQESoundChannels&) = delete;

    static TQESoundChannels* GetInstance();

    // The channel used, or -1 when every effect channel is busy; an unreadable file leaves
    // the returned channel free.
    int PlaySfx(const TSharedString& file);
    // Cross-fades to `file`; the same file already playing keeps its channel. The channel, or
    // -1 when the group is full.
    int PlayMusic(const TSharedString& file, bool loop);
    int PlayAmbience(const TSharedString& file, bool loop);

    // Fades the channel out; a channel with nothing to fade is silenced at once.
    void StopChannel(int channel);
    void StopMusic();
    void StopAmbience();

    // Level, gain and target of the whole group, applied at once; a channel that is fading out
    // only takes the new level (its pace) and keeps fading. Values below 0 count as 0.
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void SetAmbienceVolume(float volume);
    // Moves the playing, steady ambience channels to a new level.
    void SetAmbienceLevel(float level);
    void SetMute(bool muted);

    // The sound's length in ms while the channel has a playing instance, otherwise 0.
    int GetChannelLength(int channel) const;
    // True while the channel holds a sound (free again once it has finished).
    bool IsChannelBusy(int channel) const;

    // One fader step; `now` in ms, steps longer than 0.1 s count as 0.1 s.
    void Update(uint32_t now);

    // Every channel forgets its sound; gain and target become 0. Instances are not stopped.
    void StopAll();
    // Every channel forgets its sound; the callbacks are detached and released.
    void Shutdown();

    void StartChannel(int channel, bool loop);
    void FreeChannel(int channel);

    float GetLevel(int channel) const { return Valid(channel) ? level[channel] : 0.0f; }
    float GetGain(int channel) const { return Valid(channel) ? gain[channel] : 0.0f; }
    float GetTarget(int channel) const { return Valid(channel) ? target[channel] : 0.0f; }
    TSoundRef GetChannelSound(int channel) const { return Valid(channel) ? sound[channel] : TSoundRef(); }
    TSoundInstanceRef GetChannelInstance(int channel) const {
        return Valid(channel) ? instance[channel] : TSoundInstanceRef();
    }
    uint32_t GetLastFaderTime() const { return lastFaderTime; }
    bool IsMuted() const { return mute != 0; }
    // Callbacks still waiting for their instance's notification.
    int CountCallBacks() const { return static_cast<int>(mCallBacks.size()); }

private:
    friend class TSoundTesterCallBack;

    static bool Valid(int channel) { return channel >= 0 && channel < kChannelCount; }
    // Holds a sound whose target was dropped below its level: a fade-out (or its end) is under way.
    bool IsFadingOut(int channel) const { return sound[channel] && target[channel] != level[channel]; }
    int PlayInGroup(int first, int last, const TSharedString& file, bool loop);
    void SetGroupLevel(int first, int last, float volume);
    void Silence(int channel);
    void ChannelFinished(TSoundTesterCallBack* callBack, TSoundInstance* finished);
    void ReleaseCallBacks();

    uint32_t lastFaderTime = 0;
    uint8_t mute = 0;
    float level[kChannelCount] = {};
    float gain[kChannelCount] = {};
    float target[kChannelCount] = {};
    TSoundRef sound[kChannelCount];
    TSoundInstanceRef instance[kChannelCount];

    // The rate of a fade toward a level of 0: the level the channel had before.
    float fadeRate[kChannelCount] = {};
    std::vector<std::unique_ptr<TSoundTesterCallBack>> mCallBacks;
};

// Defined in frame/Globals.cpp.
extern TQESoundChannels gSoundChannels;

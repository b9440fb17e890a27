#pragma once
// The sound system: volumes, the instances that play, and their finished notifications.
// Main thread only. The device opens on first use; without one, sounds play silently and
// still finish after their length on the engine clock.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/audio/TSound.h"
#include "platform/audio/TSoundDeviceProbe.h"
#include "platform/audio/TSoundInstance.h"

class TSoundManager {
public:
    static TSoundManager* Instance();

    // Both clamped to 0..1; the channel plays master x group x instance.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return mMaster; }
    // Groups never set play at 1.
    void SetGroupVolume(int group, float volume);
    float GetGroupVolume(int group) const;

    // Delivers the notifications of every instance that has ended since the last call. The
    // platform calls it on every idle event fetch. Calls made from inside a notification
    // return at once; what ends meanwhile waits for the next call.
    void ReleaseFinished();
    // Milliseconds until ReleaseFinished has a notification to deliver, at most `limit`: 0 when
    // one waits; a silent instance ends after its length. A mixer channel's end is not known in
    // advance: the mixer calls the wake function (from its own thread) when one has ended.
    uint32_t NotificationDueIn(uint32_t limit) const;
    // Any thread may run `wake`; null for none.
    void SetFinishedWake(void (*wake)());

    // Whether a sound output device exists (the device probe's count is not 0).
    bool HasDevice();
    int CountOutputDevices();
    // Null restores the default probe.
    void SetDeviceProbe(const boost::shared_ptr<TSoundDeviceProbe>& probe) { mProbe = probe; }

    enum TAudioMode { kAudioAuto, kAudioSilent };
    // kAudioSilent never opens a device. Takes effect when the device is next opened.
    void SetAudioMode(TAudioMode mode) { mMode = mode; }
    // Opens the device if not yet done; true when sounds play silently.
    bool IsSilent();
    // Instances not yet delivered.
    int ActiveCount() const { return static_cast<int>(mActive.size()); }

    // Stops everything without notifying anyone, forgets callbacks, cached sounds and
    // volumes, and closes the device; the next use opens it again.
    void Shutdown();

private:
    friend class TSound;
    friend class TSoundInstance;
    TSoundManager() = default;

    void EnsureOpen();
    bool LoadSound(TSoundRef& out, const TSharedString& name, int group);
    boost::shared_ptr<TSoundSample> LoadSample(const TSharedString& name, const std::string& file);
    bool PlaySound(const TSoundRef& sound, bool loop, TSoundInstanceRef& out);
    void StopInstance(TSoundInstance* instance);
    void ApplyVolume(const TSoundInstance& instance);
    float EffectiveVolume(const TSoundInstance& instance) const;
    int TakeFreeChannel();
    // Moves ended instances to the pending list; delivers nothing.
    void CollectFinished();
    void MarkEnded(const TSoundInstanceRef& instance);

    TAudioMode mMode = kAudioAuto;
    bool mOpened = false;
    bool mSilent = false;
    bool mDelivering = false;
    float mMaster = 1.0f;
    std::map<int, float> mGroups;
    boost::shared_ptr<TSoundDeviceProbe> mProbe;

    std::vector<TSoundInstanceRef> mActive;    // not yet delivered, in start order
    std::vector<TSoundInstanceRef> mPending;   // ended, waiting for delivery
    std::vector<TSoundInstanceRef> mChannels;  // mixer channel -> the instance holding it
    std::map<std::pair<std::string, int>, boost::weak_ptr<TSound>> mSounds;
    std::map<std::string, boost::weak_ptr<TSoundSample>> mSamples;
};

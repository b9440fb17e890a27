/*
 * Loads, plays and ends sounds, through the mixer when a device opened and on the engine clock
 * otherwise. Loading goes through two weak caches, sounds by name and group and samples by file,
 * so the caches alone keep nothing in memory. A played instance enters mActive and, if mixed, a
 * slot in mChannels. When it ends, MarkEnded queues it in mPending, and ReleaseFinished takes it
 * out of both lists and calls back. The state moves one way, kPlaying to kEnded to kDelivered,
 * except that Shutdown goes straight to the last.
 */
#include "platform/audio/TSoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/FinishedQueue.h"
#include "platform/audio/SoundLength.h"
#include "platform/audio/SoundName.h"
#include "platform/audio/TSoundCallBack.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"

namespace {
float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

// Erasing from a map invalidates only the erased iterator, and erase returns the next one, so the
// loop can go on from there.
template <typename Map>
void DropExpired(Map& map) {
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expired() ? map.erase(it) : std::next(it);
}
}  // namespace

TSoundManager* TSoundManager::Instance() {
    // Never destroyed: sounds held by static game objects may outlive any order of teardown.
    static TSoundManager* manager = new TSoundManager;
    return manager;
}

// Only instances on a channel need the new volume pushed; for the others GetEffectiveVolume works
// it out when asked.
void TSoundManager::SetMasterVolume(float volume) {
    mMaster = Clamp01(volume);
    for (const auto& instance : mChannels)
        if (instance) ApplyVolume(*instance);
}

void TSoundManager::SetGroupVolume(int group, float volume) {
    mGroups[group] = Clamp01(volume);
    for (const auto& instance : mChannels)
        if (instance && instance->mSound->GetGroup() == group) ApplyVolume(*instance);
}

float TSoundManager::GetGroupVolume(int group) const {
    auto it = mGroups.find(group);
    return it == mGroups.end() ? 1.0f : it->second;
}

// Master 0.5, group 0.5 and instance 1 give 0.25.
float TSoundManager::EffectiveVolume(const TSoundInstance& instance) const {
    return mMaster * GetGroupVolume(instance.mSound->GetGroup()) * instance.mVolume;
}

void TSoundManager::ApplyVolume(const TSoundInstance& instance) {
    if (instance.mChannel >= 0) mixer::SetChannelVolume(instance.mChannel, EffectiveVolume(instance));
}

void TSoundManager::EnsureOpen() {
    if (mOpened) return;
    // Set before the attempt, so a failed opening is not retried on each call; only Shutdown
    // allows another try.
    mOpened = true;
    if (mMode == kAudioSilent) {
        mSilent = true;
        LogLine("sound: silent mode, no audio device opened");
        return;
    }
    std::string why;
    mSilent = !mixer::Open(why);
    if (mSilent) {
        LogLine("sound: no audio device (" + why + "); the game runs without sound");
        return;
    }
    // One empty slot for each mixer channel. In silent mode the list stays empty.
    mChannels.assign(mixer::ChannelCount(), TSoundInstanceRef());
}

bool TSoundManager::IsSilent() {
    EnsureOpen();
    return mSilent;
}

int TSoundManager::CountOutputDevices() {
    // An installed probe answers without opening the device.
    if (mProbe) return mProbe->CountOutputDevices();
    EnsureOpen();
    return mSilent ? 0 : mixer::CountOutputDevices();
}

bool TSoundManager::HasDevice() { return CountOutputDevices() != 0; }

bool TSoundManager::LoadSound(TSoundRef& out, const TSharedString& name, int group) {
    out.reset();
    TSoundName parsed = ParseSoundName(name, group);
    if (parsed.file.empty()) {
        DebugPrintf("sound: no file name in \"%s\"", name.CStr());
        return false;
    }
    // The key is the name as given, so "a.ogg" and "a.ogg?group=0" become two sounds, yet they
    // share one sample, which is cached by file.
    auto key = std::make_pair(name.Str(), parsed.group);
    auto found = mSounds.find(key);
    if (found != mSounds.end()) {
        out = found->second.lock();
        if (out) return true;
    }
    // Must come before LoadSample, which chooses between probing and decoding by mSilent.
    EnsureOpen();
    boost::shared_ptr<TSoundSample> sample = LoadSample(name, parsed.file);
    if (!sample) return false;
    out.reset(new TSound(name, parsed.group, sample));
    // Entries of released sounds are swept out only here, when a new one is added.
    DropExpired(mSounds);
    mSounds[key] = out;
    return true;
}

boost::shared_ptr<TSoundSample> TSoundManager::LoadSample(const TSharedString& name,
                                                         const std::string& file) {
    auto found = mSamples.find(file);
    if (found != mSamples.end())
        if (boost::shared_ptr<TSoundSample> cached = found->second.lock()) return cached;

    std::string bytes;
    bool read = false;
    // The first candidate that can be read wins; if it then fails to decode, the later ones are
    // not tried.
    for (const std::string& candidate : SoundFileCandidates(file))
        if ((read = ReadWholeFile(candidate, bytes, false))) break;
    if (!read) {
        DebugPrintf("sound: cannot find \"%s\"", name.CStr());
        return {};
    }

    boost::shared_ptr<TSoundSample> sample(new TSoundSample);
    std::string why;
    bool ok;
    // Silent playing needs only the length, so nothing is decoded.
    if (mSilent) {
        ok = ProbeSoundLength(bytes, sample->length);
        if (!ok) why = "not an Ogg or WAV sound";
    } else {
        ok = mixer::Decode(bytes, *sample, why);
    }
    if (!ok) {
        DebugPrintf("sound: cannot decode \"%s\" (%s)", name.CStr(), why.c_str());
        return {};
    }
    DropExpired(mSamples);
    mSamples[file] = sample;
    return sample;
}

// Returns a channel that is neither held nor busy, or -1 when the mixer cannot grow. A channel
// that has gone quiet stays held until CollectFinished has handled its report, so that a late
// report cannot end the next instance.
int TSoundManager::TakeFreeChannel() {
    for (size_t i = 0; i < mChannels.size(); ++i)
        if (!mChannels[i] && !mixer::IsChannelBusy(static_cast<int>(i))) return static_cast<int>(i);
    size_t first = mChannels.size();
    // Asks for double the channels but at least 16: 0 or 8 become 16, 16 become 32. The first new
    // one has the old count as its index.
    int count = mixer::GrowChannels(static_cast<int>(std::max<size_t>(16, first * 2)));
    if (count <= static_cast<int>(first)) return -1;
    mChannels.resize(count);
    return static_cast<int>(first);
}

bool TSoundManager::PlaySound(const TSoundRef& sound, bool loop, TSoundInstanceRef& out) {
    EnsureOpen();
    CollectFinished();  // frees the channels of sounds that have ended
    TSoundInstanceRef instance(new TSoundInstance(sound, loop));
    instance->mStartMs = EngineTimeMs();
    // In milliseconds, so 0.25 s gives 250; a negative length counts as 0.
    instance->mLengthMs = static_cast<uint32_t>(std::lround(std::max(0.0f, sound->GetLength()) * 1000.0f));
    // Registered before anything can fail, so that a sound that cannot start still gets its
    // notification.
    mActive.push_back(instance);
    out = instance;

    const TSoundSample& sample = *sound->mSample;
    // A sample from an earlier opening of the device, or one loaded silently, has no usable data
    // for this mixer and is only timed.
    bool mixable = !mSilent && sample.chunk && sample.device == mixer::DeviceSerial();
    if (!mixable) return true;  // timed on the engine clock

    int channel = TakeFreeChannel();
    if (channel >= 0) {
        // The slot and volume are set before the start, so the sound begins at its right level and
        // its end finds the instance.
        mChannels[channel] = instance;
        instance->mChannel = channel;
        ApplyVolume(*instance);
        if (mixer::Start(channel, sample, loop)) return true;
        mChannels[channel].reset();
        instance->mChannel = -1;
    }
    DebugPrintf("sound: cannot play \"%s\" (%s)", sound->GetName().CStr(), Mix_GetError());
    MarkEnded(instance);
    return false;
}

// Ends the instance but does not call back; that is left to ReleaseFinished. An instance without a
// channel is looked up in mActive, since mPending needs the counted reference.
void TSoundManager::StopInstance(TSoundInstance* instance) {
    if (instance->mState != TSoundInstance::kPlaying) return;
    if (instance->mChannel >= 0) {
        // The mixer reports the halt at once into the queue; collected with the others.
        mixer::Halt(instance->mChannel);
        CollectFinished();
        if (instance->mState == TSoundInstance::kPlaying) {
            // Every end of a channel is reported once, so this is only a guard: an instance
            // whose report went missing would otherwise hold its channel for ever.
            int channel = instance->mChannel;
            if (channel >= 0 && channel < static_cast<int>(mChannels.size())) {
                TSoundInstanceRef held = mChannels[channel];
                mChannels[channel].reset();
                instance->mChannel = -1;
                if (held) MarkEnded(held);
            }
        }
        return;
    }
    for (const auto& active : mActive)
        if (active.get() == instance) {
            MarkEnded(active);
            return;
        }
}

// The state test lets an instance into mPending only once, whichever way its end is noticed.
void TSoundManager::MarkEnded(const TSoundInstanceRef& instance) {
    if (instance->mState != TSoundInstance::kPlaying) return;
    instance->mState = TSoundInstance::kEnded;
    mPending.push_back(instance);
}

void TSoundManager::CollectFinished() {
    std::vector<int> channels;
    TakeFinishedChannels(channels);
    for (int channel : channels) {
        // After Shutdown the list is empty, so a number still queued from before falls out of
        // range here.
        if (channel < 0 || channel >= static_cast<int>(mChannels.size())) continue;
        TSoundInstanceRef instance;
        // The swap frees the slot and keeps the instance referenced in one step.
        instance.swap(mChannels[channel]);
        if (!instance) continue;
        instance->mChannel = -1;
        MarkEnded(instance);
    }
    // Unsigned subtraction stays right when the clock wraps: started at 4294967290 and now 4, it
    // has played 10 ms. Looping instances without a channel never end by time.
    uint32_t now = EngineTimeMs();
    for (const auto& instance : mActive)
        if (instance->mState == TSoundInstance::kPlaying && instance->mChannel < 0 && !instance->mLoop &&
            now - instance->mStartMs >= instance->mLengthMs)
            MarkEnded(instance);
}

void TSoundManager::ReleaseFinished() {
    // A call from inside a notification would otherwise deliver in a nested loop.
    if (mDelivering) return;
    CollectFinished();
    if (mPending.empty()) return;
    std::vector<TSoundInstanceRef> ended;
    // Callbacks may start or stop sounds and so change mActive and mPending; the loops run over
    // this private list, which also keeps the instances alive.
    ended.swap(mPending);
    for (const auto& instance : ended) {
        auto it = std::find(mActive.begin(), mActive.end(), instance);
        if (it != mActive.end()) mActive.erase(it);
    }
    mDelivering = true;
    for (const auto& instance : ended) {
        instance->mState = TSoundInstance::kDelivered;
        TSoundCallBack* callBack = instance->mCallBack;
        // State and callback are settled before the call, so a Stop from inside it does nothing.
        instance->mCallBack = nullptr;
        if (callBack) callBack->NotifyFinished(instance.get(), instance->mCallBackValue, instance->mCallBackText);
    }
    mDelivering = false;
}

uint32_t TSoundManager::NotificationDueIn(uint32_t limit) const {
    if (!mPending.empty() || HasFinishedChannels()) return 0;
    const uint32_t now = EngineTimeMs();
    uint32_t wait = limit;
    for (const auto& instance : mActive) {
        // The same test as CollectFinished's for instances timed on the engine clock.
        if (instance->mState != TSoundInstance::kPlaying || instance->mChannel >= 0 || instance->mLoop) continue;
        const uint32_t played = now - instance->mStartMs;
        // With a limit of 100, a 250 ms sound that has played 200 ms gives 50.
        wait = std::min(wait, played >= instance->mLengthMs ? 0u : instance->mLengthMs - played);
    }
    return wait;
}

void TSoundManager::SetFinishedWake(void (*wake)()) { SetFinishedChannelWake(wake); }

void TSoundManager::Shutdown() {
    mixer::Close();
    // Callers may still hold these instances; with the final state and no channel, their Stop and
    // SetVolume no longer reach the mixer. The mode and the probe are kept.
    for (const auto& instance : mActive) {
        instance->mState = TSoundInstance::kDelivered;
        instance->mCallBack = nullptr;
        instance->mChannel = -1;
    }
    mActive.clear();
    mPending.clear();
    mChannels.clear();
    mSounds.clear();
    mSamples.clear();
    mGroups.clear();
    mMaster = 1.0f;
    mOpened = false;
    mSilent = false;
}

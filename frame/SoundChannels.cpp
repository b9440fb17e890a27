/*
 * Plays effects, music and ambience on fixed groups of channels and fades music and ambience in
 * and out. For each channel, level is its full volume, gain the present one and target the value
 * Update moves the gain to, so fades advance only while Update is called. A channel counts as
 * taken while its sound is set; ChannelFinished frees it when the instance's callback arrives.
 * Mute acts on the master volume and leaves the channel values alone.
 */
#include "frame/SoundChannels.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/TSoundManager.h"

namespace {
float NotBelowZero(float v) { return v > 0.0f ? v : 0.0f; }  // NaN too

void ApplyGain(int channel, float gain) { TSoundManager::Instance()->SetGroupVolume(channel, gain); }
}  // namespace

void TSoundTesterCallBack::NotifyFinished(TSoundInstance* finished, int value, const TSharedString& text) {
    // Deletes this object: nothing may follow.
    mOwner->ChannelFinished(this, finished);
}

TQESoundChannels::~TQESoundChannels() { ReleaseCallBacks(); }

TQESoundChannels* TQESoundChannels::GetInstance() { return &gSoundChannels; }

// Takes the first free effect channel; with none free the effect is dropped and -1 returned. If no
// sound is obtained, the channel's number is still returned, though nothing plays there. The gain
// starts at the full level, so effects have no fade-in.
int TQESoundChannels::PlaySfx(const TSharedString& file) {
    for (int ch = kFirstSfx; ch <= kLastSfx; ++ch) {
        if (sound[ch]) continue;
        TSound::Get(sound[ch], file, true, ch);
        if (sound[ch]) {
            gain[ch] = level[ch];
            StartChannel(ch, false);
        }
        return ch;
    }
    return -1;
}

int TQESoundChannels::PlayMusic(const TSharedString& file, bool loop) {
    return PlayInGroup(kFirstMusic, kLastMusic, file, loop);
}

int TQESoundChannels::PlayAmbience(const TSharedString& file, bool loop) {
    return PlayInGroup(kFirstAmbience, kLastAmbience, file, loop);
}

// Cross-fades to a track within one group. If the file already plays there and is not fading out,
// its channel is returned and nothing restarts, whatever `loop` says. Otherwise the first free
// channel takes the new track and the others fade out; with none free, nothing changes and the
// result is -1.
int TQESoundChannels::PlayInGroup(int first, int last, const TSharedString& file, bool loop) {
    for (int ch = first; ch <= last; ++ch)
        if (sound[ch] && target[ch] != 0.0f && sound[ch]->GetName() == file) return ch;

    int chosen = -1;
    for (int ch = first; ch <= last && chosen < 0; ++ch)
        if (!sound[ch]) chosen = ch;
    if (chosen < 0) return -1;

    TSound::Get(sound[chosen], file, true, chosen);
    // Checked before the fade-out below, so a file that gives no sound leaves the old tracks
    // playing.
    if (!sound[chosen]) return chosen;

    for (int ch = first; ch <= last; ++ch) {
        target[ch] = 0.0f;
        // A silent channel, or one whose fade-in has not begun, has nothing to fade out.
        if (instance[ch] && (level[ch] <= 0.0f || gain[ch] <= 0.0f)) Silence(ch);
    }
    // The new track climbs from 0. StartChannel sets its target to the level, replacing the 0 the
    // loop has just put there.
    gain[chosen] = 0.0f;
    StartChannel(chosen, loop);
    return chosen;
}

// The caller sets the gain first: the level for an effect, 0 for a fade-in.
void TQESoundChannels::StartChannel(int channel, bool loop) {
    if (!Valid(channel) || !sound[channel]) return;
    TSoundInstanceRef started;
    sound[channel]->Play(started, loop);  // a failed start still delivers its notification
    instance[channel] = started;
    if (started) {
        // The instance is handed a bare pointer, so mCallBacks owns the object until
        // ChannelFinished or ReleaseCallBacks deletes it.
        mCallBacks.emplace_back(new TSoundTesterCallBack(this, channel, started));
        started->SetCallBack(mCallBacks.back().get(), 0, TSharedString());
    }
    target[channel] = level[channel];
    ApplyGain(channel, gain[channel]);
}

// Lets go of the sound and its instance without calling Stop. Gain, target and level keep their
// values for the caller to deal with.
void TQESoundChannels::FreeChannel(int channel) {
    if (!Valid(channel)) return;
    sound[channel].reset();
    instance[channel].reset();
}

// Cuts a channel off without a fade. The number is not checked, and the sound is not released
// here.
void TQESoundChannels::Silence(int channel) {
    gain[channel] = 0.0f;
    if (instance[channel]) instance[channel]->Stop();
    ApplyGain(channel, 0.0f);
}

void TQESoundChannels::StopChannel(int channel) {
    if (!Valid(channel)) return;
    target[channel] = 0.0f;
    // Update skips a channel whose gain already equals its target, so one at gain 0 would never be
    // stopped there and is silenced here instead.
    if (instance[channel] && (level[channel] <= 0.0f || gain[channel] <= 0.0f)) Silence(channel);
}

void TQESoundChannels::StopMusic() {
    for (int ch = kFirstMusic; ch <= kLastMusic; ++ch) StopChannel(ch);
}

void TQESoundChannels::StopAmbience() {
    for (int ch = kFirstAmbience; ch <= kLastAmbience; ++ch) StopChannel(ch);
}

void TQESoundChannels::SetGroupLevel(int first, int last, float volume) {
    volume = NotBelowZero(volume);
    for (int ch = first; ch <= last; ++ch) {
        if (IsFadingOut(ch)) {
            // A track on its way out stays on its way out, at the new pace and never louder;
            // reviving it would leave two tracks playing and its channel never freed.
            level[ch] = volume;
            // With a gain of 0.6, a new volume of 0.4 drops it to 0.4 at once; a new volume of 0.8
            // leaves it at 0.6 and only quickens the fade.
            if (gain[ch] > volume) gain[ch] = volume;
            if (gain[ch] <= 0.0f)
                Silence(ch);
            else
                ApplyGain(ch, gain[ch]);
            continue;
        }
        // Free channels get the level too, ready for the next sound. A fade-in under way jumps
        // straight to its end.
        level[ch] = gain[ch] = target[ch] = volume;
        ApplyGain(ch, volume);
    }
}

void TQESoundChannels::SetSfxVolume(float volume) { SetGroupLevel(kFirstSfx, kLastSfx, volume); }
void TQESoundChannels::SetMusicVolume(float volume) { SetGroupLevel(kFirstMusic, kLastMusic, volume); }
void TQESoundChannels::SetAmbienceVolume(float volume) { SetGroupLevel(kFirstAmbience, kLastAmbience, volume); }

// Unlike SetAmbienceVolume this leaves the gain alone, so Update glides to the new level. Free
// channels and tracks whose target differs from their level, such as those fading out, are
// skipped.
void TQESoundChannels::SetAmbienceLevel(float newLevel) {
    newLevel = NotBelowZero(newLevel);
    for (int ch = kFirstAmbience; ch <= kLastAmbience; ++ch) {
        if (!sound[ch] || target[ch] != level[ch]) continue;
        // A level of 0 would give the fader a step of 0; fade at the old level's pace instead.
        fadeRate[ch] = level[ch];
        level[ch] = target[ch] = newLevel;
    }
}

void TQESoundChannels::SetMute(bool muted) {
    mute = muted ? 1 : 0;
    TSoundManager::Instance()->SetMasterVolume(muted ? 0.0f : 1.0f);
}

// The whole length of the sound, not the time left: a GetLength of 2.5 gives 2500.
int TQESoundChannels::GetChannelLength(int channel) const {
    if (!Valid(channel) || !sound[channel] || !instance[channel] || !instance[channel]->IsPlaying()) return 0;
    return static_cast<int>(sound[channel]->GetLength() * 1000.0f);
}

bool TQESoundChannels::IsChannelBusy(int channel) const { return Valid(channel) && sound[channel]; }

void TQESoundChannels::Update(uint32_t now) {
    // Unsigned subtraction keeps the difference right when the counter wraps around.
    float dt = static_cast<uint32_t>(now - lastFaderTime) / 1000.0f;
    lastFaderTime = now;
    // A long gap between calls counts as 0.1 at most, so a fade does not jump to its end after a
    // stall.
    if (dt > 0.1f) dt = 0.1f;

    for (int ch = 0; ch < kChannelCount; ++ch) {
        if (gain[ch] == target[ch]) continue;
        float rate = level[ch] > 0.0f ? level[ch] : fadeRate[ch];
        // The step grows with the level, so a full fade lasts equally long at any volume: about 1
        // second, or 3.3 with the factor 0.3. At level 0.5 and dt 0.1 the steps are 0.05 and
        // 0.015.
        float step = rate * dt * (ch >= kFirstAmbience ? 0.3f : 1.0f);
        // Moves by a step only while more than a step remains, so the gain cannot overshoot and
        // swing around the target.
        if (rate > 0.0f && std::fabs(gain[ch] - target[ch]) > step) {
            gain[ch] += gain[ch] < target[ch] ? step : -step;
        } else {
            // Reached; and a silent channel has nothing to fade.
            gain[ch] = target[ch];
            fadeRate[ch] = 0.0f;
            if (target[ch] <= 0.0f && instance[ch]) instance[ch]->Stop();
        }
        ApplyGain(ch, gain[ch]);
    }
}

// Gain and target become equal, so Update leaves these channels alone. The levels stay for later
// sounds, and the callback objects stay until their instances report or ReleaseCallBacks runs.
void TQESoundChannels::StopAll() {
    for (int ch = 0; ch < kChannelCount; ++ch) {
        FreeChannel(ch);
        gain[ch] = target[ch] = 0.0f;
    }
}

void TQESoundChannels::Shutdown() {
    for (int ch = 0; ch < kChannelCount; ++ch) FreeChannel(ch);
    // Comes after the channels have dropped their references, so only instances held elsewhere are
    // still alive to be detached.
    ReleaseCallBacks();
}

void TQESoundChannels::ChannelFinished(TSoundTesterCallBack* callBack, TSoundInstance* finished) {
    int ch = callBack->mChannel;
    // After StopAll or Shutdown the channel may hold another sound by now.
    if (Valid(ch) && instance[ch].get() == finished) FreeChannel(ch);
    auto it = std::find_if(mCallBacks.begin(), mCallBacks.end(),
                           [callBack](const std::unique_ptr<TSoundTesterCallBack>& c) { return c.get() == callBack; });
    if (it != mCallBacks.end()) mCallBacks.erase(it);
}

void TQESoundChannels::ReleaseCallBacks() {
    // An instance that outlives the player must not call back into freed memory.
    for (const auto& callBack : mCallBacks)
        if (TSoundInstanceRef alive = callBack->mInstance.lock()) alive->SetCallBack(nullptr, 0, TSharedString());
    mCallBacks.clear();
}

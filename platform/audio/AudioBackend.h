#pragma once
// Internal: the SDL_mixer side of the sound services. Only the audio module includes this.
#include <string>

#include <SDL_mixer.h>

// A decoded sound. `chunk` is null when the sound was loaded without a mixer (silent
// backend), or belongs to an earlier opening of the device (`device` differs).
struct TSoundSample {
    Mix_Chunk* chunk = nullptr;
    int device = 0;
    float length = 0;  // seconds
    TSoundSample() = default;
    TSoundSample(const TSoundSample&) = delete;
    TSoundSample& operator=(const TSoundSample&) = delete;
    ~TSoundSample();
};

namespace mixer {

// Opens SDL audio and the mixer; finished channels go to the finished queue.
bool Open(std::string& whyNot);
// Halts every channel (their reports are dropped) and closes the device. Safe when closed.
void Close();
bool IsOpen();
// Changes on every successful Open.
int DeviceSerial();

bool Decode(const std::string& bytes, TSoundSample& out, std::string& whyNot);

int ChannelCount();
// Grows the mixer to at least `count` channels; returns the new count.
int GrowChannels(int count);
bool IsChannelBusy(int channel);
bool Start(int channel, const TSoundSample& sample, bool loop);
// The finished report comes at once, on this thread, from inside the mixer.
void Halt(int channel);
// 0..1
void SetChannelVolume(int channel, float volume);
int GetChannelVolume128(int channel);

// Output devices SDL lists, at least 1 while the mixer is open; 0 when it is not.
int CountOutputDevices();

}  // namespace mixer

/*
 * Runs the SDL_mixer device behind the sound services. The functions share gOpen, which they check
 * before touching the device, and gSerial, which ties each decoded chunk to the opening it was
 * made for. Open comes before Decode, and Decode before Start; after a Close and a new Open, older
 * samples are refused and must be decoded again. Finished channels leave through the finished
 * queue.
 */
#include <cmath>

#include <SDL.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/FinishedQueue.h"

namespace {
bool gOpen = false;
int gSerial = 0;
const int kFirstChannels = 32;

// Runs on SDL's audio thread (or inside Mix_HaltChannel): no Mix_* calls here.
void OnChannelFinished(int channel) { PushFinishedChannel(channel); }
}  // namespace

TSoundSample::~TSoundSample() {
    // Safe after the device closed: the mixer only frees the buffer then.
    if (chunk) Mix_FreeChunk(chunk);
}

namespace mixer {

bool Open(std::string& whyNot) {
    if (gOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    Mix_ChannelFinished(OnChannelFinished);
    gOpen = true;
    ++gSerial;
    return true;
}

void Close() {
    // Halting after Mix_CloseAudio crashes the mixer, so only while our device is open.
    if (!gOpen) return;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // -1 means every channel. The callback is still set, so these halts fill the finished queue,
    // which is emptied below.
    if (Mix_QuerySpec(&freq, &format, &channels) != 0) Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Comes after the callback is removed and the device closed, so that no late report lands in
    // the emptied queue.
    ClearFinishedChannels();
    gOpen = false;
}

bool IsOpen() { return gOpen; }
int DeviceSerial() { return gSerial; }

bool Decode(const std::string& bytes, TSoundSample& out, std::string& whyNot) {
    if (!gOpen) {
        whyNot = "no mixer";
        return false;
    }
    // The stream only points into `bytes`, which is enough because the load decodes everything
    // before it returns. The 1 makes the mixer close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        whyNot = Mix_GetError();
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The load converts the sound to the device's format, so the length follows from that format
    // and not from the file's. At 44100 Hz, 2 channels and 16 bits this is 176400 bytes a second,
    // and a chunk of 352800 bytes lasts 2 s.
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    out.chunk = chunk;
    out.device = gSerial;
    out.length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return true;
}

int ChannelCount() { return gOpen ? Mix_AllocateChannels(-1) : 0; }

int GrowChannels(int count) {
    if (!gOpen) return 0;
    // A smaller count would shrink the mixer and stop the channels above it, so only growth is
    // passed on.
    if (count > Mix_AllocateChannels(-1)) Mix_AllocateChannels(count);
    return Mix_AllocateChannels(-1);
}

bool IsChannelBusy(int channel) { return gOpen && Mix_Playing(channel) != 0; }

bool Start(int channel, const TSoundSample& sample, bool loop) {
    if (!gOpen || !sample.chunk || sample.device != gSerial) return false;
    return Mix_PlayChannel(channel, sample.chunk, loop ? -1 : 0) == channel;
}

void Halt(int channel) {
    if (gOpen) Mix_HaltChannel(channel);
}

void SetChannelVolume(int channel, float volume) {
    if (!gOpen) return;
    // 0.5 becomes 64 of 128. The mixer takes a negative number as a question and changes nothing,
    // so callers must keep to 0..1.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

int GetChannelVolume128(int channel) { return gOpen ? Mix_Volume(channel, -1) : 0; }

int CountOutputDevices() {
    if (!gOpen) return 0;
    int n = SDL_GetNumAudioDevices(0);
    return n > 0 ? n : 1;  // -1 means SDL cannot list them; the open device still counts
}

}  // namespace mixer

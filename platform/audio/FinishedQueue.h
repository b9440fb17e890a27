#pragma once
// Mixer channels that have stopped playing, handed from the audio thread to the main thread.
#include <vector>

// Any thread; takes only a mutex, so it is safe inside the mixer's finished callback.
void PushFinishedChannel(int channel);
// Main thread: moves every queued channel into `out` (appended, oldest first).
void TakeFinishedChannels(std::vector<int>& out);
void ClearFinishedChannels();

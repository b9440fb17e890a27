#pragma once
// Mixer channels that have stopped playing, handed from the audio thread to the main thread.
#include <vector>

// Any thread; takes only a mutex, so it is safe inside the mixer's finished callback. Calls the
// wake function afterwards, when one is set.
void PushFinishedChannel(int channel);
// Called from any thread after a channel was queued; null for none.
void SetFinishedChannelWake(void (*wake)());
// Main thread: whether a channel waits to be taken.
bool HasFinishedChannels();
// Main thread: moves every queued channel into `out` (appended, oldest first).
void TakeFinishedChannels(std::vector<int>& out);
void ClearFinishedChannels();

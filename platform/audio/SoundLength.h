#pragma once
// The playing time of a sound file read from its headers, without decoding it: the silent
// backend uses it to finish a sound when a real one would have ended.
#include <string>

// Ogg Vorbis, Ogg Opus and PCM WAV. False for anything else or a damaged header.
bool ProbeSoundLength(const std::string& bytes, float& seconds);

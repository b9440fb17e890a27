#pragma once
// What every fuzz target shares: a headless start (SDL's dummy drivers, silent sound, a quiet
// log) and a data folder of its own, a fresh copy of the game's data, into which each input is
// written as the file the reader under test opens. Pictures stay cached from input to input,
// as in the game, where they are read once.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Once per process, before the first input. Safe to call again.
void Start();
// The copied data folder (real path).
const std::string& DataFolder();
// Writes the input bytes as `relative` (a data path such as "levels/fuzz/level.cfg").
void WriteDataFile(const std::string& relative, const uint8_t* data, size_t size);
// The user folder of the run (real path), beside the copied data and removed with it.
std::string UserFolder();
// Writes bytes as the user file `name` (such as "settings.cfg").
void WriteUserFile(const std::string& name, const std::string& bytes);
// The whole user file; empty when there is none.
std::string ReadUserFile(const std::string& name);

// Reads the input front to back: small numbers for a target's knobs, then the rest as text.
class TInputReader {
public:
    TInputReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // The next byte (0 once the input is used up).
    uint8_t Byte();
    // Whatever is left.
    std::string Rest();

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

}  // namespace fuzzsupport

#pragma once
// The engine's own command-line switches; everything else on the line is left to the game.
#include <string>
#include <vector>

struct TEngineSwitches {
    std::string dataFolder;  // --data DIR (or --data=DIR); empty = not given
    std::string userFolder;  // --user DIR (or --user=DIR); empty = not given
    bool windowed = false;   // --windowed: every display switch stays in a window
    bool help = false;       // --help: print the switches and start nothing
};

// The text --help prints: one line per switch.
const char* EngineSwitchesHelp();

// Splits the line at blanks; double quotes group a word with blanks in it.
std::vector<std::string> SplitCommandLine(const std::string& line);
TEngineSwitches ParseEngineSwitches(const std::string& line);
// Quotes what needs it, so SplitCommandLine gives the words back.
std::string JoinCommandLine(const std::vector<std::string>& words);

// The program's entry point: the command line as one text, handed to the game's WinMain.
#include <string>
#include <vector>

#include "platform/system/CommandLine.h"
#include "platform/system/WinMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.push_back(argv[i]);
    std::string line = JoinCommandLine(words);
    return WinMain(nullptr, nullptr, line.data(), 1);
}

#pragma once
// One log for the engine and the game: stderr, plus a sink tests can install.
#include <functional>
#include <string>

void DebugPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const std::string& line);
// Replaces the sink (an empty function restores stderr only). Returns the previous one.
std::function<void(const std::string&)> SetLogSink(std::function<void(const std::string&)> sink);

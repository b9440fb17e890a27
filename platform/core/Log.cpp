/*
 * Sends each message to stderr and then to the sink, if one is set; DebugPrintf formats its text
 * and goes through LogLine.
 */
#include "platform/core/Log.h"

#include "platform/core/TSharedString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void LogLine(const std::string& line) {
    // Trailing line ends are cut because one is added below: "a\r\n" prints as a single line.
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::fprintf(stderr, "%s\n", text.c_str());
    if (Sink()) Sink()(text);
}

void DebugPrintf(const char* fmt, ...) {
    // A null format logs nothing, not even an empty line.
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    const TSharedString text = TSharedString::FormatV(fmt, args);
    va_end(args);
    LogLine(text.Str());
}

std::function<void(const std::string&)> SetLogSink(std::function<void(const std::string&)> sink) {
    auto old = Sink();
    Sink() = std::move(sink);
    return old;
}

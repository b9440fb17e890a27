/*
 * Gives tests a scratch folder, a record of log lines and access to the source data folder.
 * TempDir and LogCapture tie their effect to an object's lifetime: the destructor removes the
 * folder or clears the log sink.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp fills in the X letters inside the buffer itself, so the pattern must be writable.
    char* made = mkdtemp(pattern.data());
    mPath = made ? made : pattern;
}

TempDir::~TempDir() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(mPath, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
    fs::path full = fs::path(mPath) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full.string();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must stay in place until its destructor
    // clears the sink.
    SetLogSink([this](const std::string& line) { mLines.push_back(line); });
}

LogCapture::~LogCapture() { SetLogSink({}); }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : mLines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

std::string SourceDataDir() { return std::string(GAME_SOURCE_DIR) + "/data"; }

std::string ReadSourceData(const std::string& relative) {
    std::ifstream in(SourceDataDir() + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport

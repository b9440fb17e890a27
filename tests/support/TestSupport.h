#pragma once
// Small fixtures shared by the tests: temporary folders and log capture.
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under /tmp, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return mPath; }
    // Writes `content` to Path()/relative, creating folders on the way. Returns the full path.
    std::string Write(const std::string& relative, const std::string& content) const;

private:
    std::string mPath;
};

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& Lines() const { return mLines; }
    // Number of lines containing `text`.
    int Count(const std::string& text) const;
    void Clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
};

// The repository's own data folder.
std::string SourceDataDir();
// The whole of a file of that folder, by its data path; empty when it cannot be read.
std::string ReadSourceData(const std::string& relative);

}  // namespace testsupport

#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/TSoundManager.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TTexture.h"

namespace fs = std::filesystem;

extern "C" {
// Leaks inside the system's video, font and sound stacks are not ours to fix.
const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libdbus\n"
           "leak:libasound\n"
           "leak:libpulse\n";
}
}

namespace fuzzsupport {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    if (Folder().empty()) return;
    fs::remove_all(Folder(), ec);
    fs::remove_all(Folder() + "-user", ec);
}

}  // namespace

void Start() {
    if (!Folder().empty()) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);

    std::string pattern = (fs::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();  // nothing could be tested
    Folder() = pattern;
    std::atexit(RemoveFolder);
    std::error_code ec;
    fs::copy(fs::path(GAME_SOURCE_DIR) / "data", Folder(), fs::copy_options::recursive, ec);
    SetDataFolder(Folder());
    // The user files the targets read and write stay in the run's folder too.
    fs::create_directories(UserFolder(), ec);
    SetUserFolder(UserFolder());

    // The platform first, so that it outlives what the targets make and end at exit; the
    // hidden window and its renderer come up here too, not inside the first input.
    TPlatform::Instance();
    TTexture::CreateRenderTexture(8, 8, true);
}

const std::string& DataFolder() { return Folder(); }

void WriteDataFile(const std::string& relative, const uint8_t* data, size_t size) {
    const fs::path full = fs::path(Folder()) / relative;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string UserFolder() { return Folder() + "-user"; }

void WriteUserFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(fs::path(UserFolder()) / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadUserFile(const std::string& name) {
    std::ifstream in(fs::path(UserFolder()) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint8_t TInputReader::Byte() { return mPos < mSize ? mData[mPos++] : 0; }

std::string TInputReader::Rest() {
    std::string rest(reinterpret_cast<const char*>(mData) + mPos, mSize - mPos);
    mPos = mSize;
    return rest;
}

}  // namespace fuzzsupport

/*
 * Reads files whole into memory and writes them through a temporary file that takes the target's
 * place only when the handle is closed. OpenFileHandle checks mode and path, resolves the path and
 * gives the caller a handle to own, which CloseFileHandle ends; ReplaceUserFile runs the whole
 * write sequence in one call. A failed write is remembered until Close, whose result tells whether
 * the new file is in place.
 */
#include "platform/files/FileHandle.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"

namespace fs = std::filesystem;

namespace {

bool gRenameFails = false;

// Makes a finished rename survive a power cut as well as a crash.
void SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    // A rename is a change to the folder, so the folder itself is synced. A bare file name has an
    // empty parent path, for which "." is opened.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

TFileHandle::~TFileHandle() { Close(); }

int TFileHandle::Read(void* buffer, int count) {
    if (!mReading || !buffer || count <= 0 || mPos >= mData.size()) return 0;
    // The check above keeps mPos below the size, so the subtraction cannot wrap. With 3 bytes
    // left, a request for 10 gives 3.
    size_t n = std::min(static_cast<size_t>(count), mData.size() - mPos);
    std::memcpy(buffer, mData.data() + mPos, n);
    mPos += n;
    return static_cast<int>(n);
}

int TFileHandle::Write(const void* buffer, int count) {
    if (!mOut || !buffer || count <= 0) return 0;
    size_t n = std::fwrite(buffer, 1, static_cast<size_t>(count), mOut);
    // Stays set even if later writes succeed, so that Close drops the whole file.
    if (n != static_cast<size_t>(count)) mWriteFailed = true;
    return static_cast<int>(n);
}

bool TFileHandle::AtEnd() const { return !mReading || mPos >= mData.size(); }

bool TFileHandle::OpenRead(const std::string& realPath, const TSharedString& name) {
    Close();
    std::error_code ec;
    // Needed because fopen can succeed on a folder when only reading.
    if (!fs::is_regular_file(realPath, ec)) return false;
    std::FILE* file = std::fopen(realPath.c_str(), "rb");
    if (!file) return false;
    std::string bytes;
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, n);
    // fread gives 0 both at the end and on an error; the stream can tell which, and must be asked
    // before fclose.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    mName = name;
    mData = std::move(bytes);
    mPos = 0;
    mReading = true;
    return true;
}

bool TFileHandle::OpenWrite(const std::string& realPath, const TSharedString& name) {
    Close();
    std::error_code ec;
    fs::path parent = fs::path(realPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The same folder means the same file system, which rename needs to swap the file in one step.
    // mkstemp replaces the X's in place with a unique ending.
    std::string temp = realPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    mOut = ::fdopen(fd, "wb");
    if (!mOut) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    mName = name;
    mTarget = realPath;
    mTemp = temp;
    mWriteFailed = false;
    return true;
}

bool TFileHandle::Close() {
    if (mReading) {
        mReading = false;
        mData.clear();
        mData.shrink_to_fit();
        mPos = 0;
        return true;
    }
    if (!mOut) return true;
    // The order matters: fflush hands buffered bytes to the system, fsync puts them on disk, and
    // only then may the rename make them the target.
    bool ok = !mWriteFailed && std::fflush(mOut) == 0 && ::fsync(fileno(mOut)) == 0;
    // fclose stands first so that the stream is closed even when ok is already false.
    ok = (std::fclose(mOut) == 0) && ok;
    mOut = nullptr;
    if (ok && !gRenameFails && std::rename(mTemp.c_str(), mTarget.c_str()) == 0) {
        SyncFolderOf(mTarget);
    } else {
        ok = false;
        ::unlink(mTemp.c_str());
        DebugPrintf("files: could not write \"%s\"; the old file is kept", mName.CStr());
    }
    mTemp.clear();
    mTarget.clear();
    return ok;
}

TFileHandle* OpenFileHandle(const TSharedString& path, int mode) {
    if (mode != 0 && mode != 1 && mode != 2) {
        DebugPrintf("files: bad open mode %d for \"%s\"", mode, path.CStr());
        return nullptr;
    }
    bool write = mode == 2;
    if (write && !IsUserPath(path)) {
        DebugPrintf("files: refused to write \"%s\" outside the user folder", path.CStr());
        return nullptr;
    }
    std::string real;
    if (!ResolvePath(path, write, real)) {
        if (!write) DebugPrintf("files: cannot find \"%s\"", path.CStr());
        return nullptr;  // a refused path has logged already
    }
    TFileHandle* handle = new TFileHandle;
    if (!(write ? handle->OpenWrite(real, path) : handle->OpenRead(real, path))) {
        DebugPrintf("files: cannot open \"%s\" for %s", path.CStr(), write ? "writing" : "reading");
        delete handle;
        return nullptr;
    }
    return handle;
}

TFileHandle* OpenFileHandle(const char* path, int mode) {
    if (!path) {
        LogLine("files: open with no path");
        return nullptr;
    }
    return OpenFileHandle(TSharedString(path), mode);
}

void CloseFileHandle(TFileHandle* handle) {
    if (!handle) return;
    handle->Close();
    delete handle;
}

bool DeleteUserFile(const char* name) {
    if (!name) return false;
    TSharedString path(name);
    if (!IsUserPath(path)) path = TSharedString("user:") + path;
    std::string real;
    std::error_code ec;
    // symlink_status does not follow a link, so a link to a folder is not taken for a folder here;
    // a real folder gives false without a log line.
    if (!ResolvePath(path, false, real) || fs::is_directory(fs::symlink_status(real, ec))) return false;
    if (::unlink(real.c_str()) != 0) {
        DebugPrintf("files: cannot delete \"%s\"", path.CStr());
        return false;
    }
    return true;
}

bool ReplaceUserFile(const TSharedString& path, const std::string& bytes) {
    if (!IsUserPath(path)) {
        DebugPrintf("files: refused to write \"%s\" outside the user folder", path.CStr());
        return false;
    }
    TFileHandle* out = OpenFileHandle(path, 2);
    if (!out) return false;  // logged by the open
    if (!bytes.empty()) out->Write(bytes.data(), static_cast<int>(bytes.size()));
    // Closed by hand because the destructor would lose the result; its own Close then finds
    // nothing open.
    const bool ok = out->Close();  // a short write or a failed rename is logged here
    delete out;
    return ok;
}

void SetRenameFailsForTests(bool fail) { gRenameFails = fail; }

bool ReadFileLine(TFileHandle* handle, char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    buffer[0] = '\0';
    if (!handle || size < 2 || handle->AtEnd()) return false;
    int stored = 0;
    char c;
    // With size 4, the line "abcdef" comes out as "abc", "def" and then the bare "\n" over three
    // calls.
    while (stored < size - 1 && handle->Read(&c, 1) == 1) {
        buffer[stored++] = c;
        if (c == '\n') break;
    }
    buffer[stored] = '\0';
    return stored > 0;
}

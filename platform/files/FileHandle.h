#pragma once
// Open files under virtual paths (see VirtualFs.h). Read handles hold the whole file in memory
// (the game's files are small and read a byte at a time). Write handles go to a temporary file
// beside the target; closing flushes it and renames it over the target, so a user file is
// either the old one or the new one, never half of it.
#include <cstdio>
#include <string>

#include "platform/core/TSharedString.h"

class TFileHandle {
public:
    // A handle with no file: reads nothing, writes nothing, AtEnd is true.
    TFileHandle() = default;
    // A write handle still open is finished as by Close.
    ~TFileHandle();
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    // Bytes read (0 at the end, on a write handle, or with no file).
    int Read(void* buffer, int count);
    // Bytes written (0 on a read handle or with no file).
    int Write(const void* buffer, int count);
    // True once every byte has been read, and always for write handles and with no file.
    bool AtEnd() const;
    bool IsOpen() const { return mReading || mOut != nullptr; }

    bool OpenRead(const std::string& realPath, const TSharedString& name);
    bool OpenWrite(const std::string& realPath, const TSharedString& name);
    // Finishes the file. For a write handle: flush, sync, rename over the target; on any write
    // fault the temporary file is removed and the old target kept. False on such a fault.
    bool Close();

private:
    TSharedString mName;
    bool mReading = false;
    std::string mData;
    size_t mPos = 0;
    std::FILE* mOut = nullptr;
    std::string mTarget;
    std::string mTemp;
    bool mWriteFailed = false;
};

// `path` is virtual; mode 0 or 1 reads, 2 writes (only under "user:"). Null on failure, with
// one log line.
TFileHandle* OpenFileHandle(const char* path, int mode);
TFileHandle* OpenFileHandle(const TSharedString& path, int mode);
// Null-safe; finishes and deletes the handle.
void CloseFileHandle(TFileHandle* handle);
// Removes a file from the user folder ("user:" optional). True when a file was removed.
bool DeleteUserFile(const char* name);

// Writes `bytes` as the whole of the user file `path` by a replacing write: until the new file
// is complete the old one stays as it was. False, with one log line, when it could not be
// written (no user folder, a full disk, a failed rename); the old file is then kept.
bool ReplaceUserFile(const TSharedString& path, const std::string& bytes);

// Tests: while set, every replacing write fails at its rename, as an interrupted save would.
void SetRenameFailsForTests(bool fail);

// fgets on a handle: reads up to and including "\n", storing at most size - 1 bytes and a zero.
// False, with an empty buffer, when nothing could be read (end of file, no handle, size < 2).
bool ReadFileLine(TFileHandle* handle, char* buffer, int size);

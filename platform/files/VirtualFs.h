#pragma once
// Virtual paths: "a/b/c.png" lives in the data folder, "user:x.dat" in the user's folder.
// Paths use "/" only. A name missing as written is looked up case-insensitively, one
// component at a time, so data written on a case-blind system still loads here.
#include <string>

#include "platform/core/TSharedString.h"

void SetDataFolder(const std::string& folder);
// An empty folder goes back to the default (SDL's pref path for "publisher" and "gamename").
void SetUserFolder(const std::string& folder);
// "data" (relative to the working folder) until set.
std::string GetDataFolder();
// Computed on first use from the "publisher" and "gamename" settings.
std::string GetUserFolder();

// True for a path with the "user:" prefix.
bool IsUserPath(const TSharedString& virtualPath);

// Maps a virtual path to a real one. For reading, the file or folder must exist. For writing,
// existing folders are matched case-insensitively and the last component is kept as written.
// Absolute paths, backslashes, empty, "." and ".." components are refused with a log line, and
// so is a path that symbolic links lead outside its root.
bool ResolvePath(const TSharedString& virtualPath, bool forWrite, std::string& real);

// The whole file into `bytes`. A missing or unreadable file gives false (and a log line when
// `logFailure`; probing callers that try several names pass false).
bool ReadWholeFile(const TSharedString& virtualPath, std::string& bytes, bool logFailure = true);

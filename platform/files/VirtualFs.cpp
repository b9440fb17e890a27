/*
 * Turns virtual paths into real disk paths and reads whole files through them. A path is split
 * into checked components and walked one component at a time from the data or user root, with a
 * case-insensitive lookup as the fallback; the result is then tested against the root with links
 * followed. The two root folders sit in one mutex-guarded state shared by the setters and getters.
 * The resolver works on its own copy of the root, so the lock is not held while the disk is
 * searched. A path that fails leaves the caller's output string untouched.
 */
#include "platform/files/VirtualFs.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/core/Config.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

const char kUserPrefix[] = "user:";
// sizeof counts the terminating zero, so one is taken off: "user:" gives 5.
const size_t kUserPrefixLength = sizeof(kUserPrefix) - 1;

struct Folders {
    std::mutex lock;
    std::string data = "data";
    std::string user;  // empty: not computed yet
};

// The local static is built on first call, under the language's own locking, so static
// initializers elsewhere may call in too.
Folders& State() {
    static Folders folders;
    return folders;
}

// A lone "/" is kept, since stripping it would turn the disk root into an empty path; "a//"
// becomes "a".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Runs with the state's lock held by GetUserFolder. The mutex is not recursive, so calling a
// folder getter or setter from here would deadlock.
std::string DefaultUserFolder() {
    std::string publisher = GetConfig("publisher").Str();
    std::string game = GetConfig("gamename").Str();
    if (game.empty()) game = "game";
    char* pref = SDL_GetPrefPath(publisher.empty() ? nullptr : publisher.c_str(), game.c_str());
    if (!pref) {
        DebugPrintf("files: no user folder from SDL (%s); using \"user\"", SDL_GetError());
        return "user";
    }
    std::string path = WithoutTrailingSlash(pref);
    // SDL hands the string over to the caller; the path was copied out of it just above.
    SDL_free(pref);
    return path;
}

// Splits a path relative to its root into components, or refuses it.
bool SplitSafe(const std::string& relative, std::vector<std::string>& parts) {
    // A bare "user:" arrives here as an empty string and is refused.
    if (relative.empty() || relative.front() == '/') return false;
    // A zero byte would end the name early once it reaches a C call such as fopen, which would
    // then open another file than the one checked.
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t slash = relative.find('/', start);
        std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Doubled and trailing slashes show up as an empty part: "a/" yields "a" and then "". By
        // then `parts` may already hold the leading components, so it is only meaningful on true.
        if (part.empty() || part == "." || part == "..") return false;
        parts.push_back(part);
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Only A to Z change, whatever the locale. Bytes of accented UTF-8 letters compare exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ec));
}

// The entry of `folder` whose name matches `name` ignoring case; the smallest such name when
// several do, so the choice does not depend on the order the folder lists them in.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that is missing or cannot be listed simply has no match.
    if (ec) return false;
    bool any = false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        // Names compare by byte: for "logo.png", "LOGO.png" wins over "Logo.png" because 'O' sorts
        // before 'o'.
        if (SameNoCase(entry, name) && (!any || entry < found)) {
            found = entry;
            any = true;
        }
    }
    return any;
}

// Whether `path`, every link in it followed, still lies inside `root` (links followed too).
// A link that points nowhere is taken as it stands: writing replaces the link itself.
bool InsideRoot(const std::string& root, const std::string& path) {
    std::error_code ec;
    // weakly_canonical resolves the part that exists and keeps the rest as text, so a file still
    // to be written can be checked as well.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path realPath = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto p = realPath.begin();
    // Whole components are compared, not characters: a plain prefix test would accept "/data2/x"
    // as lying inside "/data".
    for (auto r = realRoot.begin(); r != realRoot.end(); ++r, ++p) {
        if (r->empty()) continue;  // the empty last element of a root written with a slash
        if (p == realPath.end() || *p != *r) return false;
    }
    return true;
}

}  // namespace

void SetDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().data = folder.empty() ? std::string("data") : WithoutTrailingSlash(folder);
}

void SetUserFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().user = WithoutTrailingSlash(folder);
}

std::string GetDataFolder() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().data;
}

std::string GetUserFolder() {
    std::lock_guard<std::mutex> guard(State().lock);
    if (State().user.empty()) State().user = DefaultUserFolder();
    return State().user;
}

bool IsUserPath(const TSharedString& virtualPath) {
    // The prefix is matched with exact case, so "User:x" is a data path. A path shorter than the
    // prefix compares unequal.
    return virtualPath.Str().compare(0, kUserPrefixLength, kUserPrefix) == 0;
}

bool ResolvePath(const TSharedString& virtualPath, bool forWrite, std::string& real) {
    const std::string& path = virtualPath.Str();
    bool user = IsUserPath(virtualPath);
    std::vector<std::string> parts;
    if (!SplitSafe(user ? path.substr(kUserPrefixLength) : path, parts)) {
        DebugPrintf("files: refused unsafe path \"%s\"", virtualPath.CStr());
        return false;
    }
    const std::string root = user ? GetUserFolder() : GetDataFolder();
    std::string current = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string asWritten = current + "/" + parts[i];
        std::string found;
        // With a folder "saves" holding "slot.dat" on a case-sensitive disk, "Saves/Slot.dat"
        // resolves to "saves/slot.dat" for reading but to "saves/Slot.dat" for writing.
        if (Exists(asWritten) || (forWrite && last)) {
            current = asWritten;
        } else if (FindNoCase(current, parts[i], found)) {
            current += "/" + found;
        } else if (forWrite) {
            // Nothing can be listed below a folder that does not exist, so the components after it
            // end up here too and are kept as written.
            current = asWritten;  // a folder still to be made
        } else {
            return false;
        }
    }
    // A symbolic link inside the root must not open the rest of the disk.
    if (!InsideRoot(root, current)) {
        DebugPrintf("files: refused \"%s\": it leads outside its folder", virtualPath.CStr());
        return false;
    }
    real = current;
    return true;
}

bool ReadWholeFile(const TSharedString& virtualPath, std::string& bytes, bool logFailure) {
    bytes.clear();
    std::string real;
    std::error_code ec;
    // ResolvePath also accepts folders, hence the second test. Its own refusals are logged even
    // when `logFailure` is false.
    if (!ResolvePath(virtualPath, false, real) || !fs::is_regular_file(real, ec)) {
        if (logFailure) DebugPrintf("files: cannot find \"%s\"", virtualPath.CStr());
        return false;
    }
    std::FILE* file = std::fopen(real.c_str(), "rb");
    if (!file) {
        if (logFailure) DebugPrintf("files: cannot open \"%s\"", virtualPath.CStr());
        return false;
    }
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        // Drops the part already read, so a false result comes with empty bytes.
        bytes.clear();
        if (logFailure) DebugPrintf("files: read error in \"%s\"", virtualPath.CStr());
        return false;
    }
    return true;
}

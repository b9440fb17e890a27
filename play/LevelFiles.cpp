/*
 * Checks level names and builds the paths of level files from them.
 */
#include "play/LevelFiles.h"

#include <cstring>

#include "platform/core/Log.h"

namespace {
const int kMaxLevelNameLength = 31;
}  // namespace

bool IsSafeLevelName(const TSharedString& name) {
    if (name.IsEmpty() || name.Length() > kMaxLevelNameLength) return false;
    // Dots are refused only as a pair: "a.b" passes, "a..b" does not.
    if (name.FindChar('/') >= 0 || name.FindChar('\\') >= 0 || name.Find("..") >= 0) return false;
    return std::strlen(name.CStr()) == static_cast<size_t>(name.Length());  // no NUL inside
}

bool LevelFilePath(const TSharedString& levelName, const char* fileName, TSharedString& path) {
    // Built before the check so that the log line can name it; `path` is filled even when the
    // result is false.
    path = TSharedString::Format("levels/%s/%s", levelName.CStr(), fileName ? fileName : "");
    if (IsSafeLevelName(levelName)) return true;
    DebugPrintf("%s: level name refused, the file is not read", path.CStr());
    return false;
}

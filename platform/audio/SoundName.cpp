/*
 * Splits a sound name such as "door?group=5" into file and group, and lists the file names to try
 * for it. An option that does not fit is logged and leaves the default group, while the file part
 * stands in every case.
 */
#include "platform/audio/SoundName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/core/Log.h"

namespace {
bool ParseWholeInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    // ERANGE reports a number too big for long; the int limits matter where long is wider than
    // int.
    if (end == begin || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    // strtol skips leading blanks; a group written " 5" is not a group.
    if (text[0] == ' ' || text[0] == '\t') return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

TSoundName ParseSoundName(const TSharedString& name, int defaultGroup) {
    TSoundName result;
    result.group = defaultGroup;
    const std::string& text = name.Str();
    size_t q = text.find('?');
    result.file = text.substr(0, q);
    if (q == std::string::npos) return result;

    static const std::string kGroup = "group=";
    std::string query = text.substr(q + 1);
    if (query.compare(0, kGroup.size(), kGroup) != 0) {
        DebugPrintf("sound: unknown option \"%s\" in \"%s\" ignored", query.c_str(), name.CStr());
        return result;
    }
    int group = 0;
    // The number must fill the rest of the text, so "group=2&x" counts as a bad group.
    if (ParseWholeInt(query.substr(kGroup.size()), group))
        result.group = group;
    else
        DebugPrintf("sound: bad group in \"%s\", using group %d", name.CStr(), defaultGroup);
    return result;
}

std::vector<std::string> SoundFileCandidates(const std::string& file) {
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    // Only a dot after the last slash starts an extension: "v1.2/theme" has none and gives
    // "v1.2/theme.ogg", then "v1.2/theme".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (hasExtension) return {file};
    return {file + ".ogg", file};
}

/*
 * Keeps the settings in one map built on first use, so that code running during static
 * initialisation can use it too.
 */
#include "platform/core/Config.h"

#include <map>

namespace {
std::map<std::string, std::string>& Store() {
    static std::map<std::string, std::string> store;
    return store;
}
}  // namespace

void SetConfig(const TSharedString& key, const TSharedString& value) { Store()[key.Str()] = value.Str(); }

// A key set to empty text is present and does not give the default.
TSharedString GetConfig(const TSharedString& key, const TSharedString& defaultValue) {
    auto it = Store().find(key.Str());
    return it == Store().end() ? defaultValue : TSharedString(it->second);
}

bool HasConfig(const TSharedString& key) { return Store().count(key.Str()) != 0; }

void ClearConfig() { Store().clear(); }

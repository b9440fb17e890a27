/*
 * Holds the rules for naming players and builds the script call that lists them. Creating and
 * renaming check the name first and change the profile manager only when it passes, so a refused
 * name leaves the profiles as they were.
 */
#include "screens/PlayerNames.h"

#include <string>

#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "platform/core/Log.h"
#include "platform/script/LuaLiteral.h"

namespace {

// Only spaces and tabs count as blank. An empty name never enters the loop and gives false.
bool HasVisibleCharacter(const TSharedString& name) {
    for (char c : name.Str())
        if (c != ' ' && c != '\t') return true;
    return false;
}

}  // namespace

// Answers without logging or changing anything, and also requires room for another profile.
bool IsNewPlayerNameAllowed(const TSharedString& name) {
    return HasVisibleCharacter(name) && !gProfileManager.IsNameInUse(name) &&
           gProfileManager.GetProfileCount() < TQEProfileManager::kMaxProfiles;
}

bool CreatePlayer(const TSharedString& name) {
    if (!HasVisibleCharacter(name)) {
        LogLine("players: a new player needs a name; none made");
        return false;
    }
    if (gProfileManager.IsNameInUse(name)) {
        DebugPrintf("players: there is a player \"%s\" already; none made", name.CStr());
        return false;
    }
    // Must succeed before the player is made current below, since that selection goes by name.
    if (!gProfileManager.AddProfile(name)) return false;
    if (TQESettings* settings = TQESettings::GetInstance())
        settings->SetCurrProfile(name);
    else
        gProfileManager.SelectProfile(name);
    return true;
}

bool RenamePlayer(const TSharedString& oldName, const TSharedString& newName) {
    if (!HasVisibleCharacter(newName)) {
        LogLine("players: a player cannot lose their name; not renamed");
        return false;
    }
    const int other = gProfileManager.FindProfile(newName);
    // A match with the player being renamed is allowed, so keeping the same name is not refused as
    // a duplicate.
    if (other >= 0 && other != gProfileManager.FindProfile(oldName)) {
        DebugPrintf("players: there is a player \"%s\" already; not renamed", newName.CStr());
        return false;
    }
    if (gProfileManager.FindProfile(oldName) < 0) return false;
    gProfileManager.RenameProfile(oldName, newName);
    return true;
}

// The count passed is the full number of names even if fewer are listed: eight names with `shown`
// 6 pass 8 and a table of six. Lua accepts the comma after the last entry, and no names give "{}".
TSharedString PlayerChoicesCall(int current, const std::vector<TSharedString>& names, size_t shown) {
    std::string text = "UpdatePlayerChoices(" + std::to_string(current) + "," + std::to_string(names.size()) + ",{";
    for (size_t i = 0; i < names.size() && i < shown; ++i) text += LuaQuote(names[i]).Str() + ",";
    text += "})";
    return TSharedString(text);
}

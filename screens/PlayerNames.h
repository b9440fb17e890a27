#pragma once
// The rules the menu screens keep for player names: a new or changed name needs at least one
// character that is not a blank, and no two profiles share a name (the profile list itself
// would take both, and the second could then never be chosen). A name is stored as it was
// typed, quotes and markup characters included.
#include <vector>

#include "platform/core/TSharedString.h"

// Whether `name` may name a new profile now (also false when the list is full).
bool IsNewPlayerNameAllowed(const TSharedString& name);
// Adds the profile and makes it current (saving the profiles and the settings). False, with a
// log line, when the name is refused; nothing changes then.
bool CreatePlayer(const TSharedString& name);
// Renames the profile `oldName`; refused, with a log line, for a name of blanks only and for a
// name another profile has.
bool RenamePlayer(const TSharedString& oldName, const TSharedString& newName);

// The script text that hands the player list to the player-choice screen's script:
// "UpdatePlayerChoices(current,count,{'A','B',})", with the first `shown` names, each quoted
// so that it arrives unchanged as one string, and the full count.
TSharedString PlayerChoicesCall(int current, const std::vector<TSharedString>& names, size_t shown);

#pragma once
// The players' profiles and the current one, stored in "user:profiles.dat". One object, the
// static gProfileManager; the settings remember which profile was current.
#include <vector>

#include "frame/PlayerProfile.h"
#include "platform/core/TSharedString.h"

class TQEProfileManager {
public:
    enum { kMaxProfiles = 255 };  // as many as the file can hold

    // No profiles; the default record, reset, is current.
    TQEProfileManager();
    TQEProfileManager(const TQEProfileManager&) = delete;
    TQEProfileManager& operator=(const TQEProfileManager&) = delete;

    // The lists become the file's complete, named records; none is current afterwards. A
    // missing file gives no profiles; a file of another version gives none too, with a log
    // line, and stays on disk until a profile is saved over it.
    void LoadProfiles();
    // Replaces the file with every profile (the old file stays whole if that fails). True when
    // the file holds the profiles now.
    bool SaveProfiles();

    // Makes the first profile of that name current. An empty or unknown name makes the default
    // record (reset) current instead and gives false.
    bool SelectProfile(const TSharedString& name);
    // Appends a fresh profile (not made current, not saved). False, with a log line, for an
    // empty name or when 255 profiles exist.
    bool AddProfile(const TSharedString& name);
    // Removes the first profile of that name, when there is one, and saves in every case.
    void DeleteProfile(const TSharedString& name);
    // Renames the first profile named `oldName` and saves; when it is the current one the
    // settings follow the new name. An empty new name changes nothing.
    void RenameProfile(const TSharedString& oldName, const TSharedString& newName);
    bool IsNameInUse(const TSharedString& name) const;
    // Index of the first profile of that name, -1 when none.
    int FindProfile(const TSharedString& name) const;
    // Index of the first profile whose name is the current record's, -1 when none.
    int GetCurrentProfileIndex() const;

    int GetProfileCount() const { return static_cast<int>(names.size()); }
    // "" outside 0..count-1.
    TSharedString GetProfileName(int index) const;
    bool IsProfileSelected() const { return profileSelected; }

    // The current profile's record, or the default record when none is current. Never null;
    // the same record while others are added or deleted.
    SPlayerProfile& Current() { return currentIndex >= 0 ? records[static_cast<size_t>(currentIndex)] : defaultRecord; }
    const SPlayerProfile& Current() const {
        return currentIndex >= 0 ? records[static_cast<size_t>(currentIndex)] : defaultRecord;
    }

private:
    void UseDefaultRecord();

    // Fields, in order: the current record is records[currentIndex], or the default record at -1.
    int currentIndex = -1;
    SPlayerProfile defaultRecord;
    bool profileSelected = false;
    std::vector<TSharedString> names;
    std::vector<SPlayerProfile> records;
    // The file on disk is of another version; it is kept until there is a profile to save.
    bool keepOtherVersion = false;
};

// Defined in frame/Globals.cpp, before the level context and the sound channels.
extern TQEProfileManager gProfileManager;

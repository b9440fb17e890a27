/*
 * Keeps the players' profiles in two parallel lists, names and records, and stores them in the
 * profiles file as a whole. Both lists change together, so one index serves both; currentIndex is
 * a place in them or -1 for the default record. Names pass through ProfileRecordName before they
 * are stored or looked up. Adding and selecting touch memory only, while deleting and renaming
 * save at once. After LoadProfiles a profile becomes current only through SelectProfile.
 */
#include "frame/ProfileManager.h"

#include <string>

#include "frame/ProfilesFile.h"
#include "frame/Settings.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "platform/files/VirtualFs.h"

namespace {

const char kProfilesFile[] = "user:profiles.dat";

}  // namespace

TQEProfileManager::TQEProfileManager() { defaultRecord.Reset(); }

void TQEProfileManager::UseDefaultRecord() {
    defaultRecord.Reset();
    currentIndex = -1;
    profileSelected = false;
}

void TQEProfileManager::LoadProfiles() {
    // Everything is emptied before the first early return, so a missing, unreadable or foreign
    // file leaves no index pointing into old lists.
    names.clear();
    records.clear();
    keepOtherVersion = false;
    UseDefaultRecord();

    std::string real, bytes;
    if (!ResolvePath(kProfilesFile, false, real)) return;  // a first start: no profiles yet
    if (!ReadWholeFile(kProfilesFile, bytes)) return;      // logged by the read
    std::vector<SPlayerProfile> read;
    const SProfilesReading reading = ReadProfilesFile(bytes, read);
    if (!reading.versionMatches) {
        // Another build's profiles: not ours to read, and not ours to destroy either.
        keepOtherVersion = true;
        DebugPrintf("profiles: \"%s\" is not of version %s; no profiles are read, and the file is kept until a "
                    "profile is saved",
                    kProfilesFile, kProfilesVersion);
        return;
    }
    // The number counts from 1 and includes nameless records: with 2 read and 1 nameless before
    // the break, record 4 is reported.
    if (reading.endsEarly)
        DebugPrintf("profiles: \"%s\" ends inside record %d of %d; only the records before it are read", kProfilesFile,
                    static_cast<int>(read.size()) + reading.emptyNames + 1, reading.declared);
    if (reading.emptyNames > 0)
        DebugPrintf("profiles: %d record(s) of \"%s\" have no name and are left out", reading.emptyNames,
                    kProfilesFile);
    if (reading.damagedStates > 0)
        DebugPrintf("profiles: %d saved game(s) in \"%s\" are longer than %d bytes and are dropped",
                    reading.damagedStates, kProfilesFile, static_cast<int>(SPlayerProfile::kStateSize));
    if (reading.extraBytes > 0)
        DebugPrintf("profiles: %zu byte(s) after the last record of \"%s\" are ignored", reading.extraBytes,
                    kProfilesFile);
    // The names are rebuilt from the records, which gives both lists the same length and order.
    records = std::move(read);
    for (const SPlayerProfile& record : records) names.push_back(record.GetName());
}

bool TQEProfileManager::SaveProfiles() {
    // DeleteProfile saves even when it found nothing, so without this test an empty list would
    // overwrite the other version's file.
    if (records.empty() && keepOtherVersion) return true;  // nothing of ours would replace it
    if (!ReplaceUserFile(kProfilesFile, WriteProfilesFile(records))) return false;  // logged; the old file stays
    // Cleared only after the file was replaced; after a failed write the other version's file is
    // still there to be kept.
    keepOtherVersion = false;
    return true;
}

bool TQEProfileManager::SelectProfile(const TSharedString& name) {
    const TSharedString wanted = ProfileRecordName(name);
    if (!wanted.IsEmpty()) {
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].GetName() == wanted) {
                // An index stays valid when AddProfile makes the vector reallocate; a pointer to
                // the record would not.
                currentIndex = static_cast<int>(i);
                profileSelected = true;
                return true;
            }
        }
    }
    UseDefaultRecord();
    return false;
}

bool TQEProfileManager::AddProfile(const TSharedString& name) {
    const TSharedString stored = ProfileRecordName(name);
    if (stored.IsEmpty()) {
        LogLine("profiles: a profile needs a name; none added");
        return false;
    }
    if (records.size() >= kMaxProfiles) {
        DebugPrintf("profiles: there are %d profiles already; \"%s\" is not added", static_cast<int>(kMaxProfiles),
                    stored.CStr());
        return false;
    }
    SPlayerProfile record;
    record.Reset();
    record.SetName(stored);
    names.push_back(stored);
    records.push_back(record);
    return true;
}

void TQEProfileManager::DeleteProfile(const TSharedString& name) {
    const int index = FindProfile(name);
    if (index >= 0) {
        names.erase(names.begin() + index);
        records.erase(records.begin() + index);
        // The later records have moved down by one: with 3 current, deleting 1 makes it 2, while
        // deleting 4 leaves it at 3.
        if (index == currentIndex)
            UseDefaultRecord();
        else if (index < currentIndex)
            --currentIndex;  // the same profile stays current
    }
    // This also resets a default record that was already current, so nothing of it outlives the
    // last profile.
    if (records.empty()) UseDefaultRecord();
    SaveProfiles();
}

void TQEProfileManager::RenameProfile(const TSharedString& oldName, const TSharedString& newName) {
    const int index = FindProfile(oldName);
    const TSharedString stored = ProfileRecordName(newName);
    if (index < 0) return;
    if (stored.IsEmpty()) {
        LogLine("profiles: a profile cannot lose its name; not renamed");
        return;
    }
    // FindProfile searches the names and SelectProfile the records, so both must take the same cut
    // text.
    names[static_cast<size_t>(index)] = stored;
    records[static_cast<size_t>(index)].SetName(stored);
    SaveProfiles();
    // Otherwise the next start would not find the current profile and would pick another.
    if (index == currentIndex)
        if (TQESettings* settings = TQESettings::GetInstance()) settings->CurrentProfileRenamed(stored);
}

bool TQEProfileManager::IsNameInUse(const TSharedString& name) const { return FindProfile(name) >= 0; }

int TQEProfileManager::FindProfile(const TSharedString& name) const {
    const TSharedString wanted = ProfileRecordName(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return static_cast<int>(i);
    return -1;
}

// Compares names instead of returning currentIndex, so among profiles of equal name the first is
// given. A freshly reset default record has an empty name, which the list never holds, and gives
// -1.
int TQEProfileManager::GetCurrentProfileIndex() const {
    const TSharedString current = Current().GetName();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == current) return static_cast<int>(i);
    return -1;
}

TSharedString TQEProfileManager::GetProfileName(int index) const {
    return index >= 0 && index < GetProfileCount() ? names[static_cast<size_t>(index)] : TSharedString();
}

// The profiles file: the input is "user:profiles.dat", read by TQEProfileManager::LoadProfiles as
// the start-up reads it; every profile is selected by its name, then the store is saved and read
// back.
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzzsupport::WriteUserFile("profiles.dat", input);
    TQEProfileManager& profiles = gProfileManager;
    profiles.LoadProfiles();

    const int count = profiles.GetProfileCount();
    if (count > TQEProfileManager::kMaxProfiles) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const TSharedString name = profiles.GetProfileName(i);
        if (name.IsEmpty() || name.Length() > SPlayerProfile::kMaxTextLength) __builtin_trap();
        // The first profile of a name is found, never one after it.
        const int found = profiles.FindProfile(name);
        if (found < 0 || found > i || !profiles.SelectProfile(name)) __builtin_trap();
        const SPlayerProfile& record = profiles.Current();
        if (record.GetName() != name || record.stateLength > SPlayerProfile::kStateSize) __builtin_trap();
        if (record.customCursor > 1 || record.tutorial > 1) __builtin_trap();
    }

    // A file of another version stays as it is; ours reads back as the same profiles.
    profiles.SaveProfiles();
    const std::string saved = fuzzsupport::ReadUserFile("profiles.dat");
    std::vector<SPlayerProfile> back;
    const SProfilesReading reading = ReadProfilesFile(saved, back);
    if (!reading.versionMatches) {
        if (count != 0 || saved != input) __builtin_trap();
        return 0;
    }
    if (reading.endsEarly || reading.extraBytes != 0 || static_cast<int>(back.size()) != count) __builtin_trap();
    for (int i = 0; i < count; ++i)
        if (back[static_cast<size_t>(i)].GetName() != profiles.GetProfileName(i)) __builtin_trap();
    return 0;
}

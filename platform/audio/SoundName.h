#pragma once
// How a sound name maps to a file: "audio/sfx/click.ogg?group=1000" is the file
// "audio/sfx/click.ogg" in group 1000.
#include <string>
#include <vector>

#include "platform/core/TSharedString.h"

struct TSoundName {
    std::string file;   // the name without its "?..." part
    int group = 0;      // from "?group=N", else the caller's group
};

// A "?group=" that is not followed by a whole integer keeps `defaultGroup` and logs a line.
TSoundName ParseSoundName(const TSharedString& name, int defaultGroup);

// The virtual paths to try, in order: a name without an extension tries ".ogg" first.
std::vector<std::string> SoundFileCandidates(const std::string& file);

/*
 * Holds a strong reference to each loaded sound, because the manager's caches hold only weak ones;
 * duplicates are stored and counted twice.
 */
#include "platform/audio/TAssetMap.h"

void TAssetMap::AddAssets(const std::vector<TSharedString>& names) {
    for (const TSharedString& name : names) AddAsset(name);
}

bool TAssetMap::AddAsset(const TSharedString& name) {
    TSoundRef sound;
    if (!TSound::Get(sound, name, true, 0)) return false;  // Get has logged it
    mSounds.push_back(sound);
    return true;
}

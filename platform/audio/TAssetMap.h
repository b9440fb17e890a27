#pragma once
// Keeps sounds loaded while the map lives, so that playing them later needs no loading.
#include <vector>

#include "platform/audio/TSound.h"
#include "platform/core/TSharedString.h"

class TAssetMap {
public:
    // Each name as TSound::Get takes it ("?group=N" allowed). A name that does not load is
    // logged and skipped.
    void AddAssets(const std::vector<TSharedString>& names);
    bool AddAsset(const TSharedString& name);
    void Clear() { mSounds.clear(); }
    int Count() const { return static_cast<int>(mSounds.size()); }

private:
    std::vector<TSoundRef> mSounds;
};

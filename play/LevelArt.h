#pragma once
// The pictures and animations a level loads, read from its files, so that the loader can have
// them decoded ahead (TTexture::Preload, TAnimatedTexture::Preload) while it works through its
// steps.
#include <vector>

#include "platform/core/TSharedString.h"

struct SLevelArt {
    // The scene objects' pictures (".png" images) in file order, then the rooms' backgrounds
    // and the pictures every room loads.
    std::vector<TSharedString> pictures;
    // The scene objects' animations (".xml" images), then the rooms' own.
    std::vector<TSharedString> animations;
};

// What the objects file and the level file name, each name once. Files that are missing or
// broken give what they hold, and nothing is logged: their own readers say what is wrong.
SLevelArt ListLevelArt(const TSharedString& levelName);

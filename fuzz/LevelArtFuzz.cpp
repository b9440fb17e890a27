// The level art list the loader decodes ahead: the input is both "levels/fuzz/objects.cfg" and
// "levels/fuzz/level.cfg", read by ListLevelArt as the first load step reads them; whatever it
// names is started on the decode workers, made into textures as the loader's calls make them,
// and then taken by Get, as the objects' and rooms' steps would; the cache is cleared between
// inputs with pictures still on their way.
#include "fuzz/FuzzSupport.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/LevelArt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    gGameContext.ResetLevel();  // no level around: the list alone reads the files
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("levels/fuzz/objects.cfg", data, size);
    fuzzsupport::WriteDataFile("levels/fuzz/level.cfg", data, size);
    const SLevelArt art = ListLevelArt("fuzz");
    TTexture::Preload(art.pictures);
    TAnimatedTexture::Preload(art.animations);
    TTexture::MakePreloaded(1.0);
    // Half of them taken at once (waiting for the workers or decoding in place), the rest left
    // on their way when the cache is cleared.
    for (size_t i = 0; i < art.pictures.size(); i += 2) TTexture::Get(art.pictures[i]);
    for (size_t i = 0; i < art.animations.size(); i += 2) TAnimatedTexture::Get(art.animations[i]);
    TAnimatedTexture::ClearCache();
    TTexture::ClearCache();
    return 0;
}

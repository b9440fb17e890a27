// The credits file: the input is read by the credits screen as the game reads it (the blocks
// always of one line count, a first line count that never divides by 0), laid out and drawn
// through a whole scroll period, and closed.
#include <cstdlib>

#include "frame/GameMain.h"
#include "fuzz/FuzzSupport.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/windows/TWindowManager.h"
#include "screens/Credits.h"
#include "screens/CreditsFile.h"

namespace {

const char* const kFile = "fuzzcredits.txt";

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    RegisterWindowTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    const SCreditsBlocks blocks = ReadCreditsFile(kFile, "ffc080ff");
    const size_t lines = static_cast<size_t>(blocks.lines);
    if (Lines(blocks.left) != lines || Lines(blocks.right) != lines || Lines(blocks.centre) != lines) std::abort();

    TWindowManager* manager = TWindowManager::Instance();
    if (!manager->WindowScript()->DoLuaString(
            "CreateWindow{ type='CreditsWindow', name='fuzzcredits', file='fuzzcredits.txt', time=1000, "
            "intropause=100, fontsize=12, text_x=10, text_y=10, text_w=300, text_h=120, columnwidth=140, "
            "columngap=-8 }"))
        std::abort();
    TKAZ_Credits* credits = WindowCast<TKAZ_Credits>(manager->FindWindow("fuzzcredits"));
    if (!credits || !credits->leftBlock) std::abort();
    for (uint32_t t : {0u, 99u, 100u, 600u, 1099u, 1100u, 4000000000u}) {
        const float s = credits->ScrollAt(t);
        if (!(s >= 0.0f) || s > static_cast<float>(credits->halfHeight) + 0.5f) std::abort();
    }
    credits->RenderOverChildren();
    manager->CloseWindow(credits);
    TPlatformEvent idle;
    manager->DispatchEvent(idle);
    return 0;
}

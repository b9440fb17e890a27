// The fonts table: the input is "fonts/fonts.txt"; the names it lists (and the game's own
// font names) are resolved, and a text is laid out with each, which opens the font file the
// table points at, whatever that file holds.
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/text/FontTable.h"
#include "platform/text/TTextLayout.h"

namespace {

const char* const kFile = "fonts/fonts.txt";
const size_t kMaxNames = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    ResetFontTable();

    std::set<std::string> names{"", "default", "fonts/bookantiqua.mvec", "DejaVuSans-Bold.ttf"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    while (pos < text.size() && names.size() < kMaxNames) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = line.find('=');
        if (eq != std::string::npos) names.insert(line.substr(0, eq));
    }

    for (const std::string& name : names) {
        ResolveFontPath(name);
        TTextLayout* layout = TTextLayout::Create("Velmora <b>Brasswick</b>", 120, 60, 5, TSharedString(name), 18,
                                                  TRgbaColor(0, 0, 0, 1));
        layout->GetTextBounds();
        TTextLayout::Destroy(layout);
    }
    return 0;
}

// The localized text table: the input is a text file loaded as the game loads its texts, and
// every label it seems to hold is asked for with arguments that look like placeholders.
#include "fuzz/FuzzSupport.h"
#include "platform/files/TTextTable.h"

namespace {

const char* const kFile = "texts/fuzz.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TTextTable table;
    table.Load(kFile);

    // The labels as a reader of the file would guess them: the text before each "=".
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    int asked = 0;
    while (pos < text.size() && asked < 64) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        size_t first = line.find_first_not_of(" \t\xEF\xBB\xBF");
        size_t last = eq;
        while (last > 0 && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
        if (first == std::string::npos || first >= last) continue;
        const TSharedString label(line.substr(first, last - first));
        table.GetString(label);
        table.GetString(label, "%2", "%1%1", "", "%5", "100%");
        ++asked;
    }
    table.GetString("no such label", "%1");
    table.GetString("no such label");
    return 0;
}

/*
 * Turns a font name from the data into the path of a file on disk. ResolveFontPath loads the table
 * for the current data folder, lets TFontTable choose a file name, looks for that file and falls
 * back to the default font. Its answers, failures included, stay in one process-wide state until
 * the data folder changes or ResetFontTable runs.
 */
#include "platform/text/FontTable.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/core/TextTrim.h"
#include "platform/files/VirtualFs.h"

const char* const kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

namespace {

const char* const kTableFile = "fonts/fonts.txt";

// Table entries and lookups both pass through here, so "Fonts\Arial.MVEC" and "fonts/arial.mvec"
// meet in one entry.
std::string Key(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool EndsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A relative name is a data path; it must not be absolute or climb out of the folder.
bool LooksLikeDataPath(const std::string& name) {
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string LocateFile(const std::string& file) {
    std::string real;
    if (LooksLikeDataPath(file)) {
        if (ResolvePath(TSharedString(file), false, real) && IsRegularFile(real)) return real;
        if (file.find('/') == std::string::npos &&
            ResolvePath(TSharedString("fonts/" + file), false, real) && IsRegularFile(real))
            return real;
    }
    // The system folder is searched by base name alone, so an entry "fonts/DejaVuSans.ttf" still
    // finds "DejaVuSans.ttf" there. Names that fail LooksLikeDataPath get this lookup and no
    // other.
    std::string system = std::string(kSystemFontFolder) + "/" + BaseName(file);
    if (IsRegularFile(system)) return system;
    return std::string();
}

struct TFontTableState {
    bool loaded = false;
    std::string dataFolder;
    TFontTable table;
    // Keyed by the name as given, without Key(), so two spellings of one name hold separate
    // entries.
    std::map<std::string, std::string> resolved;  // font name -> path ("" = not found)
    // Messages already logged; the "entry:" and "none:" prefixes keep the two kinds apart for one
    // font name.
    std::set<std::string> reported;
};

TFontTableState& State() {
    static TFontTableState* state = new TFontTableState();  // lives to the end, like the fonts
    return *state;
}

}  // namespace

void TFontTable::Parse(const std::string& text, const std::string& sourceName) {
    mEntries.clear();
    mDefault = "DejaVuSans.ttf";
    size_t pos = 0;
    int lineNo = 0;
    // With `<=` an empty text makes one pass over a blank line and keeps the built-in default. A
    // last line without a newline sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The comment is cut before the split at '=', so neither a font name nor a file name can
        // contain '#'.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = TrimBlanks(line);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        std::string name = eq == std::string::npos ? std::string() : TrimBlanks(line.substr(0, eq));
        std::string file = eq == std::string::npos ? std::string() : TrimBlanks(line.substr(eq + 1));
        if (name.empty() || file.empty()) {
            DebugPrintf("%s:%d: expected \"font name = file.ttf\", line skipped", sourceName.c_str(), lineNo);
            continue;
        }
        // A repeated name overwrites the earlier line: the last one wins.
        if (Key(name) == "default")
            mDefault = file;
        else
            mEntries[Key(name)] = file;
    }
}

std::string TFontTable::FileFor(const std::string& fontName) const {
    if (fontName.empty()) return mDefault;
    auto it = mEntries.find(Key(fontName));
    if (it != mEntries.end()) return it->second;
    std::string key = Key(fontName);
    // The name goes back as written, not as the lower-cased key, because the file system may tell
    // case apart.
    if (EndsWith(key, ".ttf") || EndsWith(key, ".otf")) return fontName;
    return mDefault;
}

std::string ResolveFontPath(const std::string& fontName) {
    TFontTableState& s = State();
    std::string folder = GetDataFolder();
    // Paths found under another data folder are stale, so they go together with the old table.
    // `reported` is kept, so a name logged before is not logged again until ResetFontTable.
    if (!s.loaded || s.dataFolder != folder) {
        s.loaded = true;
        s.dataFolder = folder;
        s.resolved.clear();
        std::string bytes;
        if (ReadWholeFile(TSharedString(kTableFile), bytes, false)) {
            s.table.Parse(bytes, kTableFile);
        } else {
            // Parsing an empty text clears the entries of a previous folder and restores the
            // built-in default.
            s.table.Parse(std::string(), kTableFile);
            DebugPrintf("Font table \"%s\" not found in \"%s\": every font is the default font",
                        kTableFile, folder.c_str());
        }
    }
    auto it = s.resolved.find(fontName);
    if (it != s.resolved.end()) return it->second;

    std::string file = s.table.FileFor(fontName);
    std::string path = LocateFile(file);
    if (path.empty() && file != s.table.DefaultFile()) {
        // A table entry naming a file that is not there: the default font still shows the text.
        if (s.reported.insert("entry:" + fontName).second)
            DebugPrintf("Font file \"%s\" for \"%s\" not found; using the default font",
                        file.c_str(), fontName.c_str());
        path = LocateFile(s.table.DefaultFile());
    }
    if (path.empty() && s.reported.insert("none:" + fontName).second)
        DebugPrintf("No font file for \"%s\" (default \"%s\" not found either): the text is not drawn",
                    fontName.c_str(), s.table.DefaultFile().c_str());
    // A failure is stored too, as an empty path, so later calls for a missing font skip the file
    // checks.
    s.resolved[fontName] = path;
    return path;
}

void ResetFontTable() {
    TFontTableState& s = State();
    s.loaded = false;
    s.resolved.clear();
    s.reported.clear();
}

#pragma once
// Which TTF file stands for a font name of the data ("fonts/arial.mvec"). The table is the data
// file "fonts/fonts.txt": lines "name = file.ttf", "#" starts a comment, names match without
// regard to case; the name "default" sets the default font. Files are looked up in the data
// folder (as written, then under "fonts/"), then in the system's DejaVu folder.
#include <map>
#include <string>

class TFontTable {
public:
    // Replaces the table with the lines of `text`; malformed lines are logged and skipped.
    void Parse(const std::string& text, const std::string& sourceName);
    // The TTF file name for `fontName`: its entry, else the name itself when it names a
    // ".ttf"/".otf" file, else the default font's file. Empty names give the default.
    std::string FileFor(const std::string& fontName) const;
    std::string DefaultFile() const { return mDefault; }

private:
    std::map<std::string, std::string> mEntries;  // lower-case name -> file
    std::string mDefault = "DejaVuSans.ttf";
};

// Where the system's DejaVu fonts live.
extern const char* const kSystemFontFolder;

// The full path of the TTF file for a font name of the data, through the table of the current
// data folder (read on first use and again when the data folder changes). Empty when the file
// cannot be found (logged once per name).
std::string ResolveFontPath(const std::string& fontName);
// Forgets the loaded table and the resolved names.
void ResetFontTable();

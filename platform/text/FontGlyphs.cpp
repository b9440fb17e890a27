/*
 * Resolves a font name to its file and asks the font there about a glyph.
 */
#include "platform/text/FontGlyphs.h"

#include "platform/text/FontTable.h"
#include "platform/text/TextBackend.h"

bool FontHasGlyph(const TSharedString& font, int size, int codepoint) {
    const std::string path = ResolveFontPath(font.Str());
    if (path.empty()) return true;
    // -1, a font that cannot be opened, also counts as yes.
    return FontProvidesGlyph(path, size, codepoint) != 0;
}

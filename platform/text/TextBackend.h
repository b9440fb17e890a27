#pragma once
// Internal to the text module: fonts through SDL2_ttf, cached per (file, size, bold, outline),
// and rendered pieces of text, cached per (font, size, style, text). Pieces are rendered white
// and tinted when drawn, so colour changes cost nothing.
#include <string>

#include "platform/text/TextLineBreaker.h"
#include "platform/video/TTexture.h"

// Sizes above this are drawn at this size (a runaway size must not make giant surfaces).
constexpr int kMaxFontSize = 400;

class TTtfMeasurer : public TTextMeasurer {
public:
    explicit TTtfMeasurer(const std::string& fontPath) : mPath(fontPath) {}
    int TextWidth(const std::string& text, const TTextStyle& style) override;
    void FontMetrics(const TTextStyle& style, int& ascent, int& height) override;

private:
    std::string mPath;
};

struct TTextImage {
    TTextureRef fill;     // the glyphs, white
    TTextureRef outline;  // the outlined glyphs, white; empty without an outline
};

// Empty textures when the text is blank, the size is 0 or less, or the font is missing.
TTextImage GetTextImage(const std::string& fontPath, const TTextStyle& style, const std::string& text);

// Whether the font at `fontPath` has a glyph for `codepoint`: 1 yes, 0 no, -1 when the font
// cannot be opened.
int FontProvidesGlyph(const std::string& fontPath, int size, int codepoint);

// How many rendered pieces the cache holds (tests).
int TextImageCacheSize();

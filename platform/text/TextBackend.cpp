/*
 * Opens fonts through SDL2_ttf, measures text for the line breaker and turns pieces of text into
 * white textures. One shared TTextService holds the open fonts and a least-recently-used cache of
 * pictures. Measuring and drawing both get their fonts from its Font method, which starts the
 * library on first need. ShutdownText empties both caches, after which a new call starts afresh.
 */
#include "platform/text/TextBackend.h"

#include <list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/text/FontTable.h"
#include "platform/text/TextSystem.h"
#include "platform/video/VideoBackend.h"

namespace {

constexpr size_t kTextImageCapacity = 512;

int ClampSize(int size) { return size > kMaxFontSize ? kMaxFontSize : size; }

// Bold and outline are settings of an open TTF_Font, so each combination gets a font of its own
// and a shared one need not be switched back and forth.
struct TFontKey {
    std::string path;
    int size;
    bool bold;
    int outline;
    bool operator<(const TFontKey& o) const {
        return std::tie(path, size, bold, outline) < std::tie(o.path, o.size, o.bold, o.outline);
    }
};

struct TTextService {
    bool ttfStarted = false;
    bool ttfFailed = false;
    std::map<TFontKey, TTF_Font*> fonts;  // null: that font could not be opened
    std::set<std::string> reported;

    struct TCached {
        std::string key;
        TTextImage image;
    };
    std::list<TCached> images;  // most recently used first
    // Points into `images`. List iterators survive insertions and moves of other nodes, so an
    // entry stays valid until its own node is removed.
    std::unordered_map<std::string, std::list<TCached>::iterator> imageIndex;

    bool StartTtf() {
        if (ttfStarted) return true;
        // A failed start is remembered, so it is neither retried nor logged again before Shutdown.
        if (ttfFailed) return false;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            DebugPrintf("text: SDL2_ttf cannot start (%s); no text is drawn", TTF_GetError());
            ttfFailed = true;
            return false;
        }
        ttfStarted = true;
        return true;
    }

    // The service owns the returned font; callers must not close it, and it is gone after
    // Shutdown. Null means an empty path, a size of 0 or less, or a font that cannot be opened.
    TTF_Font* Font(const std::string& path, int size, bool bold, int outline) {
        if (path.empty() || size <= 0 || !StartTtf()) return nullptr;
        TFontKey key{path, ClampSize(size), bold, outline};
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), key.size);
        if (!font) {
            // Logged once per file, although other sizes and styles of it fail separately.
            if (reported.insert(path).second)
                DebugPrintf("text: cannot open font \"%s\" (%s)", path.c_str(), TTF_GetError());
        } else {
            if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            if (outline > 0) TTF_SetFontOutline(font, outline);
        }
        // Null is stored as well, so a missing file is not opened again for the same key.
        fonts[key] = font;
        return font;
    }

    void Shutdown() {
        images.clear();
        imageIndex.clear();
        // Fonts must be closed before TTF_Quit, which tears down the library they belong to.
        for (auto& entry : fonts)
            if (entry.second) TTF_CloseFont(entry.second);
        fonts.clear();
        reported.clear();
        if (ttfStarted && TTF_WasInit() > 0) TTF_Quit();
        ttfStarted = false;
        ttfFailed = false;
    }
};

// Never destroyed at exit: the fonts and textures would outlive SDL's own teardown otherwise.
TTextService& Service() {
    static TTextService* service = new TTextService();
    return *service;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

TTextureRef RenderWhite(TTF_Font* font, const std::string& text) {
    if (!font) return TTextureRef();
    // White is neutral under tinting, so one picture serves any colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        DebugPrintf("text: cannot render \"%s\" (%s)", text.c_str(), TTF_GetError());
        return TTextureRef();
    }
    TTextureRef texture = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

int TTtfMeasurer::TextWidth(const std::string& text, const TTextStyle& style) {
    if (text.empty()) return 0;
    TTF_Font* font = Service().Font(mPath, style.size, style.bold, 0);
    if (!font) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    // The plain font is measured and the outline added on both sides: 50 pixels with an outline of
    // 2 give 54.
    return w + 2 * style.outline;
}

void TTtfMeasurer::FontMetrics(const TTextStyle& style, int& ascent, int& height) {
    // Both stay 0 when the font cannot be opened, so the layout still works out positions.
    ascent = height = 0;
    TTF_Font* font = Service().Font(mPath, style.size, style.bold, 0);
    if (!font) return;
    ascent = TTF_FontAscent(font);
    height = TTF_FontHeight(font);
}

TTextImage GetTextImage(const std::string& fontPath, const TTextStyle& style, const std::string& text) {
    if (fontPath.empty() || style.size <= 0 || IsBlank(text)) return TTextImage();
    TTextService& s = Service();
    std::string key = fontPath;
    key += '\x1f';
    // The clamped size goes into the key, so sizes 400 and 500 share one picture. Size 24, bold,
    // outline 2 reads "24b2"; the letter keeps the two numbers apart.
    key += std::to_string(ClampSize(style.size));
    key += style.bold ? 'b' : '-';
    key += std::to_string(style.outline);
    key += '\x1f';
    key += text;
    auto found = s.imageIndex.find(key);
    if (found != s.imageIndex.end()) {
        // Moves the node to the front without copying; found->second still points at it, so the
        // index needs no update.
        s.images.splice(s.images.begin(), s.images, found->second);
        return found->second->image;
    }
    TTextImage image;
    image.fill = RenderWhite(s.Font(fontPath, style.size, style.bold, 0), text);
    if (style.outline > 0)
        image.outline = RenderWhite(s.Font(fontPath, style.size, style.bold, style.outline), text);
    // Failed renders are cached too, as empty pictures, and are not tried again while they stay in
    // the cache.
    s.images.push_front({key, image});
    s.imageIndex[key] = s.images.begin();
    while (s.images.size() > kTextImageCapacity) {
        // The index entry goes first, because its key is read from the node that pop_back
        // destroys.
        s.imageIndex.erase(s.images.back().key);
        s.images.pop_back();
    }
    return image;
}

int FontProvidesGlyph(const std::string& fontPath, int size, int codepoint) {
    // A size of 0 or less would make Font return null, which would read as an unopenable file, so
    // 16 is used instead.
    TTF_Font* font = Service().Font(fontPath, size > 0 ? size : 16, false, 0);
    if (!font) return -1;
    if (codepoint < 0) return 0;
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) ? 1 : 0;
}

int TextImageCacheSize() { return static_cast<int>(Service().images.size()); }

void ShutdownText() {
    // Clearing the fonts also forgets failed opens, and the reset makes names resolve again, so
    // fonts added since then can be found.
    Service().Shutdown();
    ResetFontTable();
}

// Loading pictures by name (through the virtual file system, or decoded ahead on the worker
// threads of TPictureDecodePool), the name cache, and textures made from SDL surfaces.
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/PictureDecode.h"
#include "platform/video/PictureDecodePool.h"
#include "platform/video/TTexture.h"
#include "platform/video/VideoBackend.h"

namespace {
// Key: data folder + name, so a changed data folder never serves stale pictures. A null entry
// remembers a missing picture (it was logged once).
std::map<std::string, TTextureRef>& Cache() {
    // The map is allocated on the heap and never freed, so static destruction at program exit does
    // not destroy the cached textures in an order nobody controls.
    static auto* cache = new std::map<std::string, TTextureRef>();
    return *cache;
}

// A dot counts only after the last slash: in "ui.v2/logo" the dot is at 2 and the slash at 5, so
// there is no extension. An unknown ending counts as none too, so "hero.idle" is looked for as
// "hero.idle.png".
bool HasImageExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kKnown[] = {"png", "jpg", "jpeg", "bmp", "tga", "gif", "webp"};
    for (const char* k : kKnown)
        if (ext == k) return true;
    return false;
}

// The candidates of a name: as given with a picture extension, else ".png", then ".jpg".
std::vector<std::string> Candidates(const TSharedString& name) {
    if (HasImageExtension(name.Str())) return {name.Str()};
    return {name.Str() + ".png", name.Str() + ".jpg"};
}

// MakePreloaded cuts the name back out at the first line break, so the folder must not contain
// one.
std::string CacheKey(const TSharedString& name) { return GetDataFolder() + '\n' + name.Str(); }

std::vector<Uint32> CurrentFormats() { return RendererTextureFormats(VideoBackendRenderer()); }

}  // namespace

// A friend of TTexture, through which the functions here reach its private constructor and fields.
struct TTextureLoader {
    static void SetName(TTexture& t, const TSharedString& name) { t.mName = name; }
    static TTextureRef Make(int w, int h, bool alpha) { return TTextureRef(new TTexture(w, h, alpha, false)); }
    static std::vector<TPackedColor>& Pixels(TTexture& t) { return t.mPixels; }
    static TAlphaMask& Mask(TTexture& t) { return t.mMask; }
};

namespace {

// Rows of a surface whose layout the texture does not share are converted a band at a time.
const int kBandRows = 32;

// A surface already in the texture's format goes up in one call. Otherwise one buffer of 32 rows
// is reused, so no converted copy of the whole picture is needed: 100 rows go up as 32, 32, 32 and
// 4. After a failure the texture may be partly filled, and MakeTexture destroys it.
bool Upload(SDL_Texture* texture, SDL_Surface* s, Uint32 format) {
    if (s->format->format == format) return SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch) == 0;
    const int pitch = s->w * SDL_BYTESPERPIXEL(format);
    std::vector<uint8_t> band(static_cast<size_t>(pitch) * kBandRows);
    for (int y = 0; y < s->h; y += kBandRows) {
        const int rows = std::min(kBandRows, s->h - y);
        const uint8_t* from = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        if (SDL_ConvertPixels(s->w, rows, s->format->format, from, s->pitch, format, band.data(), pitch) != 0)
            return false;
        SDL_Rect r{0, y, s->w, rows};
        if (SDL_UpdateTexture(texture, &r, band.data(), pitch) != 0) return false;
    }
    return true;
}

// The texture of a decoded picture: uploaded on the renderer, with its alpha mask. Without a
// renderer the pixels stay in memory until one can take them.
TTextureRef MakeTexture(TDecodedPicture& picture, const TSharedString& name) {
    // A failed decode has no surface. The empty reference returned here is cached by Get and
    // MakePreloaded, which keeps the log to one line per name.
    if (!picture.surface) {
        DebugPrintf("TTexture: \"%s\" %s", name.CStr(), picture.error.c_str());
        return TTextureRef();
    }
    SDL_Surface* s = picture.surface;
    TTextureRef t = TTextureLoader::Make(s->w, s->h, picture.hasAlpha);
    TTextureLoader::SetName(*t, name);
    // SDL lets the pixels of some surfaces be read only while they are locked. Both branches below
    // read them, so the unlock waits until after either.
    const bool lock = SDL_MUSTLOCK(s);
    if (lock) SDL_LockSurface(s);
    SDL_Renderer* renderer = VideoBackendRenderer();
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, picture.textureFormat, SDL_TEXTUREACCESS_STATIC, s->w, s->h) : nullptr;
    if (texture && Upload(texture, s, picture.textureFormat)) {
        TTextureNative* n = t->Native();
        *n = TTextureNative();
        n->texture = texture;
        n->formatOpaque = !SDL_ISPIXELFORMAT_ALPHA(picture.textureFormat);
        // The width test keeps a mask that was not filled for this picture from passing as opaque.
        // This must be worked out before the mask is moved away on the next line.
        n->opaque = n->formatOpaque || (picture.mask.GetWidth() == s->w && picture.mask.IsOpaque());
        TTextureLoader::Mask(*t) = std::move(picture.mask);
    } else {
        // The texture exists here when only the upload failed. Nothing owns it yet, so it has to
        // be destroyed by hand.
        if (texture) SDL_DestroyTexture(texture);
        DebugPrintf("TTexture: cannot make a %dx%d texture for \"%s\": %s; its pixels stay in memory", s->w, s->h,
                    name.CStr(), SDL_GetError());
        // ARGB8888 in rows of w * 4 bytes is the layout of mPixels. The mask is left out, as it
        // serves only while mPixels is empty.
        std::vector<TPackedColor>& pixels = TTextureLoader::Pixels(*t);
        pixels.resize(static_cast<size_t>(s->w) * s->h);
        SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                          s->w * 4);
    }
    if (lock) SDL_UnlockSurface(s);
    return t;
}

}  // namespace

// Looks in the cache, then among the started pictures, then on disk. The result is stored even
// when it is null, so asking again for a missing picture costs neither a disk search nor a log
// line until the cache is cleared.
TTextureRef TTexture::Get(const TSharedString& name, int flags) {
    (void)flags;
    if (name.IsEmpty()) return TTextureRef();
    const std::string key = CacheKey(name);
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;

    TTextureRef texture;
    TDecodedPicture picture;
    // Asked before the disk, so that a picture already started is not read and decoded a second
    // time.
    if (TPictureDecodePool::Instance().Take(key, picture)) {
        texture = MakeTexture(picture, name);
    } else {
        bool present = false;
        std::string bytes;
        for (const std::string& c : Candidates(name)) {
            // The first candidate that can be read ends the search, even if it fails to decode: a
            // broken "hero.png" does not fall back to "hero.jpg".
            if (!ReadWholeFile(c, bytes, false)) continue;
            present = true;
            picture = DecodePicture(bytes, CurrentFormats());
            // The compressed bytes are dropped before the texture is made, to keep the peak memory
            // lower.
            bytes = std::string();
            // The candidate's name goes in so that a log line shows the real file; the texture
            // then gets the name the caller used.
            texture = MakeTexture(picture, c);
            if (texture) TTextureLoader::SetName(*texture, name);
            break;
        }
        if (!present) DebugPrintf("TTexture: missing picture \"%s\"", name.CStr());
    }
    Cache()[key] = texture;
    return texture;
}

void TTexture::Preload(const std::vector<TSharedString>& names) {
    TPictureDecodePool& pool = TPictureDecodePool::Instance();
    // Asked once on the calling thread and handed to the pool, since SDL's renderer belongs to the
    // thread that made it.
    const std::vector<Uint32> formats = CurrentFormats();
    for (const TSharedString& name : names) {
        if (name.IsEmpty()) continue;
        const std::string key = CacheKey(name);
        // Null entries count as well, so a picture known to be missing is not searched for again.
        if (Cache().count(key)) continue;
        // A name with no file is left to Get, which says so.
        for (const std::string& c : Candidates(name)) {
            std::string real;
            std::error_code ec;
            // With the error code, a failed file check gives false instead of throwing. A folder
            // with a picture's name is passed over.
            if (!ResolvePath(TSharedString(c), false, real) || !std::filesystem::is_regular_file(real, ec)) continue;
            pool.Queue(key, real, formats);
            break;
        }
    }
}

// The budget is checked before a picture, not during one, so a call can run over by the last
// picture: with 4 ms and pictures of 3 ms, two are made in about 6 ms. A budget of 0 makes none
// and only returns the count.
int TTexture::MakePreloaded(double budgetMs) {
    TPictureDecodePool& pool = TPictureDecodePool::Instance();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    std::string key;
    TDecodedPicture picture;
    while ((SDL_GetPerformanceCounter() - start) / ticksPerMs < budgetMs && pool.TakeDecoded(key, picture)) {
        // The key is the data folder, a line break and the name.
        const TSharedString name(key.substr(key.find('\n') + 1));
        TTextureRef texture = MakeTexture(picture, name);
        picture = TDecodedPicture();
        // An entry that is already there stays, so that later callers share the texture earlier
        // ones may hold.
        if (!Cache().count(key)) Cache()[key] = texture;
    }
    pool.ReturnTakenMemory();
    return pool.Pending();
}

// The started pictures must go too, or a later MakePreloaded would put them into the cleared
// cache.
void TTexture::ClearCache() {
    TPictureDecodePool::Instance().CancelAll();
    Cache().clear();
}

int TTexture::ReleaseUnused() {
    int released = 0;
    for (auto it = Cache().begin(); it != Cache().end();) {
        // A count of 1 is the cache's own reference. Null entries stay and are not counted, so
        // missing pictures remain remembered.
        if (it->second && it->second.use_count() == 1) {
            it = Cache().erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// The texture has no name and does not enter the cache; it lives as long as its references.
TTextureRef TextureFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return TTextureRef();
    TDecodedPicture picture = PrepareSurface(surface, CurrentFormats());
    return MakeTexture(picture, TSharedString());
}

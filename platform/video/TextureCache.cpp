// Loading pictures by name (through the virtual file system), the name cache, and textures
// made from SDL surfaces.
#include <SDL_image.h>

#include <cctype>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/PictureSize.h"
#include "platform/video/TTexture.h"
#include "platform/video/VideoBackend.h"

namespace {
// Key: data folder + name, so a changed data folder never serves stale pictures. A null entry
// remembers a missing picture (it was logged once).
std::map<std::string, TTextureRef>& Cache() {
    static auto* cache = new std::map<std::string, TTextureRef>();
    return *cache;
}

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

bool TooLarge(long width, long height, const TSharedString& name) {
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) return false;
    DebugPrintf("TTexture: \"%s\" is %ld x %ld; pictures larger than %d x %d are refused", name.CStr(), width,
                height, kMaxPictureSide, kMaxPictureSide);
    return true;
}

TTextureRef Decode(const std::string& bytes, const TSharedString& name) {
    // The header first: decoding an oversized picture would already cost its full size.
    long width = 0, height = 0;
    if (ReadPictureSize(bytes, width, height) && TooLarge(width, height, name)) return TTextureRef();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        DebugPrintf("TTexture: cannot decode \"%s\": %s", name.CStr(), IMG_GetError());
        return TTextureRef();
    }
    if (TooLarge(surface->w, surface->h, name)) {
        SDL_FreeSurface(surface);
        return TTextureRef();
    }
    TTextureRef t = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return t;
}
}  // namespace

struct TTextureLoader {
    static void SetName(TTexture& t, const TSharedString& name) { t.mName = name; }
    static void SetAlpha(TTexture& t, bool alpha) { t.mHasAlpha = alpha; }
    static TTextureRef Make(int w, int h) { return TTextureRef(new TTexture(w, h, true, false)); }
    static std::vector<TPackedColor>& Pixels(TTexture& t) { return t.mPixels; }
};

TTextureRef TTexture::Get(const TSharedString& name, int flags) {
    (void)flags;
    if (name.IsEmpty()) return TTextureRef();
    const std::string key = GetDataFolder() + '\n' + name.Str();
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;

    std::vector<std::string> candidates;
    if (HasImageExtension(name.Str())) {
        candidates.push_back(name.Str());
    } else {
        candidates.push_back(name.Str() + ".png");
        candidates.push_back(name.Str() + ".jpg");
    }
    TTextureRef texture;
    bool present = false;
    std::string bytes;
    for (const std::string& c : candidates) {
        if (!ReadWholeFile(c, bytes, false)) continue;
        present = true;
        texture = Decode(bytes, c);
        if (texture) TTextureLoader::SetName(*texture, name);
        break;
    }
    if (!present) DebugPrintf("TTexture: missing picture \"%s\"", name.CStr());
    Cache()[key] = texture;
    return texture;
}

void TTexture::ClearCache() { Cache().clear(); }

int TTexture::ReleaseUnused() {
    int released = 0;
    for (auto it = Cache().begin(); it != Cache().end();) {
        if (it->second && it->second.use_count() == 1) {
            it = Cache().erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

TTextureRef TextureFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return TTextureRef();
    Uint32 key;
    const bool alpha = surface->format->Amask != 0 || SDL_GetColorKey(surface, &key) == 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        DebugPrintf("TTexture: cannot convert a picture: %s", SDL_GetError());
        return TTextureRef();
    }
    TTextureRef t = TTextureLoader::Make(argb->w, argb->h);
    std::vector<TPackedColor>& pixels = TTextureLoader::Pixels(*t);
    pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * argb->w], static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    TTextureLoader::SetAlpha(*t, alpha);
    return t;
}

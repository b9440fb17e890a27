/*
 * Supplies display modes through one replaceable source, with SDL's primary display as the
 * fallback. Both SDL queries fill their result through the same conversion, so a listed mode can
 * be compared with the desktop's field by field.
 */
#include "platform/system/DisplayModes.h"

#include <SDL.h>

namespace {

bool FromSdl(const SDL_DisplayMode& m, int display, TDisplayMode& out) {
    out.width = m.w;
    out.height = m.h;
    out.refreshRate = m.refresh_rate;
    out.bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    out.orientation = static_cast<int>(SDL_GetDisplayOrientation(display));
    out.driverVersion = 0;
    return true;
}

// SDL's display 0 is the primary display.
class TSdlDisplayModes : public TDisplayModeSource {
public:
    bool DesktopMode(TDisplayMode& out) override {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
        return FromSdl(m, 0, out);
    }
    bool ModeAt(int index, TDisplayMode& out) override {
        // SDL reports a failed count as a negative number, which every index from 0 up reaches, so
        // that case also gives false.
        if (!SDL_WasInit(SDL_INIT_VIDEO) || index < 0 || index >= SDL_GetNumDisplayModes(0)) return false;
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
        return FromSdl(m, 0, out);
    }
};

TDisplayModeSource*& Installed() {
    static TDisplayModeSource* source = nullptr;
    return source;
}

}  // namespace

bool SameModeProperties(const TDisplayMode& a, const TDisplayMode& b) {
    return a.refreshRate == b.refreshRate && a.orientation == b.orientation && a.bitsPerPixel == b.bitsPerPixel &&
           a.driverVersion == b.driverVersion;
}

TDisplayModeSource* DisplayModes() {
    static TSdlDisplayModes sdl;
    // The installed pointer is looked up on every call, so a change made by SetDisplayModeSource
    // takes effect at the next call and null falls back to SDL.
    return Installed() ? Installed() : &sdl;
}

void SetDisplayModeSource(TDisplayModeSource* source) { Installed() = source; }

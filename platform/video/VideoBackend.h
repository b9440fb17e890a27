#pragma once
// Internal to the engine's backends (video, text, system): the SDL objects behind the renderer.
#include <SDL.h>

#include <functional>

#include "platform/video/TTexture.h"

SDL_Window* VideoBackendWindow();      // made on first use (hidden until OpenDisplay)
SDL_Renderer* VideoBackendRenderer();  // null only when SDL video cannot start
// A texture of the surface's pixels (any format), uploaded as they are when the renderer takes
// their layout; the caller keeps and frees the surface. Empty for a null or empty surface.
TTextureRef TextureFromSurface(SDL_Surface* surface);

// The SDL texture behind a TTexture and the state last set on it (to skip repeated calls).
struct TTextureNative {
    SDL_Texture* texture = nullptr;
    int blend = -1;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    // Every pixel fully opaque: always, in a format without alpha; until its pixels change, for a
    // picture loaded so. Alpha-blended at full alpha such a picture is copied instead, which
    // gives the same pixels for less work (and lets a GL driver drop what it covers).
    bool formatOpaque = false;
    bool opaque = false;
};
// The SDL texture of `texture`, made (again) from its pixels when needed; null on failure.
SDL_Texture* NativeTexture(TTexture& texture);
// Sets blend mode and colour/alpha modulation, skipping what is already set.
void SetNativeState(TTextureNative& native, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a);
SDL_BlendMode SdlBlendMode(int mode);

// Video-module internals.
struct TTextureAccess {
    static void MarkDrawn(TTexture& t) {
        t.mGpuNewer = true;
        t.PixelsChanged();
    }
    static std::vector<TPackedColor>& Pixels(TTexture& t) { return t.mPixels; }
    // A loaded picture's pixels read back into memory (kept); false when it has none to read.
    static bool KeepPixels(TTexture& t) { return t.SyncPixels(); }
};
// Drops every SDL texture (their pixels stay) before the renderer goes away.
void ReleaseAllNativeTextures();
// Every texture alive now (the benchmarks list what a program holds).
void ForEachLiveTexture(const std::function<void(TTexture&)>& visit);

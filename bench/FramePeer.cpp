// The frame benchmark's peer: the same visible scene drawn with nothing but SDL. It reads the
// scene the game wrote (the room's background and its visible objects, each an image, an
// animation frame or a particle of an effect as it was at that moment, with its place, turn,
// alpha, blend mode and tint), loads the pictures once and draws them every 16 ms, as the
// game's screens step, sleeping in between. It simulates no particles: the game's effect
// scripts are part of what the game costs. After a warm-up it prints one result line
// (FrameMeter.h).
//
//   bench_peer SCENE SECONDS [WARMUP_SECONDS]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FrameMeter.h"

namespace {

struct TDraw {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// The engine's blend numbers as SDL's modes.
SDL_BlendMode BlendOf(int mode) {
    switch (mode) {
        case 1: return SDL_BLENDMODE_NONE;
        case 2: return SDL_BLENDMODE_ADD;
        case 3: return SDL_BLENDMODE_MOD;
        case 4: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

const Uint32 kFrameMs = 16;

bool Opaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->palette) return false;  // a colour key or a palette's alpha may make pixels clear
    if (f->Amask == 0) return true;
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool all = true;
    for (int y = 0; y < s->h && all; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && all; ++x) all = (row[x] & f->Amask) == f->Amask;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return all;
}

bool ReadScene(const char* file, SDL_Renderer* renderer, std::vector<TDraw>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "bench_peer: cannot read the scene \"%s\"\n", file);
        return false;
    }
    std::map<std::string, SDL_Texture*> pictures;
    std::map<std::string, bool> opaque;  // every pixel opaque
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind != "draw") continue;  // comments
        TDraw d;
        int alpha = 255, blend = 0, r = 255, g = 255, b = 255;
        words >> d.source.x >> d.source.y >> d.source.w >> d.source.h >> d.dest.x >> d.dest.y >> d.dest.w >> d.dest.h >>
            d.angle >> alpha >> blend >> r >> g >> b;
        d.alpha = static_cast<Uint8>(alpha);
        d.r = static_cast<Uint8>(r);
        d.g = static_cast<Uint8>(g);
        d.b = static_cast<Uint8>(b);
        d.blend = BlendOf(blend);
        std::string path;
        std::getline(words >> std::ws, path);
        if (!words && path.empty()) continue;
        SDL_Texture*& texture = pictures[path];
        if (!texture) {
            SDL_Surface* surface = IMG_Load(path.c_str());
            texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            if (!texture) {
                std::fprintf(stderr, "bench_peer: cannot load \"%s\": %s\n", path.c_str(), IMG_GetError());
                if (surface) SDL_FreeSurface(surface);
                return false;
            }
            opaque[path] = Opaque(surface);
            SDL_FreeSurface(surface);
        }
        d.texture = texture;
        // An opaque picture at full alpha is copied, not blended, as the game draws it.
        if (d.blend == SDL_BLENDMODE_BLEND && d.alpha == 255 && opaque[path]) d.blend = SDL_BLENDMODE_NONE;
        out.push_back(d);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_peer SCENE SECONDS [WARMUP_SECONDS]\n");
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const double warmup = argc > 3 ? std::atof(argv[3]) : 1.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_peer: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // the game's filtering of scaled pictures
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bench_peer: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    std::vector<TDraw> scene;
    if (!ReadScene(argv[1], renderer, scene)) return 1;

    struct TState {
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        int alpha = -1, r = -1, g = -1, b = -1;
    };
    std::map<SDL_Texture*, TState> states;
    framebench::TFrameMeter meter;
    unsigned frames = 0;
    bool measuring = false;
    const Uint64 start = SDL_GetTicks64();
    Uint64 next = start;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const TDraw& d : scene) {
            // Each picture's state only when it changes, as a program of its own would keep it.
            TState& state = states[d.texture];
            if (state.blend != d.blend) SDL_SetTextureBlendMode(d.texture, state.blend = d.blend);
            if (state.alpha != d.alpha) SDL_SetTextureAlphaMod(d.texture, state.alpha = d.alpha);
            if (state.r != d.r || state.g != d.g || state.b != d.b)
                SDL_SetTextureColorMod(d.texture, state.r = d.r, state.g = d.g, state.b = d.b);
            if (d.angle == 0)
                SDL_RenderCopyF(renderer, d.texture, &d.source, &d.dest);
            else
                SDL_RenderCopyExF(renderer, d.texture, &d.source, &d.dest, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        ++frames;

        const Uint64 now = SDL_GetTicks64();
        if (!measuring && now - start >= static_cast<Uint64>(warmup * 1000)) {
            meter.Start(frames);
            measuring = true;
        } else if (measuring && meter.ElapsedMs() >= seconds * 1000) {
            meter.Stop(frames, info.name ? info.name : "");
            break;
        }
        next += kFrameMs;
        if (next > now)
            SDL_Delay(static_cast<Uint32>(next - now));
        else
            next = now;  // behind: no catching up, as the game's steps do not
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

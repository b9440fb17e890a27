// The load benchmark's peer: a program of plain SDL and SDL_image that makes the textures the
// game held once it had loaded the large level, on its one thread, as the simplest program
// would. First the level's pictures (IMG_Load, SDL_CreateTextureFromSurface, SDL_FreeSurface,
// timed), then the game's other pictures the same way and textures of the sizes of its render
// textures and text (cleared); all kept to the end. It prints the time of the level's decodes
// and of their whole load, and its memory (VmHWM and VmRSS of /proc/self/status) before and
// after.
//
//   bench_load_peer LIST_FILE    lines "level FILE", "picture FILE", "target W H ALPHA", "plain W H ALPHA"
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/LoadMeter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_load_peer LIST_FILE\n");
        return 2;
    }
    std::vector<std::string> level, others;
    std::vector<bool> shown;  // of the room the game shows once loaded
    std::ifstream list(argv[1]);
    for (std::string line; std::getline(list, line);) {
        if (line.rfind("level ", 0) == 0 || line.rfind("shown ", 0) == 0) {
            level.push_back(line.substr(6));
            shown.push_back(line[0] == 's');
        } else if (!line.empty()) {
            others.push_back(line);
        }
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_load_peer: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_load_peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    const loadbench::TMemory before = loadbench::ReadMemory();
    std::vector<SDL_Texture*> textures, room;
    double decodeMs = 0;
    long pixels = 0;
    int failed = 0;
    const double start = loadbench::NowMs();
    for (size_t i = 0; i < level.size(); ++i) {
        const std::string& file = level[i];
        const double t0 = loadbench::NowMs();
        SDL_Surface* surface = IMG_Load(file.c_str());
        decodeMs += loadbench::NowMs() - t0;
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (!texture) {
            ++failed;
        } else {
            textures.push_back(texture);
            if (shown[i]) room.push_back(texture);
            pixels += static_cast<long>(surface->w) * surface->h;
        }
        SDL_FreeSurface(surface);
    }
    const double loadMs = loadbench::NowMs() - start;
    const size_t levelTextures = textures.size();

    // The rest of what the game held.
    for (const std::string& line : others) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "picture") {
            std::string file;
            std::getline(words >> std::ws, file);
            SDL_Surface* surface = IMG_Load(file.c_str());
            if (SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr) textures.push_back(t);
            SDL_FreeSurface(surface);
            continue;
        }
        int w = 0, h = 0, alpha = 1;
        if (!(words >> w >> h >> alpha) || w <= 0 || h <= 0) continue;
        const Uint32 format = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
        SDL_Texture* t = SDL_CreateTexture(renderer, format, kind == "target" ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) continue;
        if (kind == "target") {
            SDL_SetRenderTarget(renderer, t);
            SDL_RenderClear(renderer);
            SDL_SetRenderTarget(renderer, nullptr);
        } else {
            const std::vector<Uint32> clear(static_cast<size_t>(w) * h, 0);
            SDL_UpdateTexture(t, nullptr, clear.data(), w * 4);
        }
        textures.push_back(t);
    }
    // The room the game shows, drawn once: a renderer's first draws hold memory of their own
    // (llvmpipe compiles its shaders then), which the game's frames hold too.
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : room) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_Rect to{0, 0, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &to);
    }
    SDL_RenderPresent(renderer);
    const loadbench::TMemory after = loadbench::ReadMemory();

    std::printf("peer pictures=%zu textures=%zu failed=%d pixels=%ld decode_ms=%.1f load_ms=%.1f rss_before_kb=%ld "
                "hwm_kb=%ld rss_kb=%ld renderer=%s\n",
                levelTextures, textures.size(), failed, pixels, decodeMs, loadMs, before.rssKb, after.hwmKb, after.rssKb,
                info.name ? info.name : "?");
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

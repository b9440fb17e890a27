/*
 * Brings the engine up step by step, runs the game's main once and takes everything down again.
 * The switches are parsed first, so the help text or a missing data folder ends the run before
 * SDL_Init. The folders and the windowed-only setting are in place before the display opens; the
 * text table, render hooks and script functions follow it. Once SDL has started, a missing display
 * leaves through the same teardown as a normal end.
 */
#include "platform/system/EngineStart.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/TSoundManager.h"
#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/CommandLine.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextSystem.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"

namespace {

std::string DefaultDataFolder() {
    // SDL's path ends with a separator, so "data" is appended directly. The string belongs to the
    // caller and must go back through SDL_free; it may be null, which leads to the relative folder
    // below.
    char* base = SDL_GetBasePath();
    std::string folder;
    if (base) {
        folder = std::string(base) + "data";
        SDL_free(base);
    }
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
    return "data";
}

unsigned StartSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    // Shifting the steady clock left moves its fast-changing low bits into the upper half of the
    // seed, and shifting it right brings higher bits down. The cast then keeps the low bits of the
    // mix.
    return static_cast<unsigned>(wall ^ (mono << 16) ^ (mono >> 16));
}

void InstallRenderHooks() {
    TRenderHooks hooks;
    // Each hook captures nothing and asks for the instance when it is called, so no pointer is
    // stored in the window manager.
    hooks.beginFrame = [] { TRenderer::Instance()->BeginFrame(); };
    hooks.endFrame = [] { TRenderer::Instance()->EndFrame(); };
    hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
    hooks.isForeground = [] { return TPlatform::Instance()->IsForeground(); };
    TWindowManager::Instance()->SetRenderHooks(hooks);
}

// Everything the run made, in an order where nothing outlives what it uses: windows (and the
// window script) first, then sounds, texts and pictures, then the window and SDL.
void Teardown() {
    TWindowManager::DestroyInstance();
    TSoundManager::Instance()->Shutdown();
    TPlatform::Instance()->Shutdown();
    ShutdownText();
    TAnimatedTexture::ClearCache();
    TTexture::ClearCache();
    TRenderer::Instance()->Shutdown();
    SDL_Quit();
}

}  // namespace

int EngineStart(TInstanceHandle, TInstanceHandle, const char* cmdLine, int, TGameMainFunction gameMain, int) {
    const std::string line = cmdLine ? cmdLine : "";
    const TEngineSwitches switches = ParseEngineSwitches(line);
    if (switches.help) {
        // Only the switches: no window, no game.
        std::fputs(EngineSwitchesHelp(), stdout);
        std::fflush(stdout);
        return 0;
    }

    // Once per run: the game's random choices (the first ambience track) differ between runs.
    std::srand(StartSeed());

    const std::string dataFolder = switches.dataFolder.empty() ? DefaultDataFolder() : switches.dataFolder;
    std::error_code ec;
    // With an error code passed in, a path that can't be examined counts as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(dataFolder, ec)) {
        DebugPrintf("EngineStart: no data folder \"%s\" (give one with --data DIR); the game cannot start",
                    dataFolder.c_str());
        return -1;
    }

    // By default SDL posts a quit event when the last window closes; with "0", closing a window
    // doesn't by itself ask the program to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        DebugPrintf("EngineStart: SDL could not start (%s); the game cannot start", SDL_GetError());
        return -1;
    }
    SetDataFolder(dataFolder);
    if (!switches.userFolder.empty()) SetUserFolder(switches.userFolder);

    TPlatform* platform = TPlatform::Instance();
    // Set ahead of SetDisplay, so the first display is already opened under this rule.
    platform->SetWindowedOnly(switches.windowed);
    if (!platform->SetDisplay(1024, 768, false)) {
        DebugPrintf("EngineStart: no display; the game cannot start");
        Teardown();
        return -1;
    }
    platform->LoadTextTable();
    InstallRenderHooks();
    RegisterEngineScriptFunctions();

    int result = 0;
    // The game gets the whole line, engine switches included. Without a main function the run
    // still ends normally with 0.
    if (gameMain) result = gameMain(platform, line.c_str());

    Teardown();
    return result;
}

#pragma once
// What the benchmarks share to run things: the game in-process on a data folder with a user
// folder of its own, and a child program whose standard output comes back as text.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "frame/EngineSettings.h"
#include "platform/audio/TSoundManager.h"
#include "platform/system/EngineStart.h"
#include "platform/video/VideoBackend.h"
#include "play/SceneObjects.h"

namespace benchrun {

// The game as WinMain starts it, with sound off so the figures are the frames', on `data` and a
// temporary user folder removed afterwards.
inline int RunGame(const std::string& data, TGameMainFunction gameMain) {
    char pattern[] = "/tmp/velmora-bench-user-XXXXXX";
    const char* user = mkdtemp(pattern);
    std::string line = "--data " + data + " --windowed";
    if (user) line += std::string(" --user ") + user;
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    ConfigureEngineSettings();
    const int result = EngineStart(nullptr, nullptr, line.c_str(), 1, gameMain, 0);
    if (user) {
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
    }
    return result;
}

// Runs a child with `env` set (an empty value unsets the name) and returns its stdout.
inline std::string RunChild(const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& env) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return std::string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        close(pipeFd[0]);
        close(pipeFd[1]);
        for (const auto& kv : env) {
            if (kv.second.empty())
                unsetenv(kv.first.c_str());
            else
                setenv(kv.first.c_str(), kv.second.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buffer, sizeof(buffer))) > 0) out.append(buffer, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

inline double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// The renderers both programs run on, each with the variables it sets for a child.
struct TRendererSetting {
    std::string name, shortName;
    std::vector<std::pair<std::string, std::string>> env;
};
// The default renderer is whatever SDL picks here (the variables given to the benchmark apply).
// The software one draws into memory only: SDL would otherwise show each frame through a GL
// renderer of its own (the offscreen video driver cannot show memory itself), whose work and
// driver memory would count.
inline std::vector<TRendererSetting> RendererSettings() {
    const char* given = std::getenv("SDL_RENDER_DRIVER");
    return {
        {"default renderer", "default renderer", {{"SDL_RENDER_DRIVER", given ? given : ""}}},
        {"software renderer (SDL_RENDER_DRIVER=software, SDL_FRAMEBUFFER_ACCELERATION=0)", "software renderer",
         {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}},
    };
}

// The renderer this process draws with, as SDL names it.
inline std::string RendererName() {
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = VideoBackendRenderer())
        if (SDL_GetRendererInfo(r, &info) == 0 && info.name) return info.name;
    return "?";
}

// An object the room shows: in it, visible and with a sprite.
inline bool IsDrawnIn(const SSceneObject& o, const TSharedString& room) {
    return o.Location == room && o.visible && o.sprite;
}

}  // namespace benchrun

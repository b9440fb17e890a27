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

#include "frame/EngineSettings.h"
#include "platform/audio/TSoundManager.h"
#include "platform/system/EngineStart.h"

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

}  // namespace benchrun

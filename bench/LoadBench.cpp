// The load benchmark: the game loads a large generated level (ten rooms of 1024 x 768
// backgrounds, fifty objects each: tools/make_large_level.py, into a temporary copy of the data
// folder), and its peer of plain SDL (bench_load_peer) loads the same picture files serially,
// in turns, first on the renderer SDL picks by itself, then on the software one. For the game
// it prints the load time (the loading screen's first load step to the game window's opening),
// the loader's span (its first to its last load step), the longest frame of the loading screen
// and its memory; for the peer its serial decode and load times and its memory; then the
// ratios.
//
//   bench_load [ROUNDS]                          (default 3)
//
// The child: bench_load --game DATA_FOLDER LEVEL TEXTURE_LIST (where it writes what it holds
// once loaded, for the peer).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/BenchRun.h"
#include "bench/LoadMeter.h"
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
#include "platform/script/TScript.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Task.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/video/VideoBackend.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"

namespace fs = std::filesystem;

namespace {

using benchrun::Ratio;
using benchrun::IsDrawnIn;
using benchrun::RendererName;
using benchrun::RendererSettings;
using benchrun::TRendererSetting;
using benchrun::RunChild;

const char* const kLevel = "bench_large";
const double kTimeoutMs = 60000;

// ---------------------------------------------------------------- the game's side

// A picture of the data folder as a file: its name as given, with ".png" or with ".jpg".
std::string RealPath(const TSharedString& picture) {
    if (picture.IsEmpty()) return std::string();
    std::string real;
    std::error_code ec;
    for (const std::string& name : {picture.Str(), picture.Str() + ".png", picture.Str() + ".jpg"})
        if (ResolvePath(TSharedString(name), false, real) && fs::is_regular_file(real, ec)) return fs::absolute(real).string();
    return std::string();
}

TWindow* Find(const char* name) { return TWindowManager::Instance()->GetRoot()->FindDescendant(name, -1); }

// Runs on every idle fetch, once per frame: the time between two runs is a frame.
class TLoadWatch : public TTask {
public:
    TLoadWatch(const std::string& level, const std::string& textureList) : mLevel(level), mTextureList(textureList) {}
    void Run() override {
        const double now = loadbench::NowMs();
        if (mStart == 0) mStart = now;
        if (now - mStart > kTimeoutMs) {
            std::printf("error=the level did not load in time (step %d)\n", gGameContext.loadStep);
            Finish();
            return;
        }
        if (mDone) return;
        if (!mStarted) {
            // The menu's "Play" without the logos and the menu: the loading screen over them, on
            // the large level (the profile the game made at start names its first level).
            gGameContext.SetLevelName(TSharedString(mLevel));
            mBefore = loadbench::ReadMemory();
            TWindowManager::Instance()->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')");
            mStarted = true;
            return;
        }
        const int step = gGameContext.loadStep;
        if (mFirstStep == 0 && step > 0) {
            mFirstStep = now;  // just after the frame of the first load step
            mLast = now;
            return;
        }
        if (mFirstStep == 0) return;
        TQEGameWindow* game = WindowCast<TQEGameWindow>(Find("GameWindow"));
        // Frames of the loading screen: from its first load step to the hand-over, which
        // opens the game window.
        if (mOpened == 0 && now - mLast > mLongest) {
            mLongest = now - mLast;
            // The step the frame left the loader at; 19 for the hand-over (after step 18).
            mLongestAt = game ? 19 : step;
        }
        if (mOpened == 0 && std::getenv("BENCH_LOAD_FRAMES")) {
            // With the memory at each frame, to see in which step the peak is reached.
            const loadbench::TMemory memory = loadbench::ReadMemory();
            std::fprintf(stderr, "frame %.1f ms, step %d, VmRSS %ld kB, VmHWM %ld kB%s\n", now - mLast, step,
                         memory.rssKb, memory.hwmKb, game ? ", hand-over" : "");
        }
        mLast = now;
        if (mOpened == 0) ++mFrames;
        if (mLastStep == 0 && step == TQEGameContext::kLevelLoaded) mLastStep = now;
        if (game && mOpened == 0) mOpened = now;
        // Measured until the game window has faded in, so that its first frames count for memory.
        if (!game || !game->IsFullyShown()) return;
        const loadbench::TMemory after = loadbench::ReadMemory();
        WriteTextures();
        std::printf("game load_ms=%.1f span_ms=%.1f longest_frame_ms=%.1f longest_at=%d frames=%d rss_before_kb=%ld "
                    "hwm_kb=%ld rss_kb=%ld renderer=%s\n",
                    mOpened - mFirstStep, mLastStep - mFirstStep, mLongest, mLongestAt, mFrames, mBefore.rssKb, after.hwmKb,
                    after.rssKb, RendererName().c_str());
        Finish();
    }

private:
    // What the game holds for the peer to make alike: its pictures by file (the large level's
    // marked, and those of the room it shows), the rest by size.
    void WriteTextures() const {
        std::ofstream out(mTextureList);
        const std::string levelArt = std::string("assets/locations/") + mLevel + "/";
        std::set<const TTexture*> shown;
        if (const TQEGameRoom* room = gGameContext.roomManager ? gGameContext.roomManager->GetCurrentRoom() : nullptr) {
            shown.insert(room->background.get());
            for (const SSceneObject& o : gGameContext.sceneObjects.objects)
                if (IsDrawnIn(o, room->name)) shown.insert(o.sprite->GetTexture().get());
        }
        ForEachLiveTexture([&](TTexture& t) {
            const std::string path = t.IsRenderTexture() ? std::string() : RealPath(t.GetName());
            if (!path.empty() && t.GetName().Str().rfind(levelArt, 0) == 0)
                out << (shown.count(&t) ? "shown " : "level ") << path << '\n';
            else if (!path.empty())
                out << "picture " << path << '\n';
            else if (t.IsRenderTexture() && !t.Native()->texture)
                return;  // never drawn into nor drawn: nothing made of it yet
            else
                out << (t.IsRenderTexture() ? "target " : "plain ") << t.GetWidth() << ' ' << t.GetHeight() << ' '
                    << (t.HasAlpha() ? 1 : 0) << '\n';
        });
    }
    void Finish() {
        std::fflush(stdout);
        mDone = true;
        TWindowManager::Instance()->PostMessage(TMessage(kQuitNow, "bench"));
    }

    std::string mLevel, mTextureList;
    bool mStarted = false, mDone = false;
    double mStart = 0, mFirstStep = 0, mLastStep = 0, mOpened = 0, mLast = 0, mLongest = 0;
    int mFrames = 0, mLongestAt = 0;
    loadbench::TMemory mBefore;
};

std::string gLevel, gTextureList;

int BenchGameMain(TPlatform* platform, const char* cmdLine) {
    TLoadWatch watch(gLevel, gTextureList);
    platform->AddFrameTask(&watch);
    const int result = GameMain(platform, cmdLine);
    platform->RemoveFrameTask(&watch);
    return result;
}

int RunGame(const std::string& data, const std::string& level, const std::string& textureList) {
    gLevel = level;
    gTextureList = textureList;
    return benchrun::RunGame(data, BenchGameMain);
}

// ---------------------------------------------------------------- the driver's side

// The values of "key=value" words on the line starting with `tag`.
struct TFigures {
    std::vector<std::pair<std::string, std::string>> values;
    bool ok = false;
    double Get(const std::string& key) const {
        for (const auto& kv : values)
            if (kv.first == key) return std::atof(kv.second.c_str());
        return 0;
    }
    std::string Text(const std::string& key) const {
        for (const auto& kv : values)
            if (kv.first == key) return kv.second;
        return "?";
    }
};

TFigures Parse(const std::string& out, const std::string& tag) {
    TFigures f;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(tag + " ", 0) != 0) continue;
        std::istringstream words(line.substr(tag.size() + 1));
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq != std::string::npos) f.values.push_back({word.substr(0, eq), word.substr(eq + 1)});
        }
        f.ok = true;
    }
    return f;
}

struct TSums {
    int rounds = 0;
    double loadMs = 0, spanMs = 0, longestMs = 0, peerDecodeMs = 0, peerLoadMs = 0;
    double hwm = 0, grown = 0, peerHwm = 0, peerGrown = 0;
    std::string renderer, peerRenderer;
};

void PrintTable(const std::string& setting, const TSums& s) {
    if (s.rounds == 0) {
        std::printf("\n%s: no figures\n", setting.c_str());
        return;
    }
    const double n = s.rounds;
    std::printf("\n%s (game: %s, peer: %s), mean of %d rounds\n", setting.c_str(), s.renderer.c_str(),
                s.peerRenderer.c_str(), s.rounds);
    std::printf("  game: load %.1f ms, loader's span %.1f ms, longest loading frame %.1f ms (of all rounds)\n",
                s.loadMs / n, s.spanMs / n, s.longestMs);
    std::printf("  peer: serial decode %.1f ms, serial decode and textures %.1f ms\n", s.peerDecodeMs / n,
                s.peerLoadMs / n);
    std::printf("  loader's span / peer's serial decode: %.2fx (of its decode and textures: %.2fx)\n",
                Ratio(s.spanMs, s.peerDecodeMs), Ratio(s.spanMs, s.peerLoadMs));
    std::printf("  peak memory (VmHWM): game %.1f MiB, peer %.1f MiB: %.2fx\n", s.hwm / n / 1024, s.peerHwm / n / 1024,
                Ratio(s.hwm, s.peerHwm));
    std::printf("  grown while loading (VmHWM - VmRSS before): game %.1f MiB, peer %.1f MiB: %.2fx\n",
                s.grown / n / 1024, s.peerGrown / n / 1024, Ratio(s.grown, s.peerGrown));
}

int Drive(int rounds) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string peer = (fs::path(self).parent_path() / "bench_load_peer").string();
    if (!fs::exists(peer)) {
        std::fprintf(stderr, "bench_load: no bench_load_peer beside %s\n", self.c_str());
        return 1;
    }
    // A copy of the data folder with the large level in it (symbolic links would be refused).
    char pattern[] = "/tmp/velmora-bench-data-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::string data = made;
    std::error_code ec;
    fs::copy(GAME_DATA_DIR, data, fs::copy_options::recursive, ec);
    const std::string script = std::string(GAME_TOOLS_DIR) + "/make_large_level.py";
    const double t0 = loadbench::NowMs();
    RunChild({"python3", script, data, kLevel}, {});
    const std::string art = data + "/assets/locations/" + kLevel;
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(art, ec))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path().string());
    std::sort(pictures.begin(), pictures.end());
    if (ec || pictures.empty()) {
        std::fprintf(stderr, "bench_load: %s made no pictures in %s\n", script.c_str(), art.c_str());
        fs::remove_all(data, ec);
        return 1;
    }
    const std::string list = data + "/textures.txt";
    std::printf("large level \"%s\": %zu pictures, made in %.1f s; %d rounds, game and peer in turns\n", kLevel,
                pictures.size(), (loadbench::NowMs() - t0) / 1000, rounds);
    std::fflush(stdout);

    const std::vector<TRendererSetting> settings = RendererSettings();
    std::vector<TSums> sums(settings.size());
    for (size_t s = 0; s < settings.size(); ++s) {
        for (int r = 0; r < rounds; ++r) {
            std::remove(list.c_str());
            const TFigures g = Parse(RunChild({self, "--game", data, kLevel, list}, settings[s].env), "game");
            const TFigures p = Parse(RunChild({peer, list}, settings[s].env), "peer");
            if (!g.ok || !p.ok) {
                std::fprintf(stderr, "bench_load: round %d on the %s gave no figures (game %s, peer %s)\n", r + 1,
                             settings[s].name.c_str(), g.ok ? "ok" : "failed", p.ok ? "ok" : "failed");
                continue;
            }
            TSums& t = sums[s];
            ++t.rounds;
            t.loadMs += g.Get("load_ms");
            t.spanMs += g.Get("span_ms");
            t.longestMs = std::max(t.longestMs, g.Get("longest_frame_ms"));
            t.hwm += g.Get("hwm_kb");
            t.grown += g.Get("hwm_kb") - g.Get("rss_before_kb");
            t.peerDecodeMs += p.Get("decode_ms");
            t.peerLoadMs += p.Get("load_ms");
            t.peerHwm += p.Get("hwm_kb");
            t.peerGrown += p.Get("hwm_kb") - p.Get("rss_before_kb");
            t.renderer = g.Text("renderer");
            t.peerRenderer = p.Text("renderer");
            std::printf("  %s, round %d: game span %.1f ms, longest frame %.1f ms, %.1f MiB; peer decode %.1f ms, "
                        "%.1f MiB\n",
                        settings[s].name.c_str(), r + 1, g.Get("span_ms"), g.Get("longest_frame_ms"),
                        g.Get("hwm_kb") / 1024, p.Get("decode_ms"), p.Get("hwm_kb") / 1024);
            std::fflush(stdout);
        }
    }
    fs::remove_all(data, ec);
    for (size_t s = 0; s < settings.size(); ++s) PrintTable(settings[s].name, sums[s]);
    std::printf("\ntargets: the loader's span at most 0.60x the peer's serial decode; no loading frame over 50 ms; "
                "peak memory at most 1.10x the peer's\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--game") == 0) return RunGame(argv[2], argv[3], argv[4]) == 0 ? 0 : 1;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_load [ROUNDS]\n");
        return 2;
    }
    return Drive(rounds);
}

// The frame benchmark: the game and its peer of plain SDL (bench_peer) over the same room,
// one after the other in turns, on the default renderer and on the software one. It prints, for
// both programs, the CPU time per frame (main thread and whole process), frames per second and
// the main thread's wake-ups per second, with the game's figures over the peer's.
//
// The room is the busiest of the sample levels: the one with the most objects shown once its
// level has loaded. The game runs as it ships, from its own main function and data folder,
// with sound off in both programs so that the figures are the frames'; a frame task of the
// benchmark passes the logos, the sound message and the introduction, switches to the room once
// the game window has faded in, writes down for the peer what the room shows (background,
// objects, the particles of its effects at that moment), measures and ends the run. A room where nothing moves by itself is
// run once more, the game alone, for its wake-ups.
//
//   bench_frame [SECONDS_PER_RUN [ROUNDS]]      (defaults 4 and 3)
//
// The children: bench_frame --scan LEVEL, bench_frame --game LEVEL ROOM SECONDS SCENE_FILE.
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/FrameMeter.h"
#include "frame/CursorManager.h"
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
#include "frame/ScreenWidth.h"
#include "frame/WindowSnapshot.h"
#include "gui/FadeWindow.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Task.h"
#include "platform/files/VirtualFs.h"
#include "platform/particles/TParticleEmitter.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TRenderer.h"
#include "platform/video/VideoBackend.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/GameWindow.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace fs = std::filesystem;

namespace {

using benchrun::Ratio;
using benchrun::IsDrawnIn;
using benchrun::RendererName;
using benchrun::RendererSettings;
using benchrun::TRendererSetting;
using benchrun::RunChild;

const double kWarmupSeconds = 1.0;
const double kStageTimeoutMs = 30000;

// ---------------------------------------------------------------- the game's side

// A picture of the data folder as a file (the benchmark's own pictures are files already).
std::string RealPath(const TSharedString& picture) {
    std::error_code ec;
    if (fs::path(picture.Str()).is_absolute() && fs::is_regular_file(picture.Str(), ec)) return picture.Str();
    std::string real;
    for (const std::string& name : {picture.Str(), picture.Str() + ".png"})
        if (ResolvePath(TSharedString(name), false, real) && fs::is_regular_file(real)) return fs::absolute(real).string();
    return std::string();
}


float Lerp(float a, float b, float t) { return a + (b - a) * t; }
bool ShowsGlow(const SSceneObject& o);

// One line per draw of the peer: source rectangle, destination, turn in degrees, alpha, blend
// mode (the engine's numbers), tint, picture.
class TSceneWriter {
public:
    explicit TSceneWriter(const std::string& file) : mOut(file) {}

    void Draw(const TIntRect& s, float x, float y, float w, float h, float degrees, float alpha, int blend,
              const TRgbaColor& tint, const TSharedString& picture) {
        const std::string path = RealPath(picture);
        if (path.empty()) return;
        mOut << "draw " << s.left << ' ' << s.top << ' ' << s.Width() << ' ' << s.Height() << ' ' << x << ' ' << y << ' '
             << w << ' ' << h << ' ' << degrees << ' ' << Byte(alpha) << ' ' << blend << ' ' << Byte(tint.r) << ' '
             << Byte(tint.g) << ' ' << Byte(tint.b) << ' ' << path << '\n';
    }
    void Comment(const std::string& text) { mOut << "# " << text << '\n'; }

    // The particles an effect shows now, as the particle system draws them (its child effects
    // in their layers around it), each a picture of its own.
    void Effect(TSprite* sprite, float alpha) {
        const TFxSpriteRef fx = TFxSprite::Cast(sprite);
        if (!fx || !fx->IsVisible()) return;
        const std::vector<TSpriteRef>& children = fx->GetChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->GetLayer() < 0; ++i) Effect(children[i].get(), alpha);
        const TLuaParticleSystem& system = fx->GetSystem();
        for (int e = 0; e < system.GetEmitterCount(); ++e) Particles(system.GetEmitter(e), fx->drawOffset, alpha);
        for (; i < children.size(); ++i) Effect(children[i].get(), alpha);
    }

private:
    static int Byte(float v) { return static_cast<int>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)); }

    void Particles(const TParticleEmitter& emitter, const TVec3& offset, float alpha) {
        if (!emitter.texture) return;
        const TParticleEmitterSpec& spec = emitter.GetSpec();
        const float tw = static_cast<float>(emitter.texture->GetWidth()), th = static_cast<float>(emitter.texture->GetHeight());
        for (const TParticle& p : emitter.GetParticles()) {
            const float t = p.life > 0 ? p.age / p.life : 1.0f;
            TRgbaColor c = spec.color;
            if (spec.hasColorEnd) c = TRgbaColor(Lerp(c.r, spec.colorEnd.r, t), Lerp(c.g, spec.colorEnd.g, t),
                                                 Lerp(c.b, spec.colorEnd.b, t), Lerp(c.a, spec.colorEnd.a, t));
            const float a = spec.alpha.At(t) * c.a * alpha;
            const float size = spec.size.At(t) * p.scale;
            if (a <= 0.0f || size <= 0.0f) continue;
            const float w = tw * size, h = th * size;
            Draw(TIntRect(0, 0, static_cast<int>(tw), static_cast<int>(th)), p.pos.x + offset.x - w / 2,
                 p.pos.y + offset.y - h / 2, w, h, p.rotation * 57.2957795f, a, spec.blend < 0 ? 0 : spec.blend,
                 TRgbaColor(c.r, c.g, c.b, 1), emitter.texture->GetName());
        }
    }

    std::ofstream mOut;
};

// The game's own picture right of the scene (the HUD as it shows now), into a PNG file.
bool SaveHudPicture(TWindow* game, const std::string& file) {
    const TTextureRef shot = TakeWindowSnapshot(game);
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!shot || !shot->LockPixels(pixels, pitch)) return false;
    const int left = TQEGameWindow::kSceneWidth + GetExtraScreenWidth() / 2, w = 1024 - TQEGameWindow::kSceneWidth, h = 768;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = false;
    if (surface) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, pixels + y * pitch + left, w * 4u);
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_FreeSurface(surface);
    }
    shot->UnlockPixels();
    return saved;
}

// The tutorial note as it shows now, as one picture cut to what it covers, like the HUD's side:
// the part of the note's window that is not transparent. False when no note shows.
bool SaveNotePicture(const std::string& file, TIntRect& where) {
    if (!gGameContext.tutorial.shown) return false;
    const int w = 1024 + GetExtraScreenWidth(), h = 768;
    const TTextureRef shot = TTexture::CreateRenderTexture(w, h, true);
    if (!shot || !TRenderer::Instance()->BeginRenderTarget(shot, true)) return false;
    TRenderer::Instance()->SetDrawOrigin(static_cast<float>(GetExtraScreenWidth() / 2), 0);
    gGameContext.tutorial.Draw();
    TRenderer::Instance()->EndRenderTarget();
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!shot->LockPixels(pixels, pitch)) return false;
    int left = w, top = h, right = 0, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[y * pitch + x].GetAlpha() > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    bool saved = false;
    if (left < right) {
        where = TIntRect(left, top, right, bottom);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, where.Width(), where.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            for (int y = 0; y < where.Height(); ++y)
                std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, pixels + (top + y) * pitch + left,
                            where.Width() * 4u);
            saved = IMG_SavePNG(surface, file.c_str()) == 0;
            SDL_FreeSurface(surface);
        }
    }
    shot->UnlockPixels();
    return saved;
}

// The room's background and shown objects as the game draws them, in its order (the door over
// the rest), with the particles its effects show at this moment; then the HUD's side and the
// tutorial note, each as one picture, as a program of its own could keep a panel that does not
// change.
void WriteScene(const TQEGameRoom& room, TWindow* game, const std::string& file) {
    TSceneWriter out(file);
    out.Comment("the room \"" + room.name.Str() + "\": source rectangle, destination, turn, alpha, blend, tint, picture");
    const TRgbaColor white(1, 1, 1, 1);
    if (room.background) {
        const int w = room.background->GetWidth(), h = room.background->GetHeight();
        out.Draw(TIntRect(0, 0, w, h), 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1, 0, white,
                 room.background->GetName());
    }
    std::vector<SSceneObject*> order;
    SSceneObject* door = nullptr;
    for (SSceneObject& o : gGameContext.sceneObjects.objects) {
        if (!IsDrawnIn(o, room.name)) continue;
        if (o.image == "locations/common/anims/door.xml")
            door = &o;
        else
            order.push_back(&o);
    }
    if (door) order.push_back(door);
    for (SSceneObject* o : order) {
        const SObjectPosition& p = o->positions[0];
        const float degrees = p.angle * 57.2957795f;
        if (o->kind == kSceneObjectPicture) {
            const TTextureRef t = o->sprite->GetTexture();
            if (!t) continue;
            const float w = t->GetWidth() * o->scale, h = t->GetHeight() * o->scale;
            out.Draw(TIntRect(0, 0, t->GetWidth(), t->GetHeight()), p.x - w / 2, p.y - h / 2, w, h, degrees, o->alpha, 0,
                     white, t->GetName());
        } else if (o->kind == kSceneObjectAnimation) {
            const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(o->sprite);
            TIntRect source, frame;
            if (!anim || !anim->GetImage() || !anim->GetCurrentFrameRects(source, frame)) continue;
            out.Draw(source, p.x + frame.left * o->scale, p.y + frame.top * o->scale, frame.Width() * o->scale,
                     frame.Height() * o->scale, degrees, o->alpha, 0, white, anim->GetImage()->GetName());
        } else if (o->kind == kSceneObjectEffect) {
            out.Effect(o->sprite.get(), o->alpha);
        }
        // The glow on the way into a close-up, as the scene objects draw it.
        if (ShowsGlow(*o)) out.Effect(o->placeFx.get(), 1);
    }
    const std::string hud = file + ".hud.png";
    if (SaveHudPicture(game, hud)) {
        const int w = 1024 - TQEGameWindow::kSceneWidth;
        out.Draw(TIntRect(0, 0, w, 768), static_cast<float>(TQEGameWindow::kSceneWidth), 0, static_cast<float>(w), 768, 0,
                 1, 0, white, TSharedString(hud));
    }
    const std::string note = file + ".note.png";
    TIntRect where;
    if (SaveNotePicture(note, where))
        out.Draw(TIntRect(0, 0, where.Width(), where.Height()), static_cast<float>(where.left), static_cast<float>(where.top),
                 static_cast<float>(where.Width()), static_cast<float>(where.Height()), 0, 1, 0, white, TSharedString(note));
    // The pointer last, as the game draws its own above everything.
    const TQECursorManager* cursors = TQECursorManager::GetInstance();
    if (cursors && !cursors->hidden && cursors->customCursor && cursors->currentCursor >= 0 &&
        cursors->currentCursor < TQECursorManager::kCursorCount) {
        const SCursorSlot& slot = cursors->slots[cursors->currentCursor];
        const TTextureRef t = slot.sprite && !TAnimatedSprite::Cast(slot.sprite) ? slot.sprite->GetTexture() : TTextureRef();
        if (t) {
            const float w = static_cast<float>(t->GetWidth()), h = static_cast<float>(t->GetHeight());
            out.Draw(TIntRect(0, 0, t->GetWidth(), t->GetHeight()), cursors->position.x + slot.offsetX - w / 2,
                     cursors->position.y + slot.offsetY - h / 2, w, h, 0, 1, 0, white, t->GetName());
        }
    }
}

int CountShown(const TSharedString& room) {
    int n = 0;
    for (const SSceneObject& o : gGameContext.sceneObjects.objects)
        if (IsDrawnIn(o, room) && o.kind != kSceneObjectNoImage && o.kind != kSceneObjectUnknown) ++n;
    return n;
}

bool ShowsGlow(const SSceneObject& o) {
    if (!o.active || !o.placeFx) return false;
    for (const STaskLink& link : o.MouseClick) {
        const SLogicTask* task = gGameContext.levelLogic.TaskAt(link.taskIndex);
        if (task && task->kind == kTaskSwitchPlace && task->state == kTaskActive) return true;
    }
    return false;
}

// What moves in the room by itself: shown effects (the glow on a way into a close-up too) and
// animations that play.
int CountMoving(const TSharedString& room) {
    int n = 0;
    for (SSceneObject& o : gGameContext.sceneObjects.objects) {
        if (!IsDrawnIn(o, room)) continue;
        if (o.kind == kSceneObjectEffect || ShowsGlow(o)) ++n;
        if (o.kind == kSceneObjectAnimation)
            if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(o.sprite))
                if (anim->IsPlaying(-1)) ++n;
    }
    return n;
}

struct TRunPlan {
    bool scan = false;
    std::string room;
    double seconds = 4;
    std::string sceneFile;
};
TRunPlan gPlan;

TWindow* Find(const char* name) { return TWindowManager::Instance()->GetRoot()->FindDescendant(name, -1); }

void Quit() { TWindowManager::Instance()->PostMessage(TMessage(kQuitNow, "bench")); }

// Runs on every idle fetch, which is once per frame; it has no time of its own and wakes nobody.
class TBenchDriver : public TTask {
public:
    void Run() override {
        const double now = framebench::ClockMs(CLOCK_MONOTONIC);
        if (mStageStart == 0) mStageStart = now;
        if (now - mStageStart > kStageTimeoutMs) {
            std::printf("error=the game did not reach stage %d in time\n", mStage);
            std::fflush(stdout);
            Quit();
            mStage = kDone;
            return;
        }
        switch (mStage) {
            case kFirstScreen: {
                // Each logo takes Escape once it has faded in; then the main menu starts the story,
                // as its "Play" does (the level opens for no player too).
                TWindowManager* manager = TWindowManager::Instance();
                TGUI_FadeWindow* top = WindowCast<TGUI_FadeWindow>(manager->TopModal());
                if (!top || !top->IsFullyShown()) return;
                // The message that no sound device is open (sound is off here) takes Escape too.
                if (top->GetName() == TSharedString("logo") || top->GetName() == TSharedString("OkDialog")) {
                    PushEscape();
                    return;
                }
                if (top->GetName() != TSharedString("mainmenu")) return;
                manager->WindowScript()->DoLuaString(
                    "if GetNumUsers() > 0 then StartStory() else DoModal('scripts/loading.lua') end");
                Next(kGameShown, now);
                return;
            }
            case kGameShown: {
                TQEGameWindow* game = WindowCast<TQEGameWindow>(Find("GameWindow"));
                if (!game || !game->IsFullyShown() || gGameContext.loadStep != TQEGameContext::kLevelLoaded ||
                    !gGameContext.roomManager)
                    return;
                if (gPlan.scan) {
                    TQEGameRoomManager* rooms = gGameContext.roomManager;
                    for (int i = 0; i < rooms->GetRoomCount(); ++i)
                        if (TQEGameRoom* r = rooms->RoomAt(i))
                            if (!r->isCloseUp)
                                std::printf("room %s %d %d\n", r->name.CStr(), CountShown(r->name), CountMoving(r->name));
                    std::fflush(stdout);
                    Quit();
                    mStage = kDone;
                    return;
                }
                Next(kStory, now);
                return;
            }
            case kStory: {
                // A story scene opening the level (the introduction) goes on with clicks, as a
                // player moves its captions on; the room is measured once none has shown for a while.
                if (gGameContext.miniGames.fade > 0.0f) {
                    mStageStart = now;
                    if (now - mLastClick >= kStoryClickMs) {
                        PushClick(450, 450);
                        mLastClick = now;
                    }
                    return;
                }
                if (now - mStageStart < kStoryQuietMs) return;
                gGameContext.roomManager->SwitchRoomByName(TSharedString(gPlan.room), true);
                Next(kSettle, now);
                return;
            }
            case kSettle: {
                TQEGameRoom* room = gGameContext.roomManager ? gGameContext.roomManager->GetCurrentRoom() : nullptr;
                if (!room || room->name != TSharedString(gPlan.room) ||
                    gGameContext.roomManager->state != TQEGameRoomManager::kStateNormal || now - mStageStart < kWarmupSeconds * 1000)
                    return;
                if (!gPlan.sceneFile.empty()) WriteScene(*room, Find("GameWindow"), gPlan.sceneFile);
                mMeter.Start(TWindowManager::Instance()->FrameCount());
                Next(kMeasure, now);
                return;
            }
            case kMeasure:
                mStageStart = now;  // no time-out while measuring
                if (mMeter.ElapsedMs() < gPlan.seconds * 1000) return;
                mMeter.Stop(TWindowManager::Instance()->FrameCount(), RendererName());
                Quit();
                mStage = kDone;
                return;
            default:
                return;
        }
    }

private:
    enum { kFirstScreen, kGameShown, kStory, kSettle, kMeasure, kDone };
    static constexpr double kStoryClickMs = 400, kStoryQuietMs = 1500;
    void Next(int stage, double now) {
        mStage = stage;
        mStageStart = now;
    }
    static void PushEscape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    }

    // A left click at (x, y) of the window, with the move that brings the pointer there.
    static void PushClick(int x, int y) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }

    int mStage = kFirstScreen;
    double mStageStart = 0;
    double mLastClick = 0;
    framebench::TFrameMeter mMeter;
};

int BenchGameMain(TPlatform* platform, const char* cmdLine) {
    TBenchDriver driver;
    platform->AddFrameTask(&driver);
    const int result = GameMain(platform, cmdLine);
    platform->RemoveFrameTask(&driver);
    return result;
}

// The game as WinMain starts it, on the repository's data folder and a user folder of its own.
int RunGame(const std::string& level) {
    gGameContext.SetLevelName(TSharedString(level));
    return benchrun::RunGame(GAME_DATA_DIR, BenchGameMain);
}

// ---------------------------------------------------------------- the driver's side

struct TFigures {
    unsigned frames = 0;
    double wallMs = 0, threadMs = 0, processMs = 0;
    long wakeups = 0;
    std::string renderer;
    bool ok = false;

    void Add(const TFigures& o) {
        frames += o.frames;
        wallMs += o.wallMs;
        threadMs += o.threadMs;
        processMs += o.processMs;
        wakeups += o.wakeups;
        if (renderer.empty()) renderer = o.renderer;
        ok = true;
    }
    double ThreadPerFrame() const { return frames ? threadMs / frames : 0; }
    double ProcessPerFrame() const { return frames ? processMs / frames : 0; }
    double Fps() const { return wallMs > 0 ? frames * 1000.0 / wallMs : 0; }
    double WakeupsPerSecond() const { return wallMs > 0 ? wakeups * 1000.0 / wallMs : 0; }
};

TFigures ParseFigures(const std::string& out) {
    TFigures f;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("frames=", 0) != 0) continue;
        char renderer[64] = {0};
        if (std::sscanf(line.c_str(), "frames=%u wall_ms=%lf thread_cpu_ms=%lf process_cpu_ms=%lf wakeups=%ld renderer=%63s",
                        &f.frames, &f.wallMs, &f.threadMs, &f.processMs, &f.wakeups, renderer) == 6) {
            f.renderer = renderer;
            f.ok = true;
        }
    }
    return f;
}

void PrintTable(const std::string& setting, const TFigures& game, const TFigures& peer) {
    std::printf("\n%s (game: %s, peer: %s)\n", setting.c_str(), game.renderer.c_str(), peer.renderer.c_str());
    std::printf("  %-34s %10s %10s %8s\n", "", "game", "peer", "ratio");
    auto row = [](const char* what, double g, double p, const char* format) {
        char gs[32], ps[32];
        std::snprintf(gs, sizeof(gs), format, g);
        std::snprintf(ps, sizeof(ps), format, p);
        std::printf("  %-34s %10s %10s %7.2fx\n", what, gs, ps, Ratio(g, p));
    };
    row("CPU per frame, main thread (ms)", game.ThreadPerFrame(), peer.ThreadPerFrame(), "%.3f");
    row("CPU per frame, whole process (ms)", game.ProcessPerFrame(), peer.ProcessPerFrame(), "%.3f");
    row("frames per second", game.Fps(), peer.Fps(), "%.1f");
    row("main-thread wake-ups per second", game.WakeupsPerSecond(), peer.WakeupsPerSecond(), "%.1f");
    std::printf("  %-34s %10.2f %10.2f\n", "wake-ups per frame", Ratio(game.WakeupsPerSecond(), game.Fps()),
                Ratio(peer.WakeupsPerSecond(), peer.Fps()));
}

int Drive(double seconds, int rounds) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string peer = (fs::path(self).parent_path() / "bench_peer").string();
    if (!fs::exists(peer)) {
        std::fprintf(stderr, "bench_frame: no bench_peer beside %s\n", self.c_str());
        return 1;
    }
    // The busiest room of the sample levels.
    std::string bestLevel, bestRoom, stillLevel, stillRoom;
    int best = -1;
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_DATA_DIR) / "levels"))
        if (entry.is_directory()) levels.push_back(entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
        std::istringstream lines(RunChild({self, "--scan", level}, {{"SDL_RENDER_DRIVER", "software"}}));
        std::string word, room;
        int count = 0, moving = 0;
        while (lines >> word) {
            if (word != "room" || !(lines >> room >> count >> moving)) continue;
            std::printf("%s/%s: %d objects shown, %d of them moving\n", level.c_str(), room.c_str(), count, moving);
            if (count > best) {
                best = count;
                bestLevel = level;
                bestRoom = room;
            }
            if (moving == 0 && stillRoom.empty()) {
                stillLevel = level;
                stillRoom = room;
            }
        }
    }
    if (best < 0) {
        std::fprintf(stderr, "bench_frame: no room found (see the scan's output)\n");
        return 1;
    }
    std::printf("busiest: %s/%s, %d objects; %d rounds of %.0f s each, game and peer in turns\n", bestLevel.c_str(),
                bestRoom.c_str(), best, rounds, seconds);
    std::fflush(stdout);

    const std::string scene = "/tmp/velmora-bench-scene-" + std::to_string(getpid()) + ".txt";
    const std::string secondsText = std::to_string(seconds);
    const std::vector<TRendererSetting> settings = RendererSettings();
    std::vector<std::pair<TFigures, TFigures>> results;
    for (const TRendererSetting& setting : settings) {
        TFigures game, peerFigures;
        const auto& env = setting.env;
        for (int r = 0; r < rounds; ++r) {
            const TFigures g = ParseFigures(RunChild({self, "--game", bestLevel, bestRoom, secondsText, scene}, env));
            const TFigures p = ParseFigures(RunChild({peer, scene, secondsText, std::to_string(kWarmupSeconds)}, env));
            if (!g.ok || !p.ok) {
                std::fprintf(stderr, "bench_frame: round %d of the %s gave no figures (game %s, peer %s)\n", r + 1,
                             setting.name.c_str(), g.ok ? "ok" : "failed", p.ok ? "ok" : "failed");
                continue;
            }
            std::printf("  %s, round %d: game %.3f ms/frame %.1f fps, peer %.3f ms/frame %.1f fps\n", setting.shortName.c_str(),
                        r + 1, g.ThreadPerFrame(), g.Fps(), p.ThreadPerFrame(), p.Fps());
            std::fflush(stdout);
            game.Add(g);
            peerFigures.Add(p);
        }
        results.push_back({game, peerFigures});
    }
    // A room where nothing moves by itself: only the screens' steps should wake the game.
    std::vector<TFigures> still;
    if (!stillRoom.empty())
        for (const TRendererSetting& setting : settings)
            still.push_back(ParseFigures(RunChild({self, "--game", stillLevel, stillRoom, secondsText, scene}, setting.env)));
    std::remove(scene.c_str());
    std::remove((scene + ".hud.png").c_str());
    std::remove((scene + ".note.png").c_str());
    for (size_t i = 0; i < settings.size(); ++i) PrintTable(settings[i].name, results[i].first, results[i].second);
    if (stillRoom.empty()) {
        std::printf("\nstill scene: no sample room where nothing moves\n");
    } else {
        std::printf("\nstill scene %s/%s (nothing moves by itself), the game alone:\n", stillLevel.c_str(), stillRoom.c_str());
        for (size_t i = 0; i < still.size(); ++i)
            std::printf("  %-34s %.1f fps, %.1f wake-ups per second, %.2f per frame, %.3f ms CPU per frame\n",
                        settings[i].shortName.c_str(), still[i].Fps(),
                        still[i].WakeupsPerSecond(), Ratio(still[i].WakeupsPerSecond(), still[i].Fps()),
                        still[i].ThreadPerFrame());
    }
    std::printf("\ntargets: CPU per frame at most 1.10x the peer's; at most 2 wake-ups per frame in a still scene\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--scan") == 0) {
        gPlan.scan = true;
        return RunGame(argv[2]) == 0 ? 0 : 1;
    }
    if (argc >= 6 && std::strcmp(argv[1], "--game") == 0) {
        gPlan.room = argv[3];
        gPlan.seconds = std::atof(argv[4]);
        gPlan.sceneFile = argv[5];
        return RunGame(argv[2]) == 0 ? 0 : 1;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (!(seconds > 0) || rounds < 1) {
        std::fprintf(stderr, "usage: bench_frame [SECONDS_PER_RUN [ROUNDS]]\n");
        return 2;
    }
    return Drive(seconds, rounds);
}

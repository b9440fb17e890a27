// Sprite drawing through the engine against the same SDL calls made by hand, into a
// 1024 x 768 render target, plus the cost of pixel hit tests. Prints ours/raw per case.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TSprite.h"
#include "platform/video/VideoBackend.h"

namespace {
// Times n discs drawn into one render target in three ways: by hand with SDL, through the engine's
// picture, and through its sprite. All three take their positions from the same Place function and
// work on one Fixture, built at the first use, so a case differs from its peer only in the drawing
// code. The renderer must be ready before that first use, which is why main prepares it before it
// registers and runs the cases. RatioReporter keeps the times under the benchmark names, and main
// builds the same names again to divide engine time by raw time; the hit tests stand outside that
// table.
enum Kind { kPlain, kRotated, kScaled, kAlpha };
// Indexed by Kind, so the order must match the enum. These words are also part of the benchmark
// names that main looks up at the end.
const char* const kKindNames[] = {"plain", "rotated", "scaled", "alpha"};
const int kSize = 32;

struct Fixture {
    TTextureRef target;
    TTextureRef picture;
    // Raw changes the alpha modulation of this texture, so sharing the engine's picture would
    // alter state the engine relies on.
    SDL_Texture* raw = nullptr;  // the same picture as a texture of its own
    TSpriteRef sprite;
    TAnimatedSpriteRef animated;
    std::string folder;

    Fixture() {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        // mkdtemp writes the final name over the X's, hence a writable array and not a string
        // literal.
        folder = mkdtemp(pattern);
        SetDataFolder(folder);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize * 4, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize * 4; ++x) {
                const int dx = x % kSize - kSize / 2, dy = y - kSize / 2;
                // The remainder repeats the disc in each of the four frames: x = 48 gives 48 % 32
                // - 16 = 0, the middle column of the second frame. The corners stay clear, so
                // drawing has to blend and a hit test can miss.
                const bool inside = dx * dx + dy * dy < (kSize / 2) * (kSize / 2);
                // The pitch is in bytes and the pointer steps by four, hence the division.
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = inside ? 0xFFC08040u : 0u;
            }
        IMG_SavePNG(s, (folder + "/sheet.png").c_str());
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect r{0, 0, kSize, kSize};
        // Copies the first frame with its alpha as it stands, without blending it into the new
        // surface.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &r, one, nullptr);
        IMG_SavePNG(one, (folder + "/disc.png").c_str());
        FILE* f = std::fopen((folder + "/disc.xml").c_str(), "w");
        std::fprintf(f, "<animation image=\"sheet.png\"><frames width=\"%d\" height=\"%d\" count=\"4\"/>"
                        "<sequence name=\"DoAnim\" loop=\"1\" ms=\"50\"/></animation>", kSize, kSize);
        std::fclose(f);

        target = TTexture::CreateRenderTexture(1024, 768, true);
        picture = TTexture::Get("disc");
        // Same pixel format as the surface, so its rows can be uploaded unconverted.
        // SDL_UpdateTexture copies them, and the surfaces can be freed afterwards.
        raw = SDL_CreateTexture(VideoBackendRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        SDL_UpdateTexture(raw, nullptr, one->pixels, one->pitch);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(one);
        SDL_FreeSurface(s);
        TSprite::CreateShared(sprite, 0, picture);
        TAnimatedSprite::CreateShared(animated, 0);
        animated->SetTexture(TAnimatedTexture::Get("disc"));
        animated->Play("DoAnim");
    }
};

// The callers fetch the fixture ahead of their timed loops, so building it is not measured. It is
// never deleted, so no destructor touches the textures while the program exits.
Fixture& Get() {
    static Fixture* f = new Fixture();
    return *f;
}

// Where sprite i goes, and how it is drawn.
struct Placement {
    // The centre in target pixels, the turn in radians, and the scale relative to kSize.
    float x, y, angle, scale, alpha;
};
// Depends on nothing but i and kind, so each way of drawing gets the same layout. Centres stay
// within x 12 to 1011 and y 14 to 753, inside the target: i = 100 gives 3700 % 1000 + 12 = 712 and
// 9100 % 740 + 14 = 234.
Placement Place(int i, Kind kind) {
    Placement p{static_cast<float>((i * 37) % 1000 + 12), static_cast<float>((i * 91) % 740 + 14), 0, 1, 1};
    if (kind == kRotated) p.angle = (i % 360) * 0.0174533f;
    // Scales of 1.5, 1.75 and 2 in turn, so sides of 48, 56 and 64 pixels.
    if (kind == kScaled) p.scale = 1.5f + (i % 3) * 0.25f;
    if (kind == kAlpha) p.alpha = 0.5f;
    return p;
}

void OursTexture(benchmark::State& state, Kind kind) {
    Fixture& f = Get();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TRenderer::Instance()->BeginRenderTarget(f.target, true);
        for (int i = 0; i < n; ++i) {
            const Placement p = Place(i, kind);
            f.picture->DrawSprite(p.x, p.y, p.alpha, p.scale, p.angle);
        }
        // SDL queues its draw commands; the flush makes each iteration pay for carrying them out.
        // Raw does the same.
        SDL_RenderFlush(VideoBackendRenderer());
        TRenderer::Instance()->EndRenderTarget();
    }
}

void OursSprite(benchmark::State& state, Kind kind) {
    Fixture& f = Get();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TRenderer::Instance()->BeginRenderTarget(f.target, true);
        for (int i = 0; i < n; ++i) {
            const Placement p = Place(i, kind);
            // Building the spec is part of what drawing a sprite costs, so it stays inside the
            // timed loop.
            TDrawSpec spec(TVec2(p.x, p.y), p.alpha, p.scale);
            if (p.angle != 0) spec.transform.ApplyRotation(p.angle);
            f.sprite->Draw(spec);
        }
        SDL_RenderFlush(VideoBackendRenderer());
        TRenderer::Instance()->EndRenderTarget();
    }
}

void Raw(benchmark::State& state, Kind kind) {
    Fixture& f = Get();
    SDL_Renderer* r = VideoBackendRenderer();
    SDL_Texture* target = NativeTexture(*f.target);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        // Set once per pass, since all sprites of a kind share one alpha; 128 is 0.5 * 255 rounded
        // up.
        SDL_SetTextureAlphaMod(f.raw, kind == kAlpha ? 128 : 255);
        for (int i = 0; i < n; ++i) {
            const Placement p = Place(i, kind);
            const float w = kSize * p.scale;
            // SDL wants the top left corner: at scale 1.75 the side is 56, so the corner lies 28
            // left of and above the centre.
            const SDL_FRect dst{p.x - w / 2, p.y - w / 2, w, w};
            if (p.angle != 0)
                SDL_RenderCopyExF(r, f.raw, nullptr, &dst, p.angle * 57.2957795f, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(r, f.raw, nullptr, &dst);
        }
        SDL_RenderFlush(r);
        SDL_SetRenderTarget(r, nullptr);
    }
}

void HitPlain(benchmark::State& state) {
    Fixture& f = Get();
    int hits = 0, i = 0;
    for (auto _ : state) {
        TDrawSpec spec(TVec2(100, 100));
        spec.transform.ApplyRotation(0.3f);
        // Sweeps x from 90 to 109, so that the test does not ask for the same point each time.
        hits += f.sprite->TestHit(TIntPoint(90 + (i++ % 20), 100), spec, 1);
    }
    benchmark::DoNotOptimize(hits);
}

void HitAnimated(benchmark::State& state) {
    Fixture& f = Get();
    int hits = 0, i = 0;
    for (auto _ : state) {
        hits += f.animated->TestHit(TIntPoint(90 + (i++ % 20), 100), TDrawSpec(TVec2(100, 100)), 1);
    }
    benchmark::DoNotOptimize(hits);
}

// The game's own test of animated pictures: the frame copied into a fresh render texture,
// then its pixels locked.
void HitAnimatedByCopy(benchmark::State& state) {
    Fixture& f = Get();
    int hits = 0;
    for (auto _ : state) {
        TIntRect source, frame;
        f.animated->GetCurrentFrameRects(source, frame);
        // Made anew in each iteration on purpose: creating the texture is part of the cost being
        // compared.
        TTextureRef copy = TTexture::CreateRenderTexture(source.Width(), source.Height(), true);
        copy->CopyRect(f.animated->GetImage(), source, 0, 0);
        TPackedColor* px;
        int pitch;
        if (copy->LockPixels(px, pitch)) {
            // With pitch counted in pixels this is column 10 of row 10, which is 6 left of and 6
            // above the disc's centre: 36 + 36 = 72 is below 256, so it is opaque.
            hits += px[10 * pitch + 10].GetAlpha() > 0;
            copy->UnlockPixels();
        }
    }
    benchmark::DoNotOptimize(hits);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The times are in each benchmark's own unit, so two of them may be divided only if their
        // units agree, as those of the drawing cases do.
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The least CPU time when repetitions ran (--benchmark_repetitions), else the single run's:
    // what others do on a shared machine only ever adds to a run.
    double Time(const std::string& name) const {
        // Looks for "raw/plain/100_min" first, then "raw/plain/100". A case that did not run, say
        // because of a filter, yields 0.
        auto it = times.find(name + "_min");
        if (it == times.end()) it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }
};
}  // namespace

int main(int argc, char** argv) {
    // The last 0 keeps a driver already set in the environment. It has to come before the renderer
    // starts, as SDL reads the variable when it opens video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TRenderer::Instance()->EnsureReady();
    for (int k = kPlain; k <= kAlpha; ++k) {
        const Kind kind = static_cast<Kind>(k);
        const std::string name = kKindNames[k];
        for (auto* b : {benchmark::RegisterBenchmark(("raw/" + name).c_str(), Raw, kind),
                        benchmark::RegisterBenchmark(("texture/" + name).c_str(), OursTexture, kind),
                        benchmark::RegisterBenchmark(("sprite/" + name).c_str(), OursSprite, kind)})
            b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
                return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
            });
    }
    benchmark::RegisterBenchmark("hit/plain", HitPlain);
    benchmark::RegisterBenchmark("hit/animated", HitAnimated);
    benchmark::RegisterBenchmark("hit/animated-by-copy", HitAnimatedByCopy)->Unit(benchmark::kMicrosecond);
    // Ours and raw in turns, several times each, and the least CPU times compared: run one after
    // the other, a case and its peer meet different loads of a shared machine and caches.
    std::vector<char*> args(argv, argv + argc);
    // The argument list points into these three strings, so they must outlive the call to
    // Initialize.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool given = false;
    // Compares the prefix alone, so "--benchmark_repetitions=5" counts. Either option on the
    // command line drops all three defaults.
    for (int i = 1; i < argc; ++i)
        given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0 ||
                std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    if (!given) {
        args.insert(args.begin() + 1, {&interleave[0], &repetitions[0], &aggregates[0]});
    }
    // Counted before the closing null pointer is added, as argc leaves it out too.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nours / raw SDL, least CPU time of the runs (goal: at most 1.1)\n");
    for (int k = kPlain; k <= kAlpha; ++k)
        for (const char* n : {"100", "1000", "10000"}) {
            const std::string suffix = std::string(kKindNames[k]) + "/" + n;
            const double raw = reporter.Time("raw/" + suffix);
            // No raw time means nothing to divide by, so the row is left out.
            if (raw <= 0) continue;
            std::printf("  %-14s DrawSprite %.2f   TSprite::Draw %.2f\n", suffix.c_str(),
                        reporter.Time("texture/" + suffix) / raw, reporter.Time("sprite/" + suffix) / raw);
        }
    benchmark::Shutdown();
    return 0;
}

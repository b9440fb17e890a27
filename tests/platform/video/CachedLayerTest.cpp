// A kept picture of a part of the screen must give exactly the pixels its draws give, every
// frame, and must give way to the draws themselves whenever it could not.
#include "tests/platform/video/VideoTestUtil.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/video/TCachedLayer.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/VideoBackend.h"

using namespace videotest;

namespace {

// The side panel of a 1024 x 768 screen, as the game's HUD has it.
const TIntRect kSide(816, 0, 1024, 768);

void OpaqueFill(const TIntRect& area, const TRgbaColor& colour = TRgbaColor(0, 0, 0, 1)) {
    TRenderer::Instance()->FillRect(area, colour);
}

class CachedLayerTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        if (!TRenderer::Instance()->OpenDisplay(1024, 768, false)) {
            // The run on a GL renderer (GAME_TEST_GL) skips where none can be made.
            if (std::getenv("GAME_TEST_GL")) GTEST_SKIP() << "no GL renderer here";
            FAIL() << "no display";
        }
        // Soft edges, half-transparent pixels and a colour gradient, so that filtering and
        // blending show in every pixel.
        WritePicture("soft.png", 37, 23, [](int x, int y) {
            const uint32_t a = static_cast<uint32_t>(40 + (x * 215) / 36);
            return (a << 24) | (static_cast<uint32_t>(x * 7) << 16) | (static_cast<uint32_t>(y * 11) << 8) | 0x80u;
        });
        WriteQuadrants("quad.png", 16, 16);
        soft = TTexture::Get("soft");
        quad = TTexture::Get("quad");
        ASSERT_TRUE(soft && quad);
    }
    void TearDown() override {
        TCachedLayer::SetEnabled(true);
        TRenderer::Instance()->SetDrawOrigin(0, 0);
        TRenderer::Instance()->SetBlendMode(kBlendNormal);
        VideoTest::TearDown();
    }

    // One frame on the screen: black, a stripe the block may not touch, then the block, with
    // the layer when one is given. Returns the whole screen.
    std::vector<TPackedColor> Frame(const std::function<void()>& block, TCachedLayer* layer, const TIntRect& area) {
        TRenderer* r = TRenderer::Instance();
        r->BeginFrame();
        r->FillRect(TIntRect(0, 300, 1024, 340), TRgbaColor(0.2f, 0.6f, 0.9f, 1));
        if (layer) layer->Begin(area);
        block();
        if (layer) layer->End();
        std::vector<TPackedColor> out;
        int w = 0, h = 0;
        r->GetWindowSize(w, h);
        EXPECT_TRUE(r->ReadPixels(TIntRect(0, 0, w, h), out));
        r->EndFrame();
        return out;
    }
    std::vector<TPackedColor> Direct(const std::function<void()>& block, const TIntRect& area = kSide) {
        TCachedLayer::SetEnabled(false);
        std::vector<TPackedColor> out = Frame(block, nullptr, area);
        TCachedLayer::SetEnabled(true);
        return out;
    }

    // The first pixel where two screens differ, or "" when none does.
    static std::string Difference(const std::vector<TPackedColor>& a, const std::vector<TPackedColor>& b) {
        if (a.size() != b.size()) return "sizes differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].argb != b[i].argb) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %zu: %08X, drawn directly %08X", i, a[i].argb, b[i].argb);
                return text;
            }
        return "";
    }

    TTextureRef soft, quad;
};

struct TBlockCase {
    const char* name;
    std::function<void(CachedLayerTest&, TTextureRef soft, TTextureRef quad)> draw;
};

}  // namespace

// Every kind of draw the engine makes (text is drawn as pictures too), at fractional places, scaled, turned, tinted, mirrored
// and sheared: the kept picture shows what the draws show, on the frame it is made and after.
TEST_F(CachedLayerTest, KeptPictureGivesExactlyThePixelsOfItsDraws) {
    const std::vector<TBlockCase> cases = {
        {"sprites", [](CachedLayerTest&, TTextureRef s, TTextureRef q) {
             s->DrawSprite(900.3f, 100.7f, 0.7f, 1.0f);
             s->DrawSprite(931.55f, 150.25f, 1.0f, 0.83f);
             s->DrawSprite(920.0f, 200.0f, 0.55f, 1.37f, 0.4f);
             q->DrawSprite(960.5f, 260.5f, 1.0f, 2.5f, 0.0f, kDrawFlipX);
             q->DrawSprite(990.0f, 400.0f, 0.3f, -1.0f);
         }},
        {"draw specs", [](CachedLayerTest&, TTextureRef s, TTextureRef q) {
             TDrawSpec tinted(TVec2(910.4f, 500.6f), 0.8f, 1.2f);
             tinted.tint = TRgbaColor(0.3f, 1.0f, 0.6f, 0.9f);
             tinted.transform.ApplyRotation(-0.3f);
             s->Draw(tinted);
             TDrawSpec part(TVec2(850.25f, 560.0f), 1.0f, 3.0f);
             part.flags = kDrawSourceRect | kDrawPivot;
             part.source = TIntRect(4, 2, 12, 14);
             part.pivot = TVec2(1.5f, 2.5f);
             q->Draw(part);
             TDrawSpec sheared(TVec2(960.0f, 650.0f));
             sheared.transform.m[1].x = 0.6f;  // shear: drawn as triangles
             sheared.transform.m[0].x = -1.4f;
             s->Draw(sheared);
             q->DrawRegion(TIntRect(-4, 0, 12, 16), 830.5f, 700.2f, 40.0f, 33.3f, 0.6f);
         }},
        {"fills and blend modes", [](CachedLayerTest&, TTextureRef s, TTextureRef q) {
             TRenderer* r = TRenderer::Instance();
             r->FillRect(TIntRect(830, 20, 900, 90), TRgbaColor(0.9f, 0.2f, 0.1f, 0.45f));
             r->SetBlendMode(kBlendAdditive);
             s->DrawSprite(860.0f, 60.0f, 0.9f, 2.0f);
             r->FillRect(TIntRect(850, 40, 1000, 70), TRgbaColor(0.1f, 0.3f, 0.2f, 0.5f));
             r->SetBlendMode(kBlendModulate);
             q->DrawSprite(950.0f, 120.0f, 1.0f, 4.0f);
             r->SetBlendMode(kBlendMultiplicative);
             s->DrawSprite(900.0f, 160.0f, 1.0f, 3.0f);
             r->SetBlendMode(kBlendOpaque);
             s->DrawSprite(980.0f, 220.0f, 1.0f, 1.0f);
             r->SetBlendMode(kBlendNormal);
         }},
    };
    for (const TBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = [&] {
            OpaqueFill(kSide);
            c.draw(*this, soft, quad);
        };
        const std::vector<TPackedColor> direct = Direct(block);
        TCachedLayer layer;
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(Difference(Frame(block, &layer, kSide), direct), "") << "frame " << frame;
        EXPECT_EQ(layer.GetRenderCount(), 1);
        EXPECT_EQ(layer.GetReuseCount(), 2);
    }
}

// A block drawn relative to a window's origin (the game's screen is wider by its extra width).
TEST_F(CachedLayerTest, AreaFollowsTheDrawOrigin) {
    ASSERT_TRUE(TRenderer::Instance()->OpenDisplay(1280, 768, false));
    TRenderer::Instance()->SetLogicalSize(1280, 768);
    const auto block = [&] {
        TRenderer::Instance()->SetDrawOrigin(128, 0);
        OpaqueFill(kSide, TRgbaColor(0.1f, 0.1f, 0.3f, 1));
        soft->DrawSprite(870.6f, 330.2f, 0.9f, 1.5f, 0.2f);
        quad->DrawSprite(1000.0f, 700.0f);
    };
    std::vector<TPackedColor> direct;
    {
        TCachedLayer::SetEnabled(false);
        TRenderer* r = TRenderer::Instance();
        r->BeginFrame();
        block();
        EXPECT_TRUE(r->ReadPixels(TIntRect(0, 0, 1280, 768), direct));
        r->EndFrame();
        TCachedLayer::SetEnabled(true);
    }
    TCachedLayer layer;
    for (int frame = 0; frame < 2; ++frame) {
        TRenderer* r = TRenderer::Instance();
        r->BeginFrame();
        r->SetDrawOrigin(128, 0);
        layer.Begin(kSide);
        block();
        layer.End();
        std::vector<TPackedColor> shown;
        EXPECT_TRUE(r->ReadPixels(TIntRect(0, 0, 1280, 768), shown));
        r->EndFrame();
        ASSERT_EQ(shown.size(), direct.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) differing += shown[i].argb != direct[i].argb;
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
    EXPECT_EQ(layer.GetRenderCount(), 1);
    EXPECT_EQ(layer.GetReuseCount(), 1);
}

// Whatever changes in the block is drawn at once: a place, an alpha, the pixels of a picture
// it draws, another picture.
TEST_F(CachedLayerTest, AnyChangeOfTheDrawsOrOfTheirPicturesIsDrawnAtOnce) {
    TTextureRef canvas = TTexture::CreateRenderTexture(20, 20, true);
    TRenderer::Instance()->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(1, 0, 0, 1), true, canvas);
    float x = 900.0f, alpha = 1.0f;
    TTextureRef picture = soft;
    const auto block = [&] {
        OpaqueFill(kSide);
        picture->DrawSprite(x, 100.0f, alpha);
        canvas->DrawSprite(950.0f, 300.0f);
    };
    TCachedLayer layer;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a place", [&] { x = 900.5f; }},
        {"an alpha", [&] { alpha = 0.99f; }},
        {"another picture", [&] { picture = quad; }},
        {"a picture drawn into", [&] {
             TRenderer::Instance()->FillRect(TIntRect(5, 5, 15, 15), TRgbaColor(0, 1, 0, 1), true, canvas);
         }},
        {"a picture's pixels", [&] {
             TPackedColor* px = nullptr;
             int pitch = 0;
             ASSERT_TRUE(canvas->LockPixels(px, pitch));
             px[0].argb = 0xFF0000FFu;
             canvas->UnlockPixels();
         }},
        {"a picture copied into", [&] { canvas->CopyRect(quad, TIntRect(0, 0, 16, 16), 2, 2); }},
    };
    int renders = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        Frame(block, &layer, kSide);  // the picture is up to date
        renders = layer.GetRenderCount();
        change.second();
        EXPECT_EQ(Difference(Frame(block, &layer, kSide), Direct(block)), "");
        EXPECT_EQ(layer.GetRenderCount(), renders + (change.first == std::string("nothing") ? 0 : 1));
    }
}

// A block that does not cover its area first, or draws past it, or is drawn into a render
// target, is drawn as it comes.
TEST_F(CachedLayerTest, BlocksItCannotStandInForAreDrawnAsTheyCome) {
    const std::vector<TBlockCase> cases = {
        {"no fill first", [](CachedLayerTest&, TTextureRef s, TTextureRef) { s->DrawSprite(900, 100); }},
        {"a translucent fill first", [](CachedLayerTest&, TTextureRef s, TTextureRef) {
             OpaqueFill(kSide, TRgbaColor(0, 0, 0, 0.9f));
             s->DrawSprite(900, 100);
         }},
        {"a fill of part of the area", [](CachedLayerTest&, TTextureRef s, TTextureRef) {
             OpaqueFill(TIntRect(816, 0, 1024, 700));
             s->DrawSprite(900, 100);
         }},
        {"a picture reaching left of the area", [](CachedLayerTest&, TTextureRef s, TTextureRef) {
             OpaqueFill(kSide);
             s->DrawSprite(820.3f, 100.6f, 0.8f, 1.0f);
         }},
        {"a turned picture whose corner leaves the area", [](CachedLayerTest&, TTextureRef s, TTextureRef) {
             OpaqueFill(kSide);
             s->DrawSprite(1010.0f, 400.0f, 1.0f, 1.0f, 0.7f);
         }},
        {"a picture over the scene", [](CachedLayerTest&, TTextureRef, TTextureRef q) {
             OpaqueFill(kSide);
             q->DrawSprite(400.0f, 320.0f, 0.7f, 3.0f);
         }},
    };
    for (const TBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = [&] { c.draw(*this, soft, quad); };
        const std::vector<TPackedColor> direct = Direct(block);
        TCachedLayer layer;
        for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(Difference(Frame(block, &layer, kSide), direct), "");
        EXPECT_EQ(layer.GetRenderCount(), 0);
        EXPECT_EQ(layer.GetReuseCount(), 0);
    }

    // On a screen scaled into a larger window a picture of the area would be scaled after
    // being drawn: drawn as it comes.
    ASSERT_TRUE(TRenderer::Instance()->OpenDisplay(1280, 960, false));
    {
        const auto block = [&] {
            OpaqueFill(kSide);
            soft->DrawSprite(900.4f, 100.2f, 0.8f, 1.3f);
        };
        const std::vector<TPackedColor> direct = Direct(block);
        TCachedLayer scaled;
        for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(Difference(Frame(block, &scaled, kSide), direct), "");
        EXPECT_EQ(scaled.GetRenderCount() + scaled.GetReuseCount(), 0);
    }
    ASSERT_TRUE(TRenderer::Instance()->OpenDisplay(1024, 768, false));

    // Into a render target (a snapshot of the screen): drawn there, with nothing kept.
    TCachedLayer layer;
    const TTextureRef shot = RenderInto(1024, 768, 0, [&] {
        layer.Begin(kSide);
        OpaqueFill(kSide, TRgbaColor(0, 0, 1, 1));
        quad->DrawSprite(900, 100);
        layer.End();
    });
    EXPECT_EQ(PixelAt(shot, 1000, 700), kBlue);
    EXPECT_EQ(PixelAt(shot, 900 - 4, 100 - 4), kRed);
    EXPECT_EQ(layer.GetRenderCount() + layer.GetReuseCount(), 0);
}

// Draws of the block stay in the order they were asked for when one of its pictures changes
// in the middle of it, and a read of the screen sees the block's draws so far.
TEST_F(CachedLayerTest, DrawsKeepTheirOrderWhenAPictureChangesDuringTheBlock) {
    TTextureRef canvas = TTexture::CreateRenderTexture(20, 20, true);
    std::vector<TPackedColor> seen;
    const auto block = [&] {
        TRenderer* r = TRenderer::Instance();
        r->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(1, 0, 0, 1), true, canvas);
        OpaqueFill(kSide);
        canvas->DrawSprite(900.0f, 100.0f);
        r->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(0, 1, 0, 1), true, canvas);
        canvas->DrawSprite(950.0f, 100.0f);
        EXPECT_TRUE(r->ReadPixels(TIntRect(950, 100, 951, 101), seen));
        TPackedColor* px = nullptr;
        int pitch = 0;
        if (canvas->LockPixels(px, pitch)) {
            for (int i = 0; i < 20 * 20; ++i) px[i].argb = 0xFF0000FFu;
            canvas->UnlockPixels();
        }
        canvas->DrawSprite(1000.0f, 100.0f);
    };
    const std::vector<TPackedColor> direct = Direct(block);
    EXPECT_EQ(direct[100 * 1024 + 900].argb, kRed);
    EXPECT_EQ(direct[100 * 1024 + 950].argb, kGreen);
    EXPECT_EQ(direct[100 * 1024 + 1000].argb, kBlue);
    TCachedLayer layer;
    for (int frame = 0; frame < 2; ++frame) {
        seen.clear();
        EXPECT_EQ(Difference(Frame(block, &layer, kSide), direct), "");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].argb | 0xFF000000u, kGreen) << "the read saw the draw before it";
    }
}

namespace {

// The largest difference of one channel between two screens.
int LargestChannelDifference(const std::vector<TPackedColor>& a, const std::vector<TPackedColor>& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = static_cast<int>((a[i].argb >> shift) & 0xFF) - static_cast<int>((b[i].argb >> shift) & 0xFF);
            largest = std::max(largest, d < 0 ? -d : d);
        }
    return largest;
}

bool OnGl() {
    SDL_RendererInfo info{};
    return VideoBackendRenderer() && SDL_GetRendererInfo(VideoBackendRenderer(), &info) == 0 && info.name &&
           std::strncmp(info.name, "opengl", 6) == 0;
}

}  // namespace

// A note over the scene: blended pictures and fills over whatever lies under them. Kept once it
// holds still, on GL renderers only; its pixels are the draws' to within a unit of rounding (the
// software renderer draws it as it comes, exactly). A block that changes every frame (a fade) is
// never kept, and one with a draw that does not blend normally is drawn as it comes.
TEST_F(CachedLayerTest, TranslucentBlockOverTheSceneGivesItsDrawsPixels) {
    if (std::getenv("GAME_TEST_GL") && !OnGl()) GTEST_SKIP() << "no GL renderer here";
    const TIntRect note(100, 250, 420, 380);
    const auto scene = [&] { quad->DrawSprite(260.0f, 315.0f, 1.0f, 12.0f); };
    // The scene under the note is drawn before the layer begins.
    const auto frame = [&](const std::function<void()>& block, TCachedLayer* layer) {
        TRenderer* r = TRenderer::Instance();
        r->BeginFrame();
        scene();
        if (layer) layer->BeginTranslucent(note);
        block();
        if (layer) layer->End();
        std::vector<TPackedColor> out;
        EXPECT_TRUE(r->ReadPixels(TIntRect(0, 0, 1024, 768), out));
        r->EndFrame();
        return out;
    };
    const auto noteOnly = [&] {
        TRenderer::Instance()->FillRect(TIntRect(110, 260, 410, 370), TRgbaColor(0.95f, 0.9f, 0.7f, 0.8f));
        soft->DrawSprite(180.3f, 300.6f, 0.7f, 1.0f);
        TDrawSpec tinted(TVec2(330.5f, 320.25f), 0.9f, 2.2f);
        tinted.tint = TRgbaColor(0.2f, 0.4f, 1.0f, 1.0f);
        soft->Draw(tinted);
        quad->DrawSprite(250.0f, 340.0f, 0.35f, 2.0f);
    };
    const int tolerance = OnGl() ? 1 : 0;
    {
        const std::vector<TPackedColor> direct = frame(noteOnly, nullptr);
        TCachedLayer layer;
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(LargestChannelDifference(frame(noteOnly, &layer), direct), tolerance) << "frame " << i;
        // The first frame is drawn as it comes, the second makes the picture, the rest reuse it.
        EXPECT_EQ(layer.GetRenderCount(), OnGl() ? 1 : 0);
        EXPECT_EQ(layer.GetReuseCount(), OnGl() ? 2 : 0);
    }
    {
        TCachedLayer layer;
        for (int i = 0; i < 4; ++i) {
            const float alpha = 0.2f + 0.2f * static_cast<float>(i);
            const auto fading = [&] { soft->DrawSprite(200.0f, 300.0f, alpha, 3.0f); };
            EXPECT_EQ(Difference(frame(fading, &layer), frame(fading, nullptr)), "") << "frame " << i;
        }
        EXPECT_EQ(layer.GetRenderCount() + layer.GetReuseCount(), 0);
    }
    {
        const auto additive = [&] {
            noteOnly();
            TRenderer::Instance()->SetBlendMode(kBlendAdditive);
            soft->DrawSprite(300.0f, 300.0f, 0.8f, 2.0f);
            TRenderer::Instance()->SetBlendMode(kBlendNormal);
        };
        const std::vector<TPackedColor> direct = frame(additive, nullptr);
        TCachedLayer layer;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Difference(frame(additive, &layer), direct), "");
        EXPECT_EQ(layer.GetRenderCount() + layer.GetReuseCount(), 0);
    }
}

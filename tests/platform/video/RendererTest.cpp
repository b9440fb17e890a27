#include "tests/platform/video/VideoTestUtil.h"

#include "platform/video/VideoBackend.h"

#include <functional>
#include <vector>

using namespace videotest;

TEST(Letterbox, WiderWindowGetsBarsLeftAndRight) {
    const TLetterbox lb = ComputeLetterbox(1024, 768, 1280, 720);
    EXPECT_FLOAT_EQ(lb.scale, 720.0f / 768.0f);
    EXPECT_FLOAT_EQ(lb.offsetX, 160);
    EXPECT_FLOAT_EQ(lb.offsetY, 0);
    const TLetterbox tall = ComputeLetterbox(1024, 768, 1024, 1000);
    EXPECT_FLOAT_EQ(tall.scale, 1);
    EXPECT_FLOAT_EQ(tall.offsetX, 0);
    EXPECT_FLOAT_EQ(tall.offsetY, 116);
}

class RendererTest : public VideoTest {};

TEST_F(RendererTest, WindowOfAnotherAspectMapsBothWays) {
    TRenderer* r = TRenderer::Instance();
    ASSERT_TRUE(r->OpenDisplay(1280, 720, false));
    int w = 0, h = 0;
    r->GetWindowSize(w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    const TVec2 topLeft = r->WindowToLogical(160, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    const TVec2 bottomRight = r->WindowToLogical(1120, 720);
    EXPECT_NEAR(bottomRight.x, 1024, 1e-3);
    EXPECT_NEAR(bottomRight.y, 768, 1e-3);
    EXPECT_LT(r->WindowToLogical(10, 10).x, 0);  // on the bar
    EXPECT_EQ(r->LogicalToWindow(512, 384), TIntPoint(640, 360));
    const TVec2 back = r->WindowToLogical(r->LogicalToWindow(300, 200).x, r->LogicalToWindow(300, 200).y);
    EXPECT_NEAR(back.x, 300, 1.1);
    EXPECT_NEAR(back.y, 200, 1.1);

    // Drawn frames land inside the letterbox; the bars stay black.
    r->BeginFrame();
    r->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(1, 1, 1, 1), true);
    std::vector<TPackedColor> px;
    ASSERT_TRUE(r->ReadPixels(TIntRect(0, 360, 1280, 361), px));
    EXPECT_TRUE(Near(px[100].argb | 0xFF000000, kBlack, 0));
    EXPECT_TRUE(Near(px[170].argb | 0xFF000000, kWhite, 0));
    EXPECT_TRUE(Near(px[1200].argb | 0xFF000000, kBlack, 0));
    r->EndFrame();

    // The extra width of a wide screen widens the logical screen.
    r->SetLogicalSize(1024 + 256, 768);
    EXPECT_EQ(r->GetLogicalWidth(), 1280);
    EXPECT_NEAR(r->WindowToLogical(1240, 720).x, 1280, 1e-3);  // bars of 40 now
    EXPECT_NEAR(r->WindowToLogical(40, 0).x, 0, 1e-3);
    r->SetLogicalSize(1024, 768);
    ASSERT_TRUE(r->OpenDisplay(1024, 768, false));
}

TEST_F(RendererTest, FillRectHonoursOriginAbsoluteAndAlpha) {
    TRenderer* r = TRenderer::Instance();
    r->SetDrawOrigin(100, 100);  // inside a target the origin is 0, 0 and comes back after
    const TTextureRef t = RenderInto(16, 16, kBlack, [r] {
        EXPECT_EQ(r->GetDrawOrigin(), TVec2(0, 0));
        r->SetDrawOrigin(4, 0);
        r->FillRect(TIntRect(0, 0, 2, 2), TRgbaColor(1, 0, 0, 1));           // at 4..6
        r->FillRect(TIntRect(0, 8, 2, 10), TRgbaColor(0, 1, 0, 1), true);    // at 0..2
        r->FillRect(TIntRect(8, 8, 10, 10), TRgbaColor(1, 1, 1, 0.5f), true);
    });
    EXPECT_EQ(r->GetDrawOrigin(), TVec2(100, 100));
    r->SetDrawOrigin(0, 0);
    EXPECT_TRUE(Near(PixelAt(t, 4, 0), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 0, 0), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 6, 0), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 1, 9), kGreen));
    EXPECT_TRUE(Near(PixelAt(t, 8, 8), 0xFF808080));
}

// Black on the freshly cleared screen may be left out, since the clear made it black; black over
// anything drawn since, and black into a render target, must still be painted.
TEST_F(RendererTest, OpaqueBlackPaintsOverWhateverWasDrawnBefore) {
    TRenderer* r = TRenderer::Instance();
    ASSERT_TRUE(r->OpenDisplay(1024, 768, false));
    WriteSolid("red.png", 8, 8, kRed);
    const TTextureRef red = TTexture::Get("red");
    const auto screenPixel = [r](int x, int y) {
        std::vector<TPackedColor> px;
        EXPECT_TRUE(r->ReadPixels(TIntRect(x, y, x + 1, y + 1), px));
        return px.empty() ? 0u : px[0].argb | 0xFF000000u;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> before = {
        {"nothing", [] {}},
        {"a fill", [r] { r->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(1, 0, 0, 1)); }},
        {"a picture", [red] { red->DrawSprite(10, 10, 1.0f, 3.0f); }},
        {"a picture at zero alpha, then one", [red] {
             red->DrawSprite(10, 10, 0.0f);
             red->DrawSprite(10, 10, 1.0f, 3.0f);
         }},
    };
    for (int mode : {kBlendNormal, kBlendOpaque})
        for (const auto& b : before) {
            SCOPED_TRACE(b.first);
            r->BeginFrame();
            b.second();
            r->SetBlendMode(mode);
            r->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(0, 0, 0, 1));
            r->SetBlendMode(kBlendNormal);
            EXPECT_EQ(screenPixel(10, 10), kBlack);
            r->EndFrame();
        }
    // After a frame is shown its pixels are not known to be black.
    r->BeginFrame();
    red->DrawSprite(10, 10, 1.0f, 3.0f);
    r->EndFrame();
    r->FillRect(TIntRect(0, 0, 20, 20), TRgbaColor(0, 0, 0, 1));
    EXPECT_EQ(screenPixel(10, 10), kBlack);

    // In a render target, cleared to transparent or red: black, and opaque.
    r->BeginFrame();
    for (uint32_t background : {kClear, kRed}) {
        const TTextureRef t = RenderInto(8, 8, background, [r] { r->FillRect(TIntRect(0, 0, 8, 8), TRgbaColor(0, 0, 0, 1)); });
        EXPECT_EQ(PixelAt(t, 4, 4), kBlack) << std::hex << background;
    }
    r->EndFrame();
}

TEST_F(RendererTest, BlendModesOfFillsAndTextures) {
    // Source (200,100,50,a=128) over (100,150,200,255); the formulas of each mode.
    struct Case { int mode; uint32_t expected; };
    const Case cases[] = {
        {kBlendNormal, 0xFF967D7D},          // 150,125,125
        {kBlendOpaque, 0x80C86432},          // copied as it is, alpha too
        {kBlendAdditive, 0xFFC8C8E1},        // 200,200,225
        {kBlendModulate, 0xFF4E3B27},        // 78,59,39
        {kBlendMultiplicative, 0xFF80868B},  // 128,134,139
    };
    WriteSolid("src.png", 4, 4, 0x80C86432);
    const TTextureRef src = TTexture::Get("src");
    ASSERT_TRUE(src);
    TRenderer* r = TRenderer::Instance();
    for (const Case& c : cases) {
        const TTextureRef filled = RenderInto(4, 4, 0xFF6496C8, [&] {
            r->SetBlendMode(c.mode);
            r->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(200 / 255.f, 100 / 255.f, 50 / 255.f, 128 / 255.f));
            r->SetBlendMode(kBlendNormal);
        });
        EXPECT_TRUE(Near(PixelAt(filled, 1, 1), c.expected)) << "fill, mode " << c.mode;
        const TTextureRef drawn = RenderInto(4, 4, 0xFF6496C8, [&] {
            r->SetBlendMode(c.mode);
            src->DrawSprite(2, 2);
            r->SetBlendMode(kBlendNormal);
        });
        EXPECT_TRUE(Near(PixelAt(drawn, 1, 1), c.expected)) << "texture, mode " << c.mode;
        // The spec's own mode wins over the renderer's.
        const TTextureRef specced = RenderInto(4, 4, 0xFF6496C8, [&] {
            TDrawSpec spec(TVec2(2, 2));
            spec.blendMode = c.mode;
            r->SetBlendMode(kBlendOpaque);
            src->Draw(spec);
            r->SetBlendMode(kBlendNormal);
        });
        EXPECT_TRUE(Near(PixelAt(specced, 1, 1), c.expected)) << "spec, mode " << c.mode;
    }
    testsupport::LogCapture log;
    r->SetBlendMode(7);
    EXPECT_EQ(r->GetBlendMode(), kBlendNormal);
    EXPECT_EQ(log.Count("blend mode 7"), 1);
}

// An opaque fill in the normal mode gives its own colour whatever lies under it, so it is written
// as it is: per-pixel blending of large fills (the game window's black under the room) cost the
// software renderer more than the whole room's pictures.
TEST_F(RendererTest, OpaqueFillsAreWrittenNotBlended) {
    TRenderer* r = TRenderer::Instance();
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    const TTextureRef opaque = RenderInto(4, 4, 0x80FF0000, [&] {
        r->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(0, 1, 0, 1));
        SDL_GetRenderDrawBlendMode(VideoBackendRenderer(), &mode);
    });
    EXPECT_EQ(PixelAt(opaque, 1, 1), 0xFF00FF00u) << "over a translucent pixel too";
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);

    struct Case { int blend; float alpha; SDL_BlendMode expected; };
    const Case blended[] = {
        {kBlendNormal, 0.5f, SDL_BLENDMODE_BLEND},
        {kBlendAdditive, 1.0f, SDL_BLENDMODE_ADD},  // adds to what is there, opaque or not
        {kBlendModulate, 1.0f, SDL_BLENDMODE_MOD},
    };
    for (const Case& c : blended) {
        RenderInto(4, 4, kBlack, [&] {
            r->SetBlendMode(c.blend);
            r->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(0, 1, 0, c.alpha));
            r->SetBlendMode(kBlendNormal);
            SDL_GetRenderDrawBlendMode(VideoBackendRenderer(), &mode);
        });
        EXPECT_EQ(mode, c.expected) << "mode " << c.blend << ", alpha " << c.alpha;
    }
}

TEST_F(RendererTest, RenderTargetsNestAndRefuseOtherTextures) {
    TRenderer* r = TRenderer::Instance();
    WriteSolid("plain.png", 2, 2, kRed);
    testsupport::LogCapture log;
    EXPECT_FALSE(r->BeginRenderTarget(TTexture::Get("plain"), false));
    EXPECT_FALSE(r->BeginRenderTarget(TTextureRef(), false));
    EXPECT_FALSE(r->InRenderTarget());

    TTextureRef outer = TTexture::CreateRenderTexture(8, 8, true);
    TTextureRef inner = TTexture::CreateRenderTexture(4, 4, true);
    ASSERT_TRUE(r->BeginRenderTarget(outer, true));
    r->FillRect(TIntRect(0, 0, 8, 8), TRgbaColor(0, 0, 1, 1));
    ASSERT_TRUE(r->BeginRenderTarget(inner, true));
    r->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(0, 1, 0, 1));
    r->EndRenderTarget();
    r->FillRect(TIntRect(6, 6, 8, 8), TRgbaColor(1, 0, 0, 1));  // back in the outer one
    inner->DrawSprite(2, 2);
    r->EndRenderTarget();
    EXPECT_FALSE(r->InRenderTarget());
    EXPECT_TRUE(Near(PixelAt(outer, 1, 1), kGreen));
    EXPECT_TRUE(Near(PixelAt(outer, 5, 5), kBlue));
    EXPECT_TRUE(Near(PixelAt(outer, 7, 7), kRed));
    EXPECT_TRUE(Near(PixelAt(inner, 3, 3), kGreen));

    // Without clearing, a second pass draws over what is there; Begin2d nests anywhere.
    ASSERT_TRUE(r->BeginRenderTarget(outer, false));
    r->Begin2d();
    r->Begin2d();
    r->FillRect(TIntRect(0, 0, 1, 1), TRgbaColor(1, 1, 1, 1));
    r->End2d();
    r->End2d();
    r->EndRenderTarget();
    EXPECT_EQ(r->Get2dDepth(), 0);
    EXPECT_TRUE(Near(PixelAt(outer, 0, 0), kWhite));
    EXPECT_TRUE(Near(PixelAt(outer, 1, 1), kGreen));

    // An opaque render texture starts black and reads back opaque.
    TTextureRef opaque = TTexture::CreateRenderTexture(2, 2, false);
    EXPECT_TRUE(Near(PixelAt(opaque, 0, 0), kBlack, 0));
    EXPECT_TRUE(Near(PixelAt(TTexture::CreateRenderTexture(2, 2, true), 0, 0), kClear, 0));
}

TEST_F(RendererTest, OptionsAreStored) {
    TRenderer* r = TRenderer::Instance();
    r->SetOption("vsync", "0");
    r->SetOption("viewportscale", "1");
    EXPECT_EQ(r->GetOption("vsync"), TSharedString("0"));
    EXPECT_EQ(r->GetOption("viewportscale"), TSharedString("1"));
    EXPECT_EQ(r->GetOption("nothing"), TSharedString(""));
}

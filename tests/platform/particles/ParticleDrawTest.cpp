// Particles drawn into a render target land where the simulation put them.
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

struct TPicture {
    std::vector<TPackedColor> pixels;
    int pitch = 0;
    TPackedColor At(int x, int y) const { return pixels[static_cast<size_t>(y * pitch + x)]; }
};

// Draws the effect moved by `offset` into a fresh `side` x `side` transparent target.
TPicture DrawInto(TLuaParticleSystem& s, const TVec2& offset, int side = 64) {
    TPicture pic;
    TTextureRef target = TTexture::CreateRenderTexture(side, side, true);
    EXPECT_TRUE(target);
    if (!target) return pic;
    TRenderer* r = TRenderer::Instance();
    EXPECT_TRUE(r->BeginRenderTarget(target, true));
    s.Draw(offset);
    r->EndRenderTarget();
    TPackedColor* px = nullptr;
    EXPECT_TRUE(target->LockPixels(px, pic.pitch));
    if (px) pic.pixels.assign(px, px + pic.pitch * side);
    target->UnlockPixels();
    return pic;
}

}  // namespace

TEST(ParticleDraw, LightsPixelsAroundTheParticle) {
    SetDataFolder(testsupport::SourceDataDir());
    struct Case {
        int blend;
        float size;
        bool litAt8;  // 8 px right of the centre: inside the 32 px dot, outside the 8 px one
    } cases[] = {{0, 1.0f, true}, {2, 1.0f, true}, {0, 0.25f, false}};
    for (const Case& c : cases) {
        TLuaParticleSystem s;
        const std::string script = "Emitter{ texture = 'fx/spark.png', pos = {10, 14}, burst = 1, life = 10, blend = " +
                                   std::to_string(c.blend) + ", size = " + std::to_string(c.size) + " }";
        ASSERT_TRUE(s.LoadText("dot.lua", script));
        s.Update(12);
        const int blendBefore = TRenderer::Instance()->GetBlendMode();
        const TPicture pic = DrawInto(s, TVec2(30, 20));  // the particle lands at (40, 34)
        ASSERT_FALSE(pic.pixels.empty());
        EXPECT_EQ(TRenderer::Instance()->GetBlendMode(), blendBefore);
        EXPECT_GT(pic.At(40, 34).R(), 200) << c.blend;
        EXPECT_EQ(pic.At(5, 5).R(), 0) << c.blend;
        EXPECT_EQ(pic.At(40, 54).R(), 0) << c.blend;
        EXPECT_EQ(pic.At(48, 34).R() > 40, c.litAt8) << c.blend << " " << c.size;
        if (c.blend == 0) {
            EXPECT_GT(pic.At(40, 34).GetAlpha(), 200);
        }
    }
    SetDataFolder("data");
}

TEST(ParticleDraw, SystemAlphaFadesTheParticles) {
    SetDataFolder(testsupport::SourceDataDir());
    TLuaParticleSystem s;
    ASSERT_TRUE(s.LoadText("fade.lua", "Emitter{ texture = 'fx/spark.png', pos = {32, 32}, burst = 1, life = 10 }"));
    s.Update(12);
    s.SetAlpha(0.5f);
    const TPicture half = DrawInto(s, TVec2());
    s.SetAlpha(0.0f);
    const TPicture none = DrawInto(s, TVec2());
    ASSERT_FALSE(half.pixels.empty());
    ASSERT_FALSE(none.pixels.empty());
    EXPECT_NEAR(half.At(32, 32).GetAlpha(), 128, 8);
    EXPECT_EQ(none.At(32, 32).GetAlpha(), 0);
    SetDataFolder("data");
}

TEST(ParticleDraw, HugeParticlesAreDrawnAtMostTheSideCapAcross) {
    testsupport::TempDir data;
    SetDataFolder(data.Path());
    TTexture::ClearCache();
    data.Write("fx/dot.png", testpng::Solid(16, 16, 0xFFFFFFFFu));
    data.Write("fx/bar.png", testpng::Solid(300, 4, 0xFFFFFFFFu));
    struct SCase {
        const char* what;
        const char* emitter;
        int lit;     // pixels right of the centre still lit
        int unlit;   // and the first ones that stay dark
        int logged;  // log lines about the cap
    } cases[] = {
        // 16 px x 100 x 2 would be 3200 px across; the software renderer made a surface that big.
        {"asked far larger", "texture = 'fx/dot.png', size = 100, scale = 2", 124, 132, 1},
        {"turned as well", "texture = 'fx/dot.png', size = 100, rotation = 30, spin = 90", 124, 185, 1},
        {"within the cap", "texture = 'fx/dot.png', size = 10", 76, 84, 0},
        // An image larger than the cap keeps its own size, but grows no further.
        {"a large image", "texture = 'fx/bar.png', size = 2", 146, 154, 1},
    };
    for (const SCase& c : cases) {
        testsupport::LogCapture log;
        TLuaParticleSystem s;
        ASSERT_TRUE(s.LoadText("big.lua", std::string("Emitter{ pos = {0, 0}, burst = 1, life = 10, ") + c.emitter + " }"))
            << c.what;
        s.Update(12);
        DrawInto(s, TVec2(200, 200), 400);
        const TPicture pic = DrawInto(s, TVec2(200, 200), 400);  // a second draw logs nothing more
        ASSERT_FALSE(pic.pixels.empty());
        EXPECT_GT(pic.At(200 + c.lit, 200).GetAlpha(), 200) << c.what;
        EXPECT_EQ(pic.At(200 + c.unlit, 200).GetAlpha(), 0) << c.what;
        EXPECT_EQ(log.Count("particles larger than 256 pixels"), c.logged) << c.what;
    }
    TTexture::ClearCache();
    SetDataFolder("data");
}

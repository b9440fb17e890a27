// Particles drawn into a render target land where the simulation put them.
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "tests/support/TestSupport.h"

namespace {

struct TPicture {
    std::vector<TPackedColor> pixels;
    int pitch = 0;
    TPackedColor At(int x, int y) const { return pixels[static_cast<size_t>(y * pitch + x)]; }
};

// Draws the effect moved by `offset` into a fresh 64 x 64 transparent target.
TPicture DrawInto(TLuaParticleSystem& s, const TVec2& offset) {
    TPicture pic;
    TTextureRef target = TTexture::CreateRenderTexture(64, 64, true);
    EXPECT_TRUE(target);
    if (!target) return pic;
    TRenderer* r = TRenderer::Instance();
    EXPECT_TRUE(r->BeginRenderTarget(target, true));
    s.Draw(offset);
    r->EndRenderTarget();
    TPackedColor* px = nullptr;
    EXPECT_TRUE(target->LockPixels(px, pic.pitch));
    if (px) pic.pixels.assign(px, px + pic.pitch * 64);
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

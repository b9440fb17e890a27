// The pixel hit test and the fitted draw, on textures made in memory and animations written as
// files into a temporary data folder, read back from render targets.
#include "tests/support/Pixels.h"
#include <sys/resource.h>

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SpriteHelpers.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

const uint32_t kOpaque = 0xFF808080;

// Opaque where (x * 7 + y * 3) % 5 is 0: texels next to each other differ, so an answer one
// texel off is caught.
bool PatternOpaque(int x, int y) { return (x * 7 + y * 3) % 5 == 0; }
uint32_t Pattern(int x, int y) { return PatternOpaque(x, y) ? kOpaque : 0x00808080; }

TTextureRef PatternTexture(int w, int h) {
    std::vector<TPackedColor> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = TPackedColor(Pattern(x, y));
    return TTexture::CreateFromPixels(w, h, pixels.data());
}

TSpriteRef SpriteOf(const TTextureRef& texture) {
    TSpriteRef sprite;
    TSprite::CreateShared(sprite, 0, texture);
    return sprite;
}

class SpriteHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(dir.Path());
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TRenderer::Instance()->SetDrawOrigin(0, 0);
    }
    void TearDown() override {
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
    }

    TManualTime time{5000};
    testsupport::TempDir dir;
};

TEST_F(SpriteHelpers, PlainSpriteMapsScreenPointsToTexels) {
    const TSpriteRef sprite = SpriteOf(PatternTexture(100, 50));
    // The sprite is drawn centred at (200, 300): (150, 275) is texel (0, 0), (249, 324) is (99, 49).
    struct Case { int px, py, column, row; };
    const Case inside[] = {{150, 275, 0, 0}, {151, 275, 1, 0}, {150, 276, 0, 1}, {249, 324, 99, 49},
                           {248, 324, 98, 49}, {200, 300, 50, 25}, {201, 299, 51, 24}};
    for (const Case& c : inside)
        EXPECT_EQ(IsOpaqueAt(c.px, c.py, sprite, 200, 300, 1.0f, 0.0f), PatternOpaque(c.column, c.row))
            << "point (" << c.px << ", " << c.py << ")";
    // Just outside each edge.
    const TIntPoint outside[] = {{250, 300}, {149, 300}, {200, 274}, {200, 325}};
    const TSpriteRef full = SpriteOf(TTexture::CreateFromPixels(100, 50, std::vector<TPackedColor>(5000, TPackedColor(kOpaque)).data()));
    for (const TIntPoint& p : outside) EXPECT_FALSE(IsOpaqueAt(p.x, p.y, full, 200, 300, 1.0f, 0.0f)) << p.x << "," << p.y;
    EXPECT_TRUE(IsOpaqueAt(150, 275, full, 200, 300, 1.0f, 0.0f));
    EXPECT_TRUE(IsOpaqueAt(249, 324, full, 200, 300, 1.0f, 0.0f));
}

TEST_F(SpriteHelpers, PlainSpriteScaleAndRotation) {
    const TSpriteRef full = SpriteOf(TTexture::CreateFromPixels(100, 50, std::vector<TPackedColor>(5000, TPackedColor(kOpaque)).data()));
    // Scale 2: the picture covers 200 x 100 around the position.
    EXPECT_TRUE(IsOpaqueAt(200 + 99, 300 + 49, full, 200, 300, 2.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(200 + 100, 300, full, 200, 300, 2.0f, 0.0f));
    // A quarter turn: the 100 x 50 picture stands 50 wide and 100 high.
    const float quarter = 1.5707964f;
    EXPECT_TRUE(IsOpaqueAt(200, 300 + 45, full, 200, 300, 1.0f, quarter));
    EXPECT_FALSE(IsOpaqueAt(200 + 45, 300, full, 200, 300, 1.0f, quarter));
}

TEST_F(SpriteHelpers, MissesWithoutAPicture) {
    EXPECT_FALSE(IsOpaqueAt(0, 0, TSpriteRef(), 0, 0, 1.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(0, 0, SpriteOf(TTextureRef()), 0, 0, 1.0f, 0.0f));
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    EXPECT_FALSE(IsOpaqueAt(0, 0, anim, 0, 0, 1.0f, 0.0f));
    // Scale 0 divides to infinity: a miss, not a fault.
    const TSpriteRef sprite = SpriteOf(PatternTexture(10, 10));
    EXPECT_FALSE(IsOpaqueAt(5, 5, sprite, 5, 5, 0.0f, 0.0f));
}

TEST_F(SpriteHelpers, AnimatedFrameOfOddWidthIsTestedOnAnEvenCopy) {
    // Two opaque 33 x 20 frames side by side; the second frame lies right after the first, so
    // a test that read the strip instead of a cleared 34 x 20 copy would hit in column 33.
    dir.Write("anim/strip.png", testpng::Encode(66, 20, [](int x, int y) {
        return x < 33 ? Pattern(x, y) : kOpaque;
    }));
    dir.Write("anim/odd.xml",
              "<animation image=\"strip.png\">"
              "<frames width=\"33\" height=\"20\" count=\"2\" originX=\"0\" originY=\"0\"/>"
              "<sequence name=\"DoAnim\" frames=\"0-1\" ms=\"1000\" loop=\"1\"/>"
              "</animation>");
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get("anim/odd.xml"));
    ASSERT_TRUE(anim->GetAnimatedTexture());
    ASSERT_EQ(anim->GetFrameCount(), 2);
    anim->SetCurrentFrame(0);

    // Registration point (0, 0): the frame's texel (c, r) lies at (x + c, y + r).
    for (int r = 0; r < 20; r += 3)
        for (int c = 0; c < 33; ++c)
            EXPECT_EQ(IsOpaqueAt(40 + c, 60 + r, anim, 40, 60, 1.0f, 0.0f), PatternOpaque(c, r)) << c << "," << r;
    EXPECT_FALSE(IsOpaqueAt(40 + 33, 60, anim, 40, 60, 1.0f, 0.0f));  // the copy's padding column
    EXPECT_FALSE(IsOpaqueAt(40 + 34, 60, anim, 40, 60, 1.0f, 0.0f));  // outside the copy
    EXPECT_FALSE(IsOpaqueAt(39, 60, anim, 40, 60, 1.0f, 0.0f));

    // The second frame is all opaque, so it hits everywhere but in the padding.
    anim->SetCurrentFrame(1);
    EXPECT_TRUE(IsOpaqueAt(40 + 32, 60 + 19, anim, 40, 60, 1.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(40 + 33, 60 + 19, anim, 40, 60, 1.0f, 0.0f));
}

TEST_F(SpriteHelpers, AnimatedFrameCountsFromItsRegistrationPoint) {
    dir.Write("reg.png", testpng::Solid(10, 8, kOpaque));
    dir.Write("reg.xml",
              "<animation image=\"reg.png\"><frames width=\"10\" height=\"8\" originX=\"4\" originY=\"2\"/>"
              "<sequence name=\"DoAnim\" frames=\"0\"/></animation>");
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get("reg.xml"));
    ASSERT_TRUE(anim->GetAnimatedTexture());
    EXPECT_TRUE(IsOpaqueAt(100 - 4, 100 - 2, anim, 100, 100, 1.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(100 - 5, 100, anim, 100, 100, 1.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(100, 100 - 3, anim, 100, 100, 1.0f, 0.0f));
    EXPECT_TRUE(IsOpaqueAt(100 + 5, 100 + 5, anim, 100, 100, 1.0f, 0.0f));
    EXPECT_FALSE(IsOpaqueAt(100 + 6, 100, anim, 100, 100, 1.0f, 0.0f));
}

// Peak memory of the process so far, in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(SpriteHelpers, AnimatedFramesAreTestedInTheImageWithoutACopy) {
    // An 8192 x 8192 frame over a 4 x 4 picture: a copy of the frame per test took 256 MB and
    // more on every click.
    dir.Write("big/small.png", testpng::Solid(4, 4, kOpaque));
    dir.Write("big/huge.xml",
              "<animation image=\"small.png\"><frame x=\"0\" y=\"0\" width=\"8192\" height=\"8192\" "
              "originX=\"0\" originY=\"0\"/><sequence name=\"DoAnim\" frames=\"0\"/></animation>");
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get("big/huge.xml"));
    ASSERT_TRUE(anim->GetAnimatedTexture());
    const long before = PeakKilobytes();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(IsOpaqueAt(10 + 3, 20 + 3, anim, 10, 20, 1.0f, 0.0f));
        EXPECT_FALSE(IsOpaqueAt(10 + 4, 20, anim, 10, 20, 1.0f, 0.0f)) << "beyond the picture: transparent";
        EXPECT_FALSE(IsOpaqueAt(10 + 8000, 20 + 8000, anim, 10, 20, 1.0f, 0.0f));
    }
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "hit tests must not allocate the frame's size";
}

TEST_F(SpriteHelpers, PositionsAtTheEndsOfTheIntRangeAreMisses) {
    const TSpriteRef plain = SpriteOf(TTexture::CreateFromPixels(100, 50, std::vector<TPackedColor>(5000, TPackedColor(kOpaque)).data()));
    dir.Write("reg.png", testpng::Solid(10, 8, kOpaque));
    dir.Write("reg.xml", "<animation image=\"reg.png\"><sequence name=\"DoAnim\" frames=\"0\"/></animation>");
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get("reg.xml"));
    ASSERT_TRUE(anim->GetAnimatedTexture());
    const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    for (const TSpriteRef& sprite : {plain, TSpriteRef(anim)}) {
        EXPECT_FALSE(IsOpaqueAt(0, 0, sprite, kMin, kMin, 1.0f, 0.0f));
        EXPECT_FALSE(IsOpaqueAt(kMax, kMax, sprite, kMin, kMin, 1.0f, 0.0f));
        EXPECT_FALSE(IsOpaqueAt(kMin, kMin, sprite, kMax, kMax, 1.0f, 0.0f));
        EXPECT_FALSE(IsOpaqueAt(500, 400, sprite, kMax, 400, 2.0f, 0.5f));
        EXPECT_TRUE(IsOpaqueAt(1000000000, -1000000000, sprite, 1000000000, -1000000000, 1.0f, 0.0f))
            << "far away, but still hit on its own place";
    }
}

using testsupport::PixelAt;

TEST_F(SpriteHelpers, DrawImageFittedStretchesToTheRectangle) {
    // An 8 x 8 picture in quadrants: red, green / blue, white.
    std::vector<TPackedColor> quad(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            quad[y * 8 + x] = TPackedColor(y < 4 ? (x < 4 ? 0xFFFF0000 : 0xFF00FF00) : (x < 4 ? 0xFF0000FF : 0xFFFFFFFF));
    const TTextureRef picture = TTexture::CreateFromPixels(8, 8, quad.data());
    const TTextureRef target = TTexture::CreateRenderTexture(64, 40, true);
    ASSERT_TRUE(picture && target);
    TRenderer* r = TRenderer::Instance();
    ASSERT_TRUE(r->BeginRenderTarget(target, true));
    DrawImageFitted(picture, 8, 4, 40, 20, 1.0f);
    DrawImageFitted(picture, 0, 30, 0, 10, 1.0f);   // no width: nothing
    DrawImageFitted(picture, 0, 30, 10, -1, 1.0f);  // no height: nothing
    DrawImageFitted(TTextureRef(), 0, 30, 10, 10, 1.0f);
    r->EndRenderTarget();

    // The rectangle (8, 4)-(48, 24): each quadrant's middle holds its colour (the renderer may
    // smooth the seams).
    EXPECT_EQ(PixelAt(target, 18, 9), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 38, 9), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(target, 18, 19), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target, 38, 19), 0xFFFFFFFFu);
    // Covered to its edges, and nothing outside it.
    for (const TIntPoint& p : {TIntPoint(8, 4), TIntPoint(47, 4), TIntPoint(8, 23), TIntPoint(47, 23)})
        EXPECT_GT(PixelAt(target, p.x, p.y) >> 24, 0u) << p.x << "," << p.y;
    for (const TIntPoint& p : {TIntPoint(7, 10), TIntPoint(48, 10), TIntPoint(20, 3), TIntPoint(20, 24), TIntPoint(4, 34)})
        EXPECT_EQ(PixelAt(target, p.x, p.y) >> 24, 0u) << p.x << "," << p.y;
}

}  // namespace

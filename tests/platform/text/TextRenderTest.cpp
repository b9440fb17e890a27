/*
 * Draws layouts into a render texture, reads the pixels back and counts them. The fixture makes a
 * clear texture of kW by kH and owns each layout built by Make; Read copies a texture into
 * TPixels, whose Lit counts the covered pixels of a rectangle. The shapes of the letters depend on
 * the font, so the tests ask for a minimum of lit pixels where text belongs and exactly none
 * outside. Render takes a position, a clip height, a scale, a scroll in lines, an alpha and the
 * target, in that order.
 */
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/text/FontTable.h"
#include "platform/text/TTextLayout.h"
#include "platform/text/TextBackend.h"
#include "platform/text/TextSystem.h"
#include "platform/video/TRenderer.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kW = 256;
constexpr int kH = 128;

// A copy of one texture in rows of exactly kW pixels, whatever the row length of the texture was.
// At does not check its arguments, so x must be below kW and y below kH.
struct TPixels {
    std::vector<TPackedColor> p;
    const TPackedColor& At(int x, int y) const { return p[y * kW + x]; }
    // Pixels with any coverage in the rectangle [x0, x1) x [y0, y1).
    int Lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).GetAlpha() > 0) ++n;
        return n;
    }
    int LitAll() const { return Lit(0, 0, kW, kH); }
};

TPixels Read(const TTextureRef& target) {
    TPixels out;
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    // An ASSERT cannot be used in a function that returns a value, so a failed lock is recorded
    // here and an empty result is returned below.
    EXPECT_TRUE(target->LockPixels(pixels, pitch));
    if (!pixels) return out;
    out.p.resize(kW * kH);
    // The pitch counts pixels, not bytes, and may be larger than kW. The copy has to be finished
    // before the unlock, after which the pointer must not be used.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.p[y * kW + x] = pixels[y * pitch + x];
    target->UnlockPixels();
    return out;
}

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(testsupport::SourceDataDir());
        target = TTexture::CreateRenderTexture(kW, kH, true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use target
        // without checking it.
        ASSERT_TRUE(target);
    }
    void TearDown() override {
        for (TTextLayout* t : layouts) TTextLayout::Destroy(t);
        ResetFontTable();
    }
    // The fixture keeps the layout and destroys it in TearDown, so a test must not destroy it
    // itself. The white default makes other colours in the picture easy to tell apart.
    TTextLayout* Make(const char* text, int width = 200, int height = 100, int flags = 0, int size = 20,
                      TRgbaColor color = TRgbaColor(1, 1, 1, 1)) {
        layouts.push_back(TTextLayout::Create(text, width, height, flags, "fonts/arial.mvec", size, color));
        return layouts.back();
    }
    TTextureRef target;
    std::vector<TTextLayout*> layouts;
};

}  // namespace

TEST_F(TextRenderTest, LightsPixelsInsideTheBoxAndNoneBelowTheClip) {
    TTextLayout* t = Make("Hello World\nsecond line\nthird line");
    // The clip runs from y = 10 to 40. The lines start at 10, 30 and 50, so the first fits, the
    // second is cut after 10 rows and the third is left out.
    t->Render(TVec2(10, 10), 30, 1.0f, 0.0f, 1.0f, target);
    TPixels px = Read(target);
    EXPECT_GT(px.Lit(10, 10, 210, 30), 100);
    EXPECT_EQ(px.Lit(0, 40, kW, kH), 0);  // the third line and most of the second are clipped
    EXPECT_EQ(px.Lit(0, 0, kW, 10), 0);
    EXPECT_EQ(px.Lit(0, 0, 10, kH), 0);
}

TEST_F(TextRenderTest, RenderInRectIsRenderAtItsCornerWithItsHeight) {
    TTextLayout* t = Make("Scrolling\ncredits\ntext", 200, 100, kHAlignCenter);
    t->RenderInRect(TIntRect(20, 15, 220, 55), 1.0f, 0.0f, 1.0f, target);
    // The second drawing needs a texture of its own, or both would land on top of each other and
    // nothing could be compared.
    TTextureRef other = TTexture::CreateRenderTexture(kW, kH, true);
    t->Render(TVec2(20, 15), 40, 1.0f, 0.0f, 1.0f, other);
    TPixels a = Read(target), b = Read(other);
    ASSERT_EQ(a.p.size(), b.p.size());
    int differ = 0;
    // Compares the whole packed value, so a difference of one step in any channel counts.
    for (size_t i = 0; i < a.p.size(); ++i) differ += a.p[i].argb != b.p[i].argb;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(a.LitAll(), 100);
    EXPECT_EQ(a.Lit(0, 55, kW, kH), 0);
}

TEST_F(TextRenderTest, FirstShownLineScrollsByLines) {
    TTextLayout* t = Make("Hello\nWorld");
    t->firstShownLine = 1.0f;  // "World" moves up into the first line's place
    t->Render(TVec2(0, 0), 40, 1.0f, 0.0f, 1.0f, target);
    TPixels px = Read(target);
    EXPECT_GT(px.Lit(0, 0, kW, 20), 50);
    // Starts at 21 rather than 20, which leaves one row for the soft edge of the letters.
    EXPECT_EQ(px.Lit(0, 21, kW, kH), 0);

    TTextureRef other = TTexture::CreateRenderTexture(kW, kH, true);
    // Back to 0 so that only the argument of Render scrolls. It counts in lines as well, and 2
    // moves both lines out of view.
    t->firstShownLine = 0.0f;
    t->Render(TVec2(0, 0), 40, 1.0f, 2.0f, 1.0f, other);  // scrolled past the end
    EXPECT_EQ(Read(other).LitAll(), 0);
}

TEST_F(TextRenderTest, ColoursFromTheLayoutAndFromMarkup) {
    TTextLayout* red = Make("Red", 200, 100, 0, 24, TRgbaColor(1, 0, 0, 1));
    red->Render(TVec2(0, 0), 40, 1.0f, 0.0f, 1.0f, target);
    // Same red layout colour as above, so green can only come from the tag, which takes precedence
    // over the layout.
    TTextLayout* green = Make("<font color='00ff00'>Grn</font>", 200, 100, 0, 24, TRgbaColor(1, 0, 0, 1));
    green->Render(TVec2(0, 60), 40, 1.0f, 0.0f, 1.0f, target);
    TPixels px = Read(target);
    int redLit = 0, greenLit = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const TPackedColor& c = px.At(x, y);
            // Pixels at the edges of letters are only partly covered, so only nearly opaque ones
            // are judged.
            if (c.GetAlpha() < 200) continue;
            // The red text is clipped at y = 40 and the green one starts at 60, so the row tells
            // which text a pixel belongs to.
            if (y < 40) {
                redLit += c.R() > 200;
                wrong += c.G() > 30 || c.B() > 30;
            } else {
                greenLit += c.G() > 200;
                wrong += c.R() > 30 || c.B() > 30;
            }
        }
    EXPECT_GT(redLit, 30);
    EXPECT_GT(greenLit, 30);
    EXPECT_EQ(wrong, 0);
}

TEST_F(TextRenderTest, OutlineIsDrawnAroundTheFill) {
    TTextLayout* t = Make("<outline color='0000ff' size='2'>O</outline>", 200, 100, 0, 40);
    t->Render(TVec2(10, 10), 60, 1.0f, 0.0f, 1.0f, target);
    TPixels px = Read(target);
    int blue = 0, white = 0;
    for (const TPackedColor& c : px.p) {
        if (c.GetAlpha() < 200) continue;
        blue += c.B() > 200 && c.R() < 60;
        // White needs all three channels, so a blue pixel of the outline is never counted as fill.
        white += c.R() > 200 && c.G() > 200 && c.B() > 200;
    }
    EXPECT_GT(blue, 40);
    EXPECT_GT(white, 40);
}

TEST_F(TextRenderTest, NothingDrawnForSizeZeroAlphaZeroOrEmptyClip) {
    // Four cases share one texture: size 0 from the start, alpha 0, clip height 0, and a size set
    // to 0 later. A single pixel from any of them fails the check at the end.
    Make("Hello", 200, 100, 0, 0)->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, target);
    TTextLayout* t = Make("Hello");
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 0.0f, target);
    t->Render(TVec2(0, 0), 0, 1.0f, 0.0f, 1.0f, target);
    t->SetFontSize(0);
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, target);
    EXPECT_EQ(Read(target).LitAll(), 0);
}

TEST_F(TextRenderTest, AlphaAndScale) {
    TTextLayout* t = Make("Hello");
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 0.5f, target);
    TPixels half = Read(target);
    uint8_t maxAlpha = 0;
    // The strongest pixel is one the letters cover completely, so it shows the alpha of the
    // drawing alone: half of 255 is about 128.
    for (const TPackedColor& c : half.p) maxAlpha = std::max(maxAlpha, c.GetAlpha());
    EXPECT_NEAR(maxAlpha, 128, 4);

    TTextureRef small = TTexture::CreateRenderTexture(kW, kH, true);
    TTextureRef big = TTexture::CreateRenderTexture(kW, kH, true);
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, small);
    t->Render(TVec2(0, 0), 100, 2.0f, 0.0f, 1.0f, big);
    int smallLit = Read(small).LitAll();
    int bigLit = Read(big).LitAll();
    // Twice the scale covers about four times the area. Three times is asked for, because edge
    // pixels do not grow in the same proportion.
    EXPECT_GT(bigLit, smallLit * 3);
    EXPECT_EQ(Read(big).Lit(0, 41, kW, kH), 0);  // a scaled line is 40 pixels tall
}

TEST_F(TextRenderTest, RepeatedDrawsReuseRenderedText) {
    TTextLayout* t = Make("<b>Cached</b> text");
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, target);
    // Read after the first draw, when both the bold and the plain part have been rendered once.
    int cached = TextImageCacheSize();
    for (int i = 0; i < 10; ++i) {
        // The colour is new in each round, so the stored images must not depend on the colour of
        // the layout. Setting the same text again must not add any either.
        t->SetColor(TRgbaColor(i / 10.0f, 1, 1, 1));
        t->SetText("<b>Cached</b> text");
        t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, target);
    }
    EXPECT_EQ(TextImageCacheSize(), cached);
}

TEST_F(TextRenderTest, ShutdownAndStartAgain) {
    TTextLayout* t = Make("Again");
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, target);
    // The layout is still alive here and is used again below, so it must not hold on to anything
    // that the shutdown released.
    ShutdownText();
    EXPECT_EQ(TextImageCacheSize(), 0);
    TTextureRef fresh = TTexture::CreateRenderTexture(kW, kH, true);
    // A text not drawn before has to be rendered anew, which shows that drawing works again
    // without a separate start call.
    t->SetText("Again!");
    t->Render(TVec2(0, 0), 100, 1.0f, 0.0f, 1.0f, fresh);
    EXPECT_GT(Read(fresh).LitAll(), 50);
}

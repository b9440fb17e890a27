// A dialog block drawn over a red scene and read back: the dimming, the portraits flush with the
// screen's edges, the text windows by the side of the portrait, the picture in the middle, and
// each speaker at its own fade.
#include <string>

#include "platform/video/TRenderer.h"
#include "play/DialogPlayer.h"
#include "tests/play/DialogTestSupport.h"
#include "tests/support/Pixels.h"

using namespace dialogtest;

namespace {

const uint32_t kScene = 0xFFFF0000u;

int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }

class DialogDraw : public DialogWorld {
protected:
    // The player drawn over a red 1024 x 768 scene.
    TTextureRef Render() {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(1, 0, 0, 1));
            player.Draw();
            renderer->EndRenderTarget();
        }
        return target;
    }
    // Shows block 0 of `text` fully, lower speaker included.
    void ShowBlock(const std::string& text) {
        player.StartDialog(Dialog("draw.cfg", text).c_str(), 0, false, false);
        ShowFully();
    }
    static uint32_t At(const TTextureRef& t, int x, int y) { return testsupport::PixelAt(t, x, y); }
    // Pixels much darker than the window inside the rectangle: the text drawn on it.
    static int DarkPixels(const TTextureRef& t, const TIntRect& r) {
        TPackedColor* pixels = nullptr;
        int pitch = 0;
        if (!t || !t->LockPixels(pixels, pitch)) return 0;
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (((pixels[y * pitch + x].argb >> 8) & 0xFF) < 0x80) ++dark;
        t->UnlockPixels();
        return dark;
    }
};

}  // namespace

TEST_F(DialogDraw, LeftUpperAndRightLowerSpeakersSitFlushWithTheScreensEdges) {
    ShowBlock("t1;0;p/left.png;p/pic.png\nt2;1;p/right.png\n-\n");
    const TTextureRef picture = Render();

    // Upper, side 0: portrait (100 x 200) in the top-left corner, window at (300, 20).
    EXPECT_EQ(At(picture, 0, 0), kPortraitLeft);
    EXPECT_EQ(At(picture, 99, 199), kPortraitLeft);
    EXPECT_NE(At(picture, 100, 100), kPortraitLeft);
    EXPECT_NE(At(picture, 50, 200), kPortraitLeft);
    EXPECT_EQ(At(picture, 300, 20), kWindow);
    EXPECT_EQ(At(picture, 744, 129), kWindow);
    EXPECT_NE(At(picture, 299, 60), kWindow);
    EXPECT_NE(At(picture, 500, 19), kWindow);
    EXPECT_NE(At(picture, 500, 130), kWindow);
    EXPECT_GT(DarkPixels(picture, TIntRect(308, 20, 745, 130)), 20) << "its text";

    // Lower, side 1: portrait (120 x 150) with its right edge at 845 and its bottom at 768,
    // window with its bottom-left corner at (90, 748).
    EXPECT_EQ(At(picture, 725, 618), kPortraitRight);
    EXPECT_EQ(At(picture, 844, 767), kPortraitRight);
    EXPECT_NE(At(picture, 845, 700), kPortraitRight);
    EXPECT_NE(At(picture, 724, 700), kPortraitRight);
    EXPECT_NE(At(picture, 800, 617), kPortraitRight);
    EXPECT_EQ(At(picture, 90, 638), kWindow);
    EXPECT_EQ(At(picture, 534, 747), kWindow);
    EXPECT_NE(At(picture, 89, 700), kWindow);
    EXPECT_NE(At(picture, 300, 748), kWindow);
    EXPECT_NE(At(picture, 300, 637), kWindow);
    EXPECT_GT(DarkPixels(picture, TIntRect(98, 638, 535, 748)), 20);

    // The picture in the middle of the scene (40 x 40 at (408, 384)); the scene dimmed to half.
    EXPECT_EQ(At(picture, 388, 364), kPicture);
    EXPECT_EQ(At(picture, 427, 403), kPicture);
    EXPECT_NE(At(picture, 428, 384), kPicture);
    EXPECT_NEAR(Red(At(picture, 200, 400)), 128, 2);
    EXPECT_EQ(At(picture, 200, 400) >> 24, 0xFFu);
}

TEST_F(DialogDraw, TheSidesSwapThePortraitEdgeAndTheWindowPosition) {
    ShowBlock("t1;1;p/right.png\nt2;0;p/left.png\n-\n");
    const TTextureRef picture = Render();
    EXPECT_EQ(At(picture, 725, 0), kPortraitRight) << "upper right: right edge at 845, top at 0";
    EXPECT_EQ(At(picture, 844, 149), kPortraitRight);
    EXPECT_EQ(At(picture, 90, 20), kWindow) << "its window at x 90";
    EXPECT_NE(At(picture, 89, 20), kWindow);
    EXPECT_EQ(At(picture, 0, 568), kPortraitLeft) << "lower left: left edge at 0, bottom at 768";
    EXPECT_EQ(At(picture, 99, 767), kPortraitLeft);
    EXPECT_EQ(At(picture, 300, 747), kWindow) << "its window at x 300";
    EXPECT_NE(At(picture, 299, 747), kWindow);
}

TEST_F(DialogDraw, AnEmptyLowerLineDrawsOnlyTheUpperSpeaker) {
    ShowBlock("t1;0;p/left.png\n\n-\n");
    const TTextureRef picture = Render();
    EXPECT_EQ(At(picture, 300, 20), kWindow);
    EXPECT_NE(At(picture, 90, 747), kWindow);
    EXPECT_NE(At(picture, 300, 747), kWindow);
    EXPECT_NEAR(Red(At(picture, 90, 747)), 128, 2) << "only the dimmed scene below";
}

TEST_F(DialogDraw, ABlockOfTwoEmptySpeakersShowsOnlyTheDimmedScene) {
    ShowBlock("\n\n-\n");
    ASSERT_TRUE(player.active);
    const TTextureRef picture = Render();
    for (const TIntPoint& p : {TIntPoint(0, 0), TIntPoint(400, 60), TIntPoint(408, 384), TIntPoint(300, 747)})
        EXPECT_NEAR(Red(At(picture, p.x, p.y)), 128, 2) << p.x << "," << p.y;
}

TEST_F(DialogDraw, TheLowerSpeakerFadesOnItsOwn) {
    // Instant: the upper speaker is shown at once, the lower one comes over 0.67 s.
    player.StartDialog(Dialog("draw.cfg", "t1;0;p/left.png\nt2;1;p/right.png\n-\n").c_str(), 0, true, false);
    TTextureRef picture = Render();
    EXPECT_EQ(At(picture, 0, 0), kPortraitLeft);
    EXPECT_EQ(At(picture, 300, 20), kWindow);
    EXPECT_NEAR(Red(At(picture, 800, 700)), 128, 2) << "the lower portrait is not there yet";
    Run(1.0f / 3.0f);
    picture = Render();
    const uint32_t half = At(picture, 800, 700);
    EXPECT_NEAR(Red(half), 64, 3) << "half the portrait's green over the dimmed red";
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 128, 3);
}

TEST_F(DialogDraw, TheSceneDarkensWithTheFirstBlockAndBrightensWithTheLast) {
    player.StartDialog(Dialog("draw.cfg", "t1;0;p/left.png\n\n-\nt2;0;p/left.png\n\n-\nt3;0;p/left.png\n\n-\n").c_str(),
                       0, false, false);
    const TIntPoint scene(200, 400);
    EXPECT_EQ(Red(At(Render(), scene.x, scene.y)), 255) << "the first block at fade 0";
    Run(1.0f / 3.0f);  // fade 0.5
    EXPECT_NEAR(Red(At(Render(), scene.x, scene.y)), 191, 2) << "a quarter dark";
    ShowFully();
    player.OnClick(scene);
    Run(1.0f / 3.0f);
    EXPECT_NEAR(Red(At(Render(), scene.x, scene.y)), 128, 2) << "the first block fading out: the scene stays dim";
    Run(0.5f);
    ASSERT_EQ(player.currentBlock, 1);
    EXPECT_NEAR(Red(At(Render(), scene.x, scene.y)), 128, 2) << "a middle block at fade 0";
    EXPECT_NEAR(Red(At(Render(), 10, 10)), 128, 2) << "its portrait not yet there";
    ShowFully();
    player.OnClick(scene);
    Run(0.7f);
    ASSERT_EQ(player.currentBlock, 2);
    ShowFully();
    EXPECT_NEAR(Red(At(Render(), scene.x, scene.y)), 128, 2) << "the last block shown";
    player.OnClick(scene);
    Run(1.0f / 3.0f);
    EXPECT_NEAR(Red(At(Render(), scene.x, scene.y)), 191, 2) << "the last block fading out";
    Run(0.5f);
    ASSERT_FALSE(player.active);
    EXPECT_EQ(Red(At(Render(), scene.x, scene.y)), 255) << "nothing drawn once over";
}

// Sizes are ints: a window taller than the room above its bottom edge still ends at y 748 and
// reaches past the top of the screen, and a portrait taller than the screen still stands on its
// bottom edge.
TEST_F(DialogDraw, PicturesTallerThanTheScreenStillLineUpWithTheirEdges) {
    sData->Write("p/tall.png", testpng::Solid(60, 900, kPortraitLeft));
    sData->Write("imagesdialog/tall_window.png", testpng::Solid(40, 1600, kWindow));
    player.windowImage = TTexture::Get("imagesdialog/tall_window", 0);
    ShowBlock("\nt2;0;p/tall.png\n-\n");
    const TTextureRef picture = Render();
    EXPECT_EQ(At(picture, 5, 0), kPortraitLeft);
    EXPECT_EQ(At(picture, 5, 767), kPortraitLeft);
    EXPECT_NE(At(picture, 60, 767), kPortraitLeft);
    EXPECT_EQ(At(picture, 302, 5), kWindow);
    EXPECT_EQ(At(picture, 302, 747), kWindow);
    EXPECT_NE(At(picture, 302, 748), kWindow);
}

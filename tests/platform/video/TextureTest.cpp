#include <cmath>

#include "tests/platform/video/VideoTestUtil.h"

#include "platform/video/VideoBackend.h"

using namespace videotest;

class TextureTest : public VideoTest {};

TEST_F(TextureTest, MissingAndEmptyNames) {
    testsupport::LogCapture log;
    EXPECT_FALSE(TTexture::Get(""));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(TTexture::Get("assets/nothing"));
    EXPECT_FALSE(TTexture::Get("assets/nothing"));  // remembered: still one line
    EXPECT_EQ(log.Count("assets/nothing"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    dir.Write("broken.png", "not a picture");
    EXPECT_FALSE(TTexture::Get("broken"));
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST_F(TextureTest, ExtensionProbingAndCache) {
    WriteSolid("a/both.png", 2, 2, kRed);
    WritePicture("a/both.jpg", 2, 2, [](int, int) { return kBlue; }, true);
    WritePicture("a/photo.jpg", 6, 3, [](int, int) { return kGreen; }, true);
    const TTextureRef both = TTexture::Get("a/both");
    ASSERT_TRUE(both);
    EXPECT_TRUE(Near(PixelAt(both, 0, 0), kRed));  // ".png" first
    EXPECT_EQ(TTexture::Get("a/both"), both);       // cached
    const TTextureRef jpg = TTexture::Get("a/both.jpg");
    ASSERT_TRUE(jpg);
    EXPECT_TRUE(Near(PixelAt(jpg, 1, 1), kBlue, 8));
    const TTextureRef photo = TTexture::Get("a/photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetWidth(), 6);
    EXPECT_EQ(photo->GetHeight(), 3);
    EXPECT_TRUE(Near(PixelAt(photo, 2, 1), kGreen, 8));  // JPEG: no alpha, so 255
    EXPECT_FALSE(photo->HasAlpha());
    EXPECT_TRUE(both->HasAlpha());
    // The case-blind file lookup works through the same call.
    EXPECT_TRUE(TTexture::Get("A/Both.png"));
}

TEST_F(TextureTest, LockPixelsOnImageAndRenderTexture) {
    WriteSolid("img.png", 4, 4, kRed);
    const TTextureRef img = TTexture::Get("img");
    ASSERT_TRUE(img);
    TPackedColor* p = nullptr;
    int pitch = 0;
    ASSERT_TRUE(img->LockPixels(p, pitch));
    EXPECT_EQ(pitch, 4);
    EXPECT_EQ(p[0].argb, kRed);
    p[0].argb = kBlue;  // changed in memory, uploaded on unlock
    img->UnlockPixels();
    const TTextureRef shown = RenderInto(4, 4, 0, [&] { img->DrawSprite(2, 2); });
    EXPECT_TRUE(Near(PixelAt(shown, 0, 0), kBlue));
    EXPECT_TRUE(Near(PixelAt(shown, 1, 0), kRed));
    EXPECT_EQ(img->AlphaAt(0, 0), 255);
    EXPECT_EQ(img->AlphaAt(-1, 0), 0);

    // A render texture reads back what was drawn, and a write to it shows when drawn.
    TRenderer* r = TRenderer::Instance();
    const TTextureRef target = RenderInto(8, 8, 0, [r] { r->FillRect(TIntRect(2, 2, 4, 4), TRgbaColor(0, 1, 0, 1)); });
    ASSERT_TRUE(target->LockPixels(p, pitch));
    EXPECT_EQ(pitch, 8);
    EXPECT_TRUE(Near(p[2 * pitch + 2].argb, kGreen));
    EXPECT_EQ(p[0].argb, kClear);
    p[7 * pitch + 7].argb = kWhite;
    target->UnlockPixels();
    const TTextureRef copy = RenderInto(8, 8, 0, [&] { target->DrawSprite(4, 4); });
    EXPECT_TRUE(Near(PixelAt(copy, 7, 7), kWhite));
    EXPECT_TRUE(Near(PixelAt(copy, 3, 3), kGreen));
    // Drawn into again after the lock: the next lock sees the new picture.
    ASSERT_TRUE(r->BeginRenderTarget(target, false));
    r->FillRect(TIntRect(0, 0, 1, 1), TRgbaColor(1, 0, 0, 1));
    r->EndRenderTarget();
    EXPECT_TRUE(Near(PixelAt(target, 0, 0), kRed));
}

TEST_F(TextureTest, CopyRectReplacesPixelsAlphaIncluded) {
    WritePicture("sheet.png", 4, 2, [](int x, int) { return x < 2 ? 0x40FF0000u : kGreen; });
    const TTextureRef sheet = TTexture::Get("sheet");
    ASSERT_TRUE(sheet);
    // Into a render texture filled white: the half-transparent red replaces, not blends.
    const TTextureRef target = RenderInto(4, 4, kWhite, [] {});
    ASSERT_TRUE(target->CopyRect(sheet, TIntRect(0, 0, 3, 2), 1, 1));
    EXPECT_TRUE(Near(PixelAt(target, 1, 1), 0x40FF0000u));
    EXPECT_TRUE(Near(PixelAt(target, 3, 2), kGreen));
    EXPECT_TRUE(Near(PixelAt(target, 0, 0), kWhite));
    // Clipped at the edges of both textures; nothing left means false.
    EXPECT_TRUE(target->CopyRect(sheet, TIntRect(-2, 0, 4, 2), 1, 3));
    EXPECT_TRUE(Near(PixelAt(target, 3, 3), 0x40FF0000u));
    EXPECT_FALSE(target->CopyRect(sheet, TIntRect(10, 10, 12, 12), 0, 0));
    // Into a loaded picture, in memory.
    WriteSolid("dst.png", 4, 4, kBlue);
    const TTextureRef dst = TTexture::Get("dst");
    ASSERT_TRUE(dst->CopyRect(sheet, TIntRect(1, 0, 3, 1), 0, 0));
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x40FF0000u);
    EXPECT_EQ(PixelAt(dst, 1, 0), kGreen);
    EXPECT_EQ(PixelAt(dst, 2, 0), kBlue);
}

TEST_F(TextureTest, DrawSpriteCentresClampsAndSkipsScaleZero) {
    WriteSolid("dot.png", 4, 2, kRed);
    const TTextureRef dot = TTexture::Get("dot");
    ASSERT_TRUE(dot);
    const TTextureRef t = RenderInto(16, 16, kBlack, [&] {
        dot->DrawSprite(8, 8);                  // covers 6..10 x 7..9
        dot->DrawSprite(3, 3, 5.0f);            // alpha clamped to 1
        dot->DrawSprite(12, 13, -1.0f);         // nothing
        dot->DrawSprite(12, 3, 1.0f, 0.0f);     // nothing
        dot->DrawSprite(8, 13, 1.0f, 2.0f);     // 8 x 4 around (8, 13)
    });
    EXPECT_TRUE(Near(PixelAt(t, 6, 7), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 9, 8), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 5, 7), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 10, 8), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 6, 9), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 1, 2), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 12, 13), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 12, 3), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 4, 11), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 11, 14), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 3, 13), kBlack));

    // Half alpha over black.
    const TTextureRef half = RenderInto(8, 8, kBlack, [&] { dot->DrawSprite(4, 4, 0.5f); });
    EXPECT_TRUE(Near(PixelAt(half, 3, 3), 0xFF800000));
}

TEST_F(TextureTest, RotationAndScaleTurnClockwise) {
    WriteQuadrants("q.png", 8, 8);
    const TTextureRef q = TTexture::Get("q");
    ASSERT_TRUE(q);
    const float quarter = 3.14159265f / 2;
    // A quarter turn clockwise: red (top-left) goes top-right, blue (bottom-left) top-left.
    const TTextureRef turned = RenderInto(16, 16, kBlack, [&] { q->DrawSprite(8, 8, 1, 1, quarter); });
    EXPECT_TRUE(Near(PixelAt(turned, 10, 5), kRed));
    EXPECT_TRUE(Near(PixelAt(turned, 5, 5), kBlue));
    EXPECT_TRUE(Near(PixelAt(turned, 10, 10), kGreen));
    EXPECT_TRUE(Near(PixelAt(turned, 5, 10), kWhite));
    // The same through a spec, and through a spec whose transform only triangles express
    // (scaled, then turned: rows no longer orthogonal).
    TDrawSpec spec(TVec2(8, 8));
    spec.transform.ApplyRotation(quarter);
    const TTextureRef viaSpec = RenderInto(16, 16, kBlack, [&] { q->Draw(spec); });
    EXPECT_TRUE(Near(PixelAt(viaSpec, 10, 5), kRed));
    EXPECT_TRUE(Near(PixelAt(viaSpec, 5, 5), kBlue));

    TDrawSpec sheared(TVec2(16, 16));
    sheared.transform.m[1].x = 0.5f;  // x += 0.5 y
    const TTextureRef s = RenderInto(32, 32, kBlack, [&] { q->Draw(sheared); });
    // Local (-2, -2) (red) lands at (16 - 2 - 1, 14); local (2, 2) (white) at (16 + 2 + 1, 18).
    EXPECT_TRUE(Near(PixelAt(s, 13, 14), kRed));
    EXPECT_TRUE(Near(PixelAt(s, 19, 18), kWhite));
    EXPECT_TRUE(Near(PixelAt(s, 10, 18), kBlack));  // the bottom-left corner moved right
}

TEST_F(TextureTest, StretchedPivotSourceTintAndFlip) {
    WriteQuadrants("q.png", 8, 8);
    const TTextureRef q = TTexture::Get("q");
    ASSERT_TRUE(q);
    // Fitted to a 32 x 8 rectangle at (0, 0): centre (16, 4), scale (4, 1).
    TDrawSpec fit(TVec2(16, 4));
    fit.transform.ApplyScale(32.0f / 8, 8.0f / 8);
    const TTextureRef stretched = RenderInto(32, 8, kBlack, [&] { q->Draw(fit); });
    EXPECT_TRUE(Near(PixelAt(stretched, 1, 1), kRed));
    EXPECT_TRUE(Near(PixelAt(stretched, 12, 1), kRed));  // (smoothly filtered near 16)
    EXPECT_TRUE(Near(PixelAt(stretched, 20, 1), kGreen));
    EXPECT_TRUE(Near(PixelAt(stretched, 30, 6), kWhite));

    // Pivot at the middle of the right edge, placed at (24, 8), scaled (0.5, 1) about it.
    TDrawSpec bar(TVec2(24, 8), 1, 1, kDrawPivot);
    bar.pivot = TVec2(8, 4);
    bar.transform.ApplyScale(0.5f, 1);
    const TTextureRef pivoted = RenderInto(32, 16, kBlack, [&] { q->Draw(bar); });
    EXPECT_TRUE(Near(PixelAt(pivoted, 20, 4), kRed));    // covers x 20..24, y 4..12
    EXPECT_TRUE(Near(PixelAt(pivoted, 23, 11), kWhite));
    EXPECT_TRUE(Near(PixelAt(pivoted, 19, 8), kBlack));
    EXPECT_TRUE(Near(PixelAt(pivoted, 24, 8), kBlack));

    // Only the green quadrant, tinted half red, mirrored: still green and black only.
    TDrawSpec part(TVec2(4, 4), 1, 1, kDrawSourceRect | kDrawFlipX);
    part.source = TIntRect(4, 0, 8, 4);
    part.tint = TRgbaColor(0.5f, 0.5f, 0.5f, 1);
    const TTextureRef piece = RenderInto(8, 8, kBlack, [&] { q->Draw(part); });
    EXPECT_TRUE(Near(PixelAt(piece, 2, 2), 0xFF008000));
    EXPECT_TRUE(Near(PixelAt(piece, 5, 5), 0xFF008000));
    EXPECT_TRUE(Near(PixelAt(piece, 1, 1), kBlack));
    EXPECT_TRUE(Near(PixelAt(piece, 6, 6), kBlack));

    // A black tint keeps the shape's alpha (silhouettes).
    WritePicture("disc.png", 4, 4, [](int x, int) { return x < 2 ? kWhite : 0u; });
    TDrawSpec dark(TVec2(2, 2));
    dark.tint = TRgbaColor(0, 0, 0, 1);
    const TTextureRef sil = RenderInto(4, 4, kWhite, [&] { TTexture::Get("disc")->Draw(dark); });
    EXPECT_TRUE(Near(PixelAt(sil, 0, 0), kBlack));
    EXPECT_TRUE(Near(PixelAt(sil, 3, 0), kWhite));
}

TEST_F(TextureTest, DrawRegionClipsTheSourceOutsideTheTexture) {
    WriteSolid("g.png", 4, 4, kGreen);
    const TTextureRef g = TTexture::Get("g");
    // Source reaches 4 pixels left of the texture: the left half of the destination stays empty.
    const TTextureRef t = RenderInto(16, 8, kBlack, [&] { g->DrawRegion(TIntRect(-4, 0, 4, 4), 0, 0, 16, 8); });
    EXPECT_TRUE(Near(PixelAt(t, 3, 3), kBlack));
    EXPECT_TRUE(Near(PixelAt(t, 9, 3), kGreen));
    EXPECT_TRUE(Near(PixelAt(t, 15, 7), kGreen));
}

TEST_F(TextureTest, TexturesSurviveARendererRestart) {
    WriteSolid("keep.png", 2, 2, kRed);
    const TTextureRef keep = TTexture::Get("keep");
    TTextureRef target = RenderInto(2, 2, kBlue, [] {});
    TRenderer::Instance()->Shutdown();
    const TTextureRef t = RenderInto(4, 2, kBlack, [&] {
        keep->DrawSprite(1, 1);
        target->DrawSprite(3, 1);
    });
    EXPECT_TRUE(Near(PixelAt(t, 0, 0), kRed));
    EXPECT_TRUE(Near(PixelAt(t, 3, 1), kBlue));
}

// A render texture costs nothing until it is used: made at its first draw into it, or when it
// is drawn, read or locked, and then it starts transparent (or opaque black without alpha).
TEST_F(TextureTest, RenderTextureIsMadeAtItsFirstUse) {
    TRenderer* r = TRenderer::Instance();
    const TTextureRef unused = TTexture::CreateRenderTexture(64, 64, true);
    ASSERT_TRUE(unused);
    EXPECT_EQ(unused->Native()->texture, nullptr);

    const TTextureRef drawnInto = TTexture::CreateRenderTexture(8, 8, true);
    ASSERT_TRUE(r->BeginRenderTarget(drawnInto, false));
    r->FillRect(TIntRect(0, 0, 2, 2), TRgbaColor(0, 0, 1, 1));
    r->EndRenderTarget();
    EXPECT_NE(drawnInto->Native()->texture, nullptr);
    EXPECT_TRUE(Near(PixelAt(drawnInto, 0, 0), kBlue));
    EXPECT_EQ(PixelAt(drawnInto, 5, 5), kClear) << "the rest as made: transparent";

    const TTextureRef opaque = TTexture::CreateRenderTexture(8, 8, false);
    const TTextureRef shown = RenderInto(8, 8, kWhite, [&] { opaque->DrawSprite(4, 4); });
    EXPECT_EQ(PixelAt(shown, 3, 3) | 0xFF000000u, kBlack) << "drawn unused: opaque black";
    TPackedColor* p = nullptr;
    int pitch = 0;
    const TTextureRef locked = TTexture::CreateRenderTexture(4, 4, true);
    ASSERT_TRUE(locked->LockPixels(p, pitch));
    EXPECT_EQ(p[0].argb, kClear);
    locked->UnlockPixels();
}

// A picture whose every pixel is opaque is copied where it is drawn blended at full alpha; once a
// pixel of it turns transparent (written through its pixels, copied into, drawn into) it blends
// again, and at less than full alpha it always does.
TEST_F(TextureTest, AnOpaquePictureBlendsAgainOnceItsPixelsMayNotBe) {
    const uint32_t kHalfRed = 0x80FF0000u;
    const auto over = [](const TTextureRef& t, float alpha) {
        return RenderInto(4, 4, kWhite, [&] { t->DrawSprite(2, 2, alpha); });
    };
    const auto blended = [](uint32_t argb) {  // half red over white
        return Near(argb, 0xFFFF7F7Fu, 2);
    };

    WriteSolid("opaque.png", 4, 4, kBlue);
    const TTextureRef written = TTexture::Get("opaque");
    ASSERT_TRUE(written);
    EXPECT_EQ(PixelAt(over(written, 1.0f), 1, 1), kBlue);
    EXPECT_TRUE(Near(PixelAt(over(written, 0.5f), 1, 1), 0xFF7F7FFFu, 2)) << "half alpha blends";
    TPackedColor* p = nullptr;
    int pitch = 0;
    ASSERT_TRUE(written->LockPixels(p, pitch));
    p[0].argb = kHalfRed;
    written->UnlockPixels();
    TTextureRef shown = over(written, 1.0f);
    EXPECT_TRUE(blended(PixelAt(shown, 0, 0))) << std::hex << PixelAt(shown, 0, 0);
    EXPECT_EQ(PixelAt(shown, 1, 1), kBlue);

    // A picture whose texture keeps its layout when its pixels are written (a 32-bit bitmap).
    {
        const std::string path = dir.Write("opaque.bmp", "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, kBlue);
        ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    const TTextureRef bitmap = TTexture::Get("opaque.bmp");
    ASSERT_TRUE(bitmap);
    SDL_Texture* before = bitmap->Native()->texture;
    EXPECT_EQ(PixelAt(over(bitmap, 1.0f), 1, 1), kBlue);
    ASSERT_TRUE(bitmap->LockPixels(p, pitch));
    p[0].argb = kHalfRed;
    bitmap->UnlockPixels();
    EXPECT_EQ(bitmap->Native()->texture, before) << "the same texture, written";
    shown = over(bitmap, 1.0f);
    EXPECT_TRUE(blended(PixelAt(shown, 0, 0))) << std::hex << PixelAt(shown, 0, 0);

    WriteSolid("opaque2.png", 4, 4, kBlue);
    WriteSolid("half.png", 2, 2, kHalfRed);
    const TTextureRef copiedInto = TTexture::Get("opaque2"), half = TTexture::Get("half");
    ASSERT_TRUE(copiedInto && half);
    EXPECT_EQ(PixelAt(over(copiedInto, 1.0f), 0, 0), kBlue);
    ASSERT_TRUE(copiedInto->CopyRect(half, TIntRect(0, 0, 1, 1), 0, 0));
    shown = over(copiedInto, 1.0f);
    EXPECT_TRUE(blended(PixelAt(shown, 0, 0))) << std::hex << PixelAt(shown, 0, 0);

    // A render texture without alpha stays opaque whatever is drawn into it; one with alpha
    // blends from the start.
    TRenderer* r = TRenderer::Instance();
    const TTextureRef noAlpha = TTexture::CreateRenderTexture(4, 4, false);
    ASSERT_TRUE(r->BeginRenderTarget(noAlpha, false));
    r->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(0, 0, 1, 0.5f));
    r->EndRenderTarget();
    EXPECT_EQ(PixelAt(over(noAlpha, 1.0f), 1, 1) | 0xFF000000u, PixelAt(noAlpha, 1, 1) | 0xFF000000u);
    const TTextureRef withAlpha = RenderInto(4, 4, kHalfRed, [] {});
    shown = over(withAlpha, 1.0f);
    EXPECT_TRUE(blended(PixelAt(shown, 1, 1))) << std::hex << PixelAt(shown, 1, 1);
}

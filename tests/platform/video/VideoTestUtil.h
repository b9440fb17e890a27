#pragma once
// Shared pieces of the video tests: pictures written as real PNG/JPEG files into a temporary
// data folder, and reading back what was drawn into a render texture.
#include "tests/support/Pixels.h"
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Config.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "tests/support/TestSupport.h"

namespace videotest {

const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
               kClear = 0x00000000, kBlack = 0xFF000000;

// A temporary data folder with fresh caches; the renderer's state is put back afterwards.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(dir.Path());
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        ClearConfig();
        TRenderer* r = TRenderer::Instance();
        r->SetBlendMode(kBlendNormal);
        r->SetDrawOrigin(0, 0);
        r->SetLogicalSize(1024, 768);
    }
    void TearDown() override {
        while (TRenderer::Instance()->InRenderTarget()) TRenderer::Instance()->EndRenderTarget();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
    }

    // Writes a w x h picture whose pixel colours come from `colour(x, y)` (0xAARRGGBB).
    void WritePicture(const std::string& relative, int w, int h, std::function<uint32_t(int, int)> colour,
                      bool jpeg = false) {
        const std::string path = dir.Write(relative, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
        const int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << IMG_GetError();
    }
    void WriteSolid(const std::string& relative, int w, int h, uint32_t argb) {
        WritePicture(relative, w, h, [argb](int, int) { return argb; });
    }
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    void WriteQuadrants(const std::string& relative, int w, int h) {
        WritePicture(relative, w, h, [w, h](int x, int y) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
        });
    }

    testsupport::TempDir dir;
};

// Draws with `draw` into a fresh w x h render texture (cleared to `background`) and returns it.
inline TTextureRef RenderInto(int w, int h, uint32_t background, const std::function<void()>& draw) {
    TTextureRef target = TTexture::CreateRenderTexture(w, h, true);
    EXPECT_TRUE(target);
    if (!target) return target;
    TRenderer* r = TRenderer::Instance();
    EXPECT_TRUE(r->BeginRenderTarget(target, true));
    if (background) {
        const int saved = r->GetBlendMode();
        r->SetBlendMode(kBlendOpaque);
        r->FillRect(TIntRect(0, 0, w, h),
                    TRgbaColor(((background >> 16) & 255) / 255.0f, ((background >> 8) & 255) / 255.0f,
                               (background & 255) / 255.0f, (background >> 24) / 255.0f));
        r->SetBlendMode(saved);
    }
    draw();
    r->EndRenderTarget();
    return target;
}

using testsupport::PixelAt;

// Every channel within `tolerance` (the software renderer rounds by 1-2).
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 255), e = static_cast<int>((expected >> shift) & 255);
        if (std::abs(a - e) > tolerance) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "got %08X, expected %08X (+-%d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace videotest

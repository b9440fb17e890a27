// What a loaded picture keeps in memory beside its texture (its alpha mask; its pixels only once
// asked for), that the mask answers hit tests as the pixels do, and pictures decoded ahead on
// the worker threads.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/video/AlphaMask.h"
#include "platform/video/TSprite.h"
#include "tests/platform/video/VideoTestUtil.h"

using namespace videotest;

namespace {

// An alpha pattern over a picture, with its name for the failure message.
struct SAlphaCase {
    const char* what;
    int w, h;
    std::function<uint8_t(int, int)> alpha;
};

// Edges on and off the 8 x 8 tiles, odd sizes, and the values next to the thresholds.
const std::vector<SAlphaCase>& AlphaCases() {
    static const std::vector<SAlphaCase> cases = {
        {"hard disc", 40, 40,
         [](int x, int y) { return static_cast<uint8_t>((x - 20) * (x - 20) + (y - 20) * (y - 20) < 15 * 15 ? 255 : 0); }},
        {"ramp across an odd width", 13, 11, [](int x, int y) { return static_cast<uint8_t>((x * 20 + y) & 255); }},
        {"values beside the thresholds", 9, 5,
         [](int x, int) {
             static const uint8_t v[] = {0, 1, 127, 128, 129, 254, 255, 1, 0};
             return v[x];
         }},
        {"one hole in an opaque tile", 16, 16, [](int x, int y) { return static_cast<uint8_t>(x == 9 && y == 14 ? 0 : 255); }},
        {"nothing opaque", 10, 3, [](int, int) { return static_cast<uint8_t>(0); }},
        {"uniform half alpha", 17, 9, [](int, int) { return static_cast<uint8_t>(128); }},
    };
    return cases;
}

std::vector<uint32_t> Pixels32(const SAlphaCase& c, int alphaShift) {
    std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint32_t colour = alphaShift == 24 ? 0x00336699u : 0x33669900u;
            pixels[static_cast<size_t>(y) * c.w + x] = colour | (static_cast<uint32_t>(c.alpha(x, y)) << alphaShift);
        }
    return pixels;
}

class PictureMemory : public VideoTest {
protected:
    void WriteCase(const std::string& file, const SAlphaCase& c) {
        WritePicture(file, c.w, c.h, [&c](int x, int y) {
            return (static_cast<uint32_t>(c.alpha(x, y)) << 24) | 0x00408020u;
        });
    }
    // Runs MakePreloaded until every started picture is made (the workers run on real time).
    static bool MakeAllPreloaded() {
        for (int i = 0; i < 2000; ++i) {
            if (TTexture::MakePreloaded(50.0) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

}  // namespace

TEST(AlphaMask, AnswersEveryPixelAsThePixelsDo) {
    for (const SAlphaCase& c : AlphaCases()) {
        for (int shift : {24, 0}) {  // alpha in the top byte (ARGB, ABGR) or the bottom one (RGBA)
            SCOPED_TRACE(std::string(c.what) + (shift ? ", alpha on top" : ", alpha below"));
            const std::vector<uint32_t> pixels = Pixels32(c, shift);
            const TAlphaMask mask = TAlphaMask::FromPixels32(pixels.data(), c.w * 4, c.w, c.h, shift);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) ASSERT_EQ(mask.At(x, y), c.alpha(x, y)) << x << "," << y;
            for (const auto& outside : {std::make_pair(-1, 0), std::make_pair(0, -1), std::make_pair(c.w, 0),
                                        std::make_pair(0, c.h)})
                EXPECT_EQ(mask.At(outside.first, outside.second), 0);
            EXPECT_FALSE(mask.IsOpaque());
        }
    }
}

TEST(AlphaMask, KeepsOnlyTheEdgesOfAShape) {
    // A 200 x 200 disc: only the tiles its outline crosses keep their bytes.
    const SAlphaCase disc{"disc", 200, 200, [](int x, int y) {
                              const int dx = x - 100, dy = y - 100;
                              return static_cast<uint8_t>(dx * dx + dy * dy < 90 * 90 ? 255 : 0);
                          }};
    const std::vector<uint32_t> pixels = Pixels32(disc, 24);
    const TAlphaMask mask = TAlphaMask::FromPixels32(pixels.data(), disc.w * 4, disc.w, disc.h, 24);
    EXPECT_LT(mask.HeldBytes(), 200u * 200u / 4) << "a quarter of one byte a pixel at most";
    EXPECT_EQ(mask.At(100, 100), 255);
    EXPECT_EQ(mask.At(2, 2), 0);

    const std::vector<uint32_t> opaque(64 * 48, 0xFF808080u);
    const TAlphaMask full = TAlphaMask::FromPixels32(opaque.data(), 64 * 4, 64, 48, 24);
    EXPECT_TRUE(full.IsOpaque());
    EXPECT_EQ(full.HeldBytes(), 0u);
    EXPECT_EQ(full.At(63, 47), 255);
    EXPECT_EQ(full.At(64, 0), 0);
    EXPECT_EQ(TAlphaMask::Opaque(5, 5).At(4, 4), 255);
}

// The loaded picture's mask, its read-back pixels and the sprite hit test agree on every pixel.
TEST_F(PictureMemory, AlphaEdgesAnswerAsThePixels) {
    for (const SAlphaCase& c : AlphaCases()) {
        SCOPED_TRACE(c.what);
        const std::string file = std::string("edges/") + c.what + ".png";
        WriteCase(file, c);
        const TTextureRef t = TTexture::Get(file);
        ASSERT_TRUE(t);
        TSpriteRef sprite;
        TSprite::CreateShared(sprite, 0, t);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint8_t a = c.alpha(x, y);
                ASSERT_EQ(t->AlphaAt(x, y), a) << x << "," << y;
                // Drawn with its top-left at (0, 0): the pixel's centre is hit as its alpha says.
                const TDrawSpec at(TVec2(c.w / 2.0f, c.h / 2.0f));
                for (int mode : {1, 128, 255})
                    ASSERT_EQ(sprite->TestHit(TIntPoint(x, y), at, mode), a >= mode) << x << "," << y << " mode " << mode;
            }
        EXPECT_EQ(t->AlphaAt(c.w, 0), 0);

        // The pixels, read back when asked for, hold the same alpha (and the mask goes).
        TPackedColor* p = nullptr;
        int pitch = 0;
        ASSERT_TRUE(t->LockPixels(p, pitch));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(p[y * pitch + x].GetAlpha(), c.alpha(x, y)) << x << "," << y;
        t->UnlockPixels();
        EXPECT_EQ(t->AlphaAt(c.w - 1, c.h - 1), c.alpha(c.w - 1, c.h - 1));
    }
}

// A palette picture with a transparent entry goes through the one conversion; its mask too.
TEST_F(PictureMemory, PalettePictureWithATransparentColour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 9, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(s, nullptr);
    SDL_Color colours[2] = {{0, 0, 0, 0}, {200, 40, 10, 255}};  // saved as a transparent entry
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = (x + y) % 3 == 0 ? 0 : 1;
    const std::string path = dir.Write("palette.png", "");
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    const TTextureRef t = TTexture::Get("palette");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->HasAlpha());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(t->AlphaAt(x, y), (x + y) % 3 == 0 ? 0 : 255) << x << "," << y;
    EXPECT_TRUE(Near(PixelAt(RenderInto(12, 9, 0, [&] { t->DrawSprite(6, 4.5f); }), 1, 0), 0xFFC8280Au));
}

TEST_F(PictureMemory, APictureKeepsItsPixelsOnlyOnceAskedFor) {
    // A background: opaque, never hit-tested; nothing but the texture.
    WritePicture("room.png", 1024, 768, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 3); });
    const TTextureRef room = TTexture::Get("room");
    ASSERT_TRUE(room);
    EXPECT_LT(room->HeldBytes(), 1024u) << "no copy of its 3 MiB of pixels";
    EXPECT_EQ(room->AlphaAt(1023, 767), 255);

    WritePicture("photo.jpg", 64, 32, [](int, int) { return kGreen; }, true);
    const TTextureRef photo = TTexture::Get("photo");
    ASSERT_TRUE(photo);
    EXPECT_LT(photo->HeldBytes(), 64u);
    EXPECT_EQ(photo->AlphaAt(10, 10), 255);

    // An object with a soft outline: its mask, far smaller than its pixels.
    WritePicture("object.png", 200, 150, [](int x, int y) {
        const int dx = x - 100, dy = y - 75, d = dx * dx + dy * dy;
        return d < 60 * 60 ? 0xFF804020u : d < 62 * 62 ? 0x80804020u : 0u;
    });
    const TTextureRef object = TTexture::Get("object");
    ASSERT_TRUE(object);
    EXPECT_LT(object->HeldBytes(), 200u * 150u / 2);

    // Asked for, the pixels are those of the file, exactly, and they stay.
    TPackedColor* p = nullptr;
    int pitch = 0;
    ASSERT_TRUE(room->LockPixels(p, pitch));
    EXPECT_EQ(p[0].argb, 0xFF000000u);
    EXPECT_EQ(p[5 * pitch + 9].argb, 0xFF000000u | (9 * 7 + 5 * 3));
    EXPECT_EQ(p[767 * pitch + 1023].argb, 0xFF000000u | ((1023 * 7 + 767 * 3) & 0xFFFFFF));
    room->UnlockPixels();
    EXPECT_EQ(room->HeldBytes(), 1024u * 768u * 4u);
    ASSERT_TRUE(object->LockPixels(p, pitch));
    EXPECT_EQ(p[75 * pitch + 100].argb, 0xFF804020u);
    EXPECT_EQ(p[75 * pitch + 161].GetAlpha(), 0x80);
    object->UnlockPixels();
    // Drawn as before after the lock.
    const TTextureRef shown = RenderInto(200, 150, 0, [&] { object->DrawSprite(100, 75); });
    EXPECT_TRUE(Near(PixelAt(shown, 100, 75), 0xFF804020u));
}

TEST_F(PictureMemory, PreloadedPicturesAreDecodedAheadAndTakenByGet) {
    std::vector<TSharedString> names;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "level/object" + std::to_string(i);
        WritePicture(name + ".png", 40 + i, 30, [i](int x, int) { return x < 20 ? 0xFF000000u | static_cast<uint32_t>(i) : 0u; });
        names.push_back(TSharedString(name));
    }
    names.push_back("level/missing");  // left to Get, which says so
    TTexture::Preload(names);
    ASSERT_TRUE(MakeAllPreloaded());
    // Made already: the files are no longer needed.
    for (int i = 0; i < 12; ++i) std::remove((dir.Path() + "/level/object" + std::to_string(i) + ".png").c_str());
    for (int i = 0; i < 12; ++i) {
        const TTextureRef t = TTexture::Get(names[static_cast<size_t>(i)]);
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->GetWidth(), 40 + i);
        EXPECT_EQ(t->GetName(), names[static_cast<size_t>(i)]);
        EXPECT_EQ(t->AlphaAt(19, 5), 255);
        EXPECT_EQ(t->AlphaAt(20, 5), 0);
        EXPECT_TRUE(Near(PixelAt(RenderInto(4, 4, 0, [&] { t->DrawSprite(20, 2); }), 0, 0), 0xFF000000u | static_cast<uint32_t>(i)));
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(TTexture::Get("level/missing"));
    EXPECT_EQ(log.Count("missing picture \"level/missing\""), 1);
}

// Get does not wait for MakePreloaded: a picture still queued behind others (the byte budget
// full of pictures nobody has taken yet) is decoded at once.
TEST_F(PictureMemory, GetRightAfterPreloadNeverWaitsForTheQueue) {
    std::vector<TSharedString> names;
    for (int i = 0; i < 12; ++i) {  // 3 MiB each: more than the workers may hold
        const std::string name = "big/room" + std::to_string(i) + ".png";
        WritePicture(name, 1024, 768, [i](int, int) { return 0xFF000000u | static_cast<uint32_t>(i * 16); });
        names.push_back(TSharedString(name));
    }
    TTexture::Preload(names);
    for (int i = 11; i >= 0; --i) {
        const TTextureRef t = TTexture::Get(names[static_cast<size_t>(i)]);
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->GetWidth(), 1024);
        EXPECT_TRUE(Near(PixelAt(RenderInto(2, 2, 0, [&] { t->DrawSprite(512, 384); }), 0, 0), 0xFF000000u | static_cast<uint32_t>(i * 16)));
    }
    EXPECT_EQ(TTexture::MakePreloaded(10.0), 0);
}

// A broken or oversized file read by a worker gives what Get gives without one: an empty
// reference and one log line; ClearCache forgets what was started.
TEST_F(PictureMemory, PreloadFailuresAndClearingAreAsWithoutIt) {
    struct SBad {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    // A PNG header declaring 9000 x 10 pixels, and no picture behind it.
    std::string oversized("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\0\x0a\x08\x06\0\0\0", 29);
    const std::vector<SBad> bad = {{"bad/broken.png", "not a picture", "\"bad/broken.png\" cannot be decoded"},
                                   {"bad/huge.png", oversized, "are refused"}};
    for (const SBad& b : bad) dir.Write(b.name, b.bytes);
    for (bool preload : {true, false}) {
        SCOPED_TRACE(preload ? "preloaded" : "loaded by Get");
        TTexture::ClearCache();
        testsupport::LogCapture log;
        if (preload) {
            TTexture::Preload({bad[0].name, bad[1].name});
            ASSERT_TRUE(MakeAllPreloaded());
        }
        for (const SBad& b : bad) {
            EXPECT_FALSE(TTexture::Get(b.name));
            EXPECT_FALSE(TTexture::Get(b.name));
            EXPECT_EQ(log.Count(b.logged), 1) << b.name;
        }
    }

    WriteSolid("gone.png", 4, 4, kRed);
    TTexture::Preload({"gone"});
    TTexture::ClearCache();
    std::remove((dir.Path() + "/gone.png").c_str());
    EXPECT_FALSE(TTexture::Get("gone")) << "what was started is forgotten with the cache";
}

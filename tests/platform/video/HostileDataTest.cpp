// Pictures with values no real art has: refused with a log line, never decoded at full size.
#include <SDL.h>

#include <string>

#include "tests/platform/video/VideoTestUtil.h"

using namespace videotest;

class HostilePicture : public VideoTest {};

TEST_F(HostilePicture, PicturesLargerThanTheLimitAreRefusedWithALogLine) {
    // An 8193 x 1 picture is small on disk but over the limit; 8192 is allowed.
    WriteSolid("big/edge.png", kMaxPictureSide, 1, kRed);
    WriteSolid("big/wide.png", kMaxPictureSide + 1, 1, kRed);
    WritePicture("big/tall.jpg", 1, kMaxPictureSide + 1, [](int, int) { return kRed; }, true);
    // A BMP has no header we read: it is refused once decoded.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kMaxPictureSide + 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(SDL_SaveBMP(s, dir.Write("big/wide.bmp", "").c_str()), 0);
    SDL_FreeSurface(s);
    // A PNG header that claims 16000 x 16000: refused from the header, before any decoding
    // (the rest of the file is not even a picture).
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0";
    dir.Write("big/claims.png", std::string(header, sizeof header - 1) + std::string(64, '\0'));

    const TTextureRef edge = TTexture::Get("big/edge.png");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->GetWidth(), kMaxPictureSide);
    struct Case {
        const char* name;
        const char* size;
    } cases[] = {{"big/wide.png", "8193 x 1"}, {"big/tall.jpg", "1 x 8193"}, {"big/wide.bmp", "8193 x 1"},
                 {"big/claims.png", "16000 x 16000"}};
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_FALSE(TTexture::Get(c.name)) << c.name;
        EXPECT_FALSE(TTexture::Get(c.name)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].find(c.size), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("8192"), std::string::npos) << log.Lines()[0];
    }
}

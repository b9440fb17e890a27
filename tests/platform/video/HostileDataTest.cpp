// Pictures and animation files with values no real art has: oversized pictures and frames,
// step times that add up past 32 bits, places and sizes at the ends of the int range, fps near 0.
// Each is refused or cut with a log line; none may crash or overflow (the sanitizers watch).
#include <SDL.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/video/TAnimatedSprite.h"
#include "tests/platform/video/VideoTestUtil.h"

using namespace videotest;

namespace {

// Steps are timed from the clock at the moment Play runs, so a test must set the clock before
// calling this and move it afterwards. A failed Play is reported, but the sprite is still
// returned.
TAnimatedSpriteRef PlayingSprite(const TAnimatedTextureRef& anim, const char* sequence) {
    TAnimatedSpriteRef sprite;
    TAnimatedSprite::CreateShared(sprite, 0);
    sprite->SetTexture(anim);
    EXPECT_TRUE(sprite->Play(sequence)) << sequence;
    return sprite;
}

// "<step frame=f ms=m/>" n times.
std::string Steps(int n, int frame, long ms) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "<step frame=\"" + std::to_string(frame) + "\" ms=\"" + std::to_string(ms) + "\"/>";
    return out;
}

}  // namespace

class HostileAnimation : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Two frames side by side, each 10 x 10: red on the left, green on the right.
        WritePicture("anims/sheet.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    }
    TAnimatedTextureRef Load(const std::string& body) {
        dir.Write("anims/a.xml", "<animation image=\"sheet.png\">"
                                 "<frames width=\"10\" height=\"10\" count=\"2\"/>" + body + "</animation>");
        // Each call writes the same file name, so without emptying the cache Get could hand back
        // the animation of an earlier body.
        TAnimatedTexture::ClearCache();
        return TAnimatedTexture::Get("anims/a.xml");
    }
    // The clock stands still until a test moves it. It starts at 1000, so a sprite played at once
    // has its first step from 1000 on.
    TManualTime time{1000};
};

// A loop length summed in 32 bits would come out as 0 here, leaving nothing to take the elapsed
// time modulo of. In the first case 2147483647 + 2147483647 + 2 is exactly 2^32; there the cut of
// each step already prevents it. In the second no step is over the bound, so only a wider sum
// helps.
TEST_F(HostileAnimation, LoopingStepsWhoseSumWrapsTo32BitsZeroStillAdvance) {
    struct Case {
        const char* what;
        std::string sequence;
    } cases[] = {
        {"two steps of INT_MAX and one of 2",
         "<sequence name=\"DoAnim\" loop=\"1\"><step frame=\"0\" ms=\"2147483647\"/>"
         "<step frame=\"0\" ms=\"2147483647\"/><step frame=\"0\" ms=\"2\"/></sequence>"},
        // Within the bound each, but 1193 x 3600000 + 167296 is exactly 2^32.
        {"steps at the bound adding up to 2^32",
         "<sequence name=\"DoAnim\" loop=\"1\">" + Steps(1193, 1, kAnimMaxStepMs) + Steps(1, 0, 167296) +
             "</sequence>"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        const TAnimatedTextureRef anim = Load(c.sequence);
        ASSERT_TRUE(anim) << c.what;
        const TAnimSequence* seq = anim->FindSequence("DoAnim");
        ASSERT_TRUE(seq) << c.what;
        for (const TAnimStep& s : seq->steps) EXPECT_LE(s.durationMs, kAnimMaxStepMs) << c.what;
        const TAnimatedSpriteRef sprite = PlayingSprite(anim, "DoAnim");
        const int first = seq->steps[0].frame;
        // The start, a moment inside the first step, its last millisecond (3600999 with a bound of
        // 3600000), and a time far beyond it. At the last one only playing on is checked, not the
        // frame.
        for (uint32_t at : {1000u, 5000u, 1000u + kAnimMaxStepMs - 1, 4000000000u}) {
            time.Set(at);
            if (at < 1000u + kAnimMaxStepMs) {
                EXPECT_EQ(sprite->GetCurrentFrame(), first) << c.what << " at " << at;
            }
            EXPECT_TRUE(sprite->IsPlaying()) << c.what;
        }
    }
    // The cut is logged once per file, not once per step.
    testsupport::LogCapture log;
    Load("<sequence name=\"DoAnim\" loop=\"1\">" + Steps(50, 0, 2147483647L) + "</sequence>");
    EXPECT_EQ(log.Count("anims/a.xml"), 1);
}

TEST_F(HostileAnimation, StepTimesFromFpsNearZeroAreCut) {
    testsupport::LogCapture log;
    // 1000 / 0.0000001 is 10^10 ms, more than 32 bits hold, and 1000 / 1e-38 is beyond even a
    // float's range. The limit therefore has to be applied before the value is turned into an
    // integer. At 25 fps a step is 1000 / 25 = 40 ms.
    const TAnimatedTextureRef anim = Load(
        "<sequence name=\"slow\" frames=\"0-1\" fps=\"0.0000001\" loop=\"1\"/>"
        "<sequence name=\"tiny\" loop=\"1\"><step frame=\"0\" fps=\"1e-38\"/><step frame=\"1\" fps=\"25\"/></sequence>");
    ASSERT_TRUE(anim);
    ASSERT_TRUE(anim->FindSequence("slow"));
    EXPECT_EQ(anim->FindSequence("slow")->steps[0].durationMs, kAnimMaxStepMs);
    EXPECT_EQ(anim->FindSequence("tiny")->steps[0].durationMs, kAnimMaxStepMs);
    EXPECT_EQ(anim->FindSequence("tiny")->steps[1].durationMs, 40u) << "an ordinary fps is untouched";
    // Two sequences of the file are cut, yet there is one line for both.
    EXPECT_EQ(log.Count("is cut"), 1);
    const TAnimatedSpriteRef sprite = PlayingSprite(anim, "slow");
    // Step 0 covers the times from 1000 up to but not including 1000 + kAnimMaxStepMs, so landing
    // exactly on its end must already show frame 1.
    time.Advance(kAnimMaxStepMs);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
}

// Each case puts one bad element before one sound frame. The values at the int limits would
// overflow as soon as a width is added or an origin negated: left 2147483647 + 10, for example. A
// frame without a width takes what is left of the picture, which for x = 2147483647 on a sheet 20
// wide is far below zero.
TEST_F(HostileAnimation, FramesOfImpossibleSizeOrPlaceAreRefused) {
    struct Case {
        const char* what;
        const char* frames;
    } cases[] = {
        {"grid width 2000000000", "<frames width=\"2000000000\" height=\"10\"/>"},
        {"grid height 2000000000", "<frames width=\"10\" height=\"2000000000\" count=\"3\"/>"},
        {"grid wider than a picture may be", "<frames width=\"8193\" height=\"10\" count=\"1\"/>"},
        {"grid left at the int limit", "<frames width=\"10\" height=\"10\" left=\"2147483647\" count=\"2\"/>"},
        {"grid top at the int limit", "<frames width=\"10\" height=\"10\" top=\"-2147483648\" count=\"2\"/>"},
        {"grid origin at the int limit", "<frames width=\"10\" height=\"10\" originX=\"-2147483648\"/>"},
        {"frame width 2000000000", "<frame x=\"5\" y=\"0\" width=\"2000000000\" height=\"10\"/>"},
        {"frame higher than a picture may be", "<frame x=\"0\" y=\"0\" width=\"10\" height=\"16000\"/>"},
        {"frame at the int limit", "<frame x=\"-2147483648\" y=\"0\" width=\"10\" height=\"10\"/>"},
        {"frame taking its width from an x at the int limit", "<frame x=\"2147483647\" y=\"0\"/>"},
        {"frame origin at the int limit", "<frame x=\"0\" y=\"0\" width=\"10\" height=\"10\" originY=\"2147483647\"/>"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        dir.Write("anims/f.xml", std::string("<animation image=\"sheet.png\">") + c.frames +
                                     "<frame x=\"10\" y=\"0\" width=\"10\" height=\"10\"/>"
                                     "<sequence name=\"DoAnim\" loop=\"1\"/></animation>");
        TAnimatedTexture::ClearCache();
        const TAnimatedTextureRef anim = TAnimatedTexture::Get("anims/f.xml");
        ASSERT_TRUE(anim) << c.what;
        // The refused element leaves no empty place behind, so the sound frame has index 0. The
        // test stops here on a wrong count, because the next line reads that frame.
        ASSERT_EQ(anim->GetFrameCount(), 1) << c.what << ": only the sound frame stays";
        EXPECT_EQ(anim->GetFrame(0)->source, TIntRect(10, 0, 20, 10)) << c.what;
        // The capture is made anew for each case, so this counts the lines of this file's load
        // alone.
        EXPECT_EQ(log.Count("anims/f.xml"), 1) << c.what;
    }
}

TEST_F(HostileAnimation, GridsTooLargeToCountAreCutWithoutOverflow) {
    // columns x rows would not fit an int: 2147483647 x 10, and 10000 x 1048586.
    const char* grids[] = {"<frames width=\"1\" height=\"1\" columns=\"2147483647\"/>",
                           "<frames width=\"1\" height=\"1\" top=\"-1048576\" columns=\"10000\"/>"};
    for (const char* grid : grids) {
        testsupport::LogCapture log;
        dir.Write("anims/g.xml", std::string("<animation image=\"sheet.png\">") + grid + "</animation>");
        TAnimatedTexture::ClearCache();
        const TAnimatedTextureRef anim = TAnimatedTexture::Get("anims/g.xml");
        ASSERT_TRUE(anim) << grid;
        // Unlike an impossible frame size, too many frames do not refuse the grid: the first 10000
        // are kept.
        EXPECT_EQ(anim->GetFrameCount(), 10000) << grid;
        EXPECT_EQ(log.Count("more than 10000 frames"), 1) << grid;
    }
}

class HostilePicture : public VideoTest {};

TEST_F(HostilePicture, PicturesLargerThanTheLimitAreRefusedWithALogLine) {
    // An 8193 x 1 picture is small on disk but over the limit; 8192 is allowed.
    WriteSolid("big/edge.png", kMaxPictureSide, 1, kRed);
    // One pixel over, while edge.png above sits right on the limit: together they show that the
    // limit itself is allowed. The JPEG below does the same for the height.
    WriteSolid("big/wide.png", kMaxPictureSide + 1, 1, kRed);
    WritePicture("big/tall.jpg", 1, kMaxPictureSide + 1, [](int, int) { return kRed; }, true);
    // A BMP has no header we read: it is refused once decoded.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kMaxPictureSide + 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // Writing an empty file first yields its full path in the test's folder, which SDL then
    // overwrites with the picture.
    ASSERT_EQ(SDL_SaveBMP(s, dir.Write("big/wide.bmp", "").c_str()), 0);
    SDL_FreeSurface(s);
    // A PNG header that claims 16000 x 16000: refused from the header, before any decoding
    // (the rest of the file is not even a picture).
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0";
    // The length is passed explicitly because the header contains zero bytes, at which a plain C
    // string would end; the - 1 leaves out the literal's own terminator.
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
        // Asking again must fail again but add no second line, so the log holds one line for the
        // two calls.
        EXPECT_FALSE(TTexture::Get(c.name)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].find(c.size), std::string::npos) << log.Lines()[0];
        // None of the refused sizes contains 8192, so finding it shows that the line names the
        // limit as well as the picture's size.
        EXPECT_NE(log.Lines()[0].find("8192"), std::string::npos) << log.Lines()[0];
    }
}

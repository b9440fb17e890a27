// The test's PNG writer, read back by the engine's own picture loader: every pixel as written,
// through each kind of picture the compressor treats differently, and small files for the
// pictures the repository keeps.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/video/TTexture.h"
#include "tests/support/ParamNames.h"
#include "tests/support/PngWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// A fixed sequence of pseudo-random numbers, the same on every machine.
uint32_t Noise(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    return n ^ (n >> 15);
}

struct SPictureCase {
    const char* what;
    int width, height;
    std::function<uint32_t(int, int)> argb;
};

void PrintTo(const SPictureCase& c, std::ostream* out) { *out << c.what; }

class PngWriterRoundTrip : public ::testing::TestWithParam<SPictureCase> {
protected:
    void SetUp() override {
        TTexture::ClearCache();
        SetDataFolder(folder.Path());
    }
    void TearDown() override {
        TTexture::ClearCache();
        SetDataFolder("");
    }
    testsupport::TempDir folder;
};

TEST_P(PngWriterRoundTrip, TheEngineReadsEveryPixelBack) {
    const SPictureCase& c = GetParam();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) pixels.push_back(c.argb(x, y));
    ASSERT_TRUE(testsupport::WritePng(folder.Path() + "/p.png", c.width, c.height, pixels));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/p.png.part"));

    const TTextureRef texture = TTexture::Get("p.png");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->GetWidth(), c.width);
    ASSERT_EQ(texture->GetHeight(), c.height);
    TPackedColor* read = nullptr;
    int pitch = 0;
    ASSERT_TRUE(texture->LockPixels(read, pitch));
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint32_t want = pixels[static_cast<size_t>(y) * c.width + x];
            const uint32_t got = read[y * pitch + x].argb;
            // A fully transparent pixel's colour is nobody's business.
            if (got == want || ((want >> 24) == 0 && (got >> 24) == 0)) continue;
            if (++wrong <= 5) ADD_FAILURE() << std::hex << "(" << std::dec << x << ", " << y << "): 0x" << got
                                            << " for 0x" << want;
        }
    texture->UnlockPixels();
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngWriterRoundTrip,
    ::testing::Values(
        SPictureCase{"one pixel", 1, 1, [](int, int) { return 0xFF123456u; }},
        SPictureCase{"one flat colour, matches as long as they go", 700, 60, [](int, int) { return 0xFF808080u; }},
        SPictureCase{"gradients, every filter", 257, 200,
                     [](int x, int y) { return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x * y) & 0xFF); }},
        // Every byte value as a literal, with no repeats to find.
        SPictureCase{"noise", 97, 91, [](int x, int y) { return 0xFF000000u | (Noise(y * 97 + x) & 0xFFFFFF); }},
        SPictureCase{"noise with alpha", 64, 33, [](int x, int y) { return Noise(y * 64 + x + 7); }},
        // Five rows of noise over and over: each repeat lies 30005 bytes back, near the far end
        // of the window.
        SPictureCase{"repeats from far back", 2000, 24,
                     [](int x, int y) { return 0xFF000000u | (Noise((y % 5) * 2000 + x) & 0xFFFFFF); }},
        // Short repeats of every length between noise.
        SPictureCase{"repeats of every length", 300, 40,
                     [](int x, int y) {
                         const int period = 3 + y % 37;
                         return 0xFF000000u | (Noise(y * 1000 + (x % period) + (x / (period * 4)) * 500) & 0xFFFFFF);
                     }}),
    testsupport::NamedBy<&SPictureCase::what>());

// The pictures the repository keeps are screens of flat paint and gradients: a screen of them
// stays small (stored without compression it would take 2.3 MB).
TEST(PngWriter, CompressesAScreenOfFlatPaintAndGradients) {
    std::vector<uint32_t> screen;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            screen.push_back(x < 800 ? 0xFF000000u | (y / 3) << 16 | 0x4020u : 0xFF302010u);
    const std::string png = testsupport::EncodePng(1024, 768, screen);
    ASSERT_FALSE(png.empty());
    EXPECT_LT(png.size(), 40000u);
}

TEST(PngWriter, RefusesWrongSizesAndLeavesNoFileWhereItCannotWrite) {
    const std::vector<uint32_t> four(4, 0xFFFFFFFFu);
    EXPECT_TRUE(testsupport::EncodePng(3, 1, four).empty());
    EXPECT_TRUE(testsupport::EncodePng(0, 0, {}).empty());
    EXPECT_FALSE(testsupport::EncodePng(2, 2, four).empty());

    testsupport::TempDir folder;
    const std::string path = folder.Path() + "/no such folder/p.png";
    EXPECT_FALSE(testsupport::WritePng(path, 2, 2, four));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // A picture that cannot be made leaves the old one as it was.
    const std::string old = folder.Write("old.png", "old");
    EXPECT_FALSE(testsupport::WritePng(old, 3, 1, four));
    std::string bytes;
    SetDataFolder(folder.Path());
    EXPECT_TRUE(ReadWholeFile("old.png", bytes));
    SetDataFolder("");
    EXPECT_EQ(bytes, "old");
}

}  // namespace

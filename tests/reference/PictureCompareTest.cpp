// The comparison behind the reference pictures: where the tolerance ends, in each channel and in
// the count of pixels, and what the picture of the difference shows.
#include <string>

#include <gtest/gtest.h>

#include "tests/reference/PictureCompare.h"

namespace {

using refpics::SComparison;
using refpics::SPicture;

// The cast widens the product before it is taken, and assign leaves exactly w * h equal pixels, so
// an index y * w + x is valid for each pixel.
SPicture Flat(int w, int h, uint32_t argb) {
    SPicture p;
    p.width = w;
    p.height = h;
    p.argb.assign(static_cast<size_t>(w) * h, argb);
    return p;
}

// A 10 x 10 picture; the reference has 4 pixels to spare beyond 3 units per channel.
const refpics::STolerance kTolerance{3, 4};
// Each colour channel is 0x80 (128), so a case can move it up or down without wrapping; alpha is
// already 0xFF and can only go down.
const uint32_t kGrey = 0xFF808080u;

// One table drives both limits: the per-channel one decides what is counted, and the count decides
// the match. Cases sit just at and just past each limit.
TEST(PictureCompare, CountsOnlyPixelsBeyondTheChannelTolerance) {
    struct Case {
        const char* what;
        uint32_t changedTo;
        int changed;  // the first pixels, row by row
        long differing;
        bool matches;
    };
    // Worked from 0x80: 0x83 is 3 up and 0x7D is 3 down, both still within the tolerance, while
    // 0x84 and 0x7C are 4 away and count. For alpha, 0xFF to 0xFB is 4 as well.
    const Case cases[] = {
        {"the same picture", kGrey, 100, 0, true},
        {"every pixel 3 off in red", 0xFF838080u, 100, 0, true},
        {"every pixel 3 off in each channel, both ways", 0xFF837D83u, 100, 0, true},
        {"4 pixels 4 off in blue: as many as allowed", 0xFF808084u, 4, 4, true},
        {"5 pixels 4 off in blue", 0xFF808084u, 5, 5, false},
        {"5 pixels 4 off in green the other way", 0xFF807C80u, 5, 5, false},
        {"5 pixels 4 off in alpha", 0xFB808080u, 5, 5, false},
        {"every pixel far off", 0xFF000000u, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SPicture expected = Flat(10, 10, kGrey);
        SPicture actual = expected;
        for (int i = 0; i < c.changed; ++i) actual.argb[static_cast<size_t>(i)] = c.changedTo;
        // Only the channel limit goes in here; the limit on the count is applied afterwards by
        // Matches, so differing is the full number even when the pictures match.
        const SComparison result = refpics::ComparePictures(expected, actual, kTolerance.channel);
        EXPECT_TRUE(result.sameSize);
        EXPECT_EQ(result.differing, c.differing);
        EXPECT_EQ(result.Matches(kTolerance), c.matches);
    }
}

// The first and the largest difference lie in different pixels here, so a comparison that took
// both from one pixel would fail.
TEST(PictureCompare, NamesTheLargestDifferenceAndTheFirstPixelBeyond) {
    const SPicture expected = Flat(10, 10, kGrey);
    SPicture actual = expected;
    // The index is y * 10 + x, so this is pixel 27, ahead of pixel 51 below in row order; 0x90 -
    // 0x80 = 16.
    actual.argb[2 * 10 + 7] = 0xFF808090u;  // (7, 2), 16 off
    actual.argb[5 * 10 + 1] = 0xFF108080u;  // (1, 5), 112 off
    // Pixel 19 comes before both others, but it is 1 off, so it must be neither counted nor
    // reported as the first.
    actual.argb[1 * 10 + 9] = 0xFF818080u;  // (9, 1), within the tolerance
    const SComparison result = refpics::ComparePictures(expected, actual, kTolerance.channel);
    EXPECT_EQ(result.differing, 2);
    EXPECT_EQ(result.largest, 112);
    EXPECT_EQ(result.firstX, 7);
    EXPECT_EQ(result.firstY, 2);
    EXPECT_EQ(refpics::Describe(result, kTolerance),
              "2 pixels off by more than 3 (at most 4 allowed), the largest by 112, the first at (7, 2)");
}

TEST(PictureCompare, PicturesOfAnotherSizeOrNoneNeverMatch) {
    // No channel can be more than 255 off and the pictures hold 100 pixels, so these limits
    // forgive any content and only the size can make the match fail.
    const refpics::STolerance anything{255, 1000000};
    const SPicture actual = Flat(10, 10, kGrey);
    // One row short, one column short, and the empty 0 x 0 picture that ReadPicture returns when
    // it can't load a file.
    for (const SPicture& expected : {Flat(10, 9, kGrey), Flat(9, 10, kGrey), SPicture()}) {
        const SComparison result = refpics::ComparePictures(expected, actual, anything.channel);
        EXPECT_FALSE(result.sameSize);
        EXPECT_FALSE(result.Matches(anything));
        EXPECT_EQ(refpics::Describe(result, anything), "the pictures differ in size");
    }
}

TEST(PictureCompare, TheDifferenceShowsThePixelsBeyondInRedOverTheDimmedFrame) {
    // All three channels divide evenly by 3: 0x30, 0x60 and 0x90 become 0x10, 0x20 and 0x30, while
    // alpha stays 0xFF.
    SPicture expected = Flat(4, 2, 0xFF306090u);
    SPicture actual = expected;
    // A third of 0x33, 0x63 and 0x93 is 0x11, 0x21 and 0x31, which shows that the dimmed colours
    // come from the actual picture and not from the expected one.
    actual.argb[1] = 0xFF336393u;  // within the tolerance: dimmed like the rest
    actual.argb[6] = 0xFF30609Au;  // beyond it
    const SPicture diff = refpics::DiffPicture(expected, actual, kTolerance.channel);
    // Fatal checks, since the loop below indexes eight pixels.
    ASSERT_EQ(diff.width, 4);
    ASSERT_EQ(diff.height, 2);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (i == 6)
            EXPECT_EQ(diff.argb[6], 0xFFFF0000u);
        else if (i == 1)
            EXPECT_EQ(diff.argb[1], 0xFF112131u);
        else
            EXPECT_EQ(diff.argb[static_cast<size_t>(i)], 0xFF102030u);
    }

    // A smaller reference: what lies outside it is all new.
    const SPicture narrow = Flat(3, 2, 0xFF306090u);
    // Column 3 is outside the narrow reference, which is index 3 in the first row and 7 in the
    // second.
    const SPicture wider = refpics::DiffPicture(narrow, Flat(4, 2, 0xFF306090u), kTolerance.channel);
    ASSERT_EQ(wider.width, 4);
    EXPECT_EQ(wider.argb[0], 0xFF102030u);
    EXPECT_EQ(wider.argb[3], 0xFFFF0000u);
    EXPECT_EQ(wider.argb[7], 0xFFFF0000u);
    // No reference at all.
    const SPicture none = refpics::DiffPicture(SPicture(), Flat(4, 2, 0xFF306090u), kTolerance.channel);
    // Comparing whole vectors checks the length too: 4 x 2 gives 8 red pixels.
    EXPECT_EQ(none.argb, std::vector<uint32_t>(8, 0xFFFF0000u));
}

}  // namespace

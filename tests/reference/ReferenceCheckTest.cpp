// A frame checked against its committed picture: nothing left behind when it matches, and the
// frame and the picture of the difference, named in the failure, when it does not.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/video/TTexture.h"
#include "tests/reference/ReferenceCheck.h"
#include "tests/support/PngWriter.h"
#include "tests/support/TestSupport.h"

namespace {

using refpics::SPicture;

// Smaller than a real scene would need: two pixels may differ, so three are enough to fail.
const refpics::STolerance kTolerance{3, 2};
const uint32_t kRed = 0xFFFF0000u;

// Two halves of different colour, 20 columns each, so the picture isn't uniform. The channels of
// the left one divide evenly by 3, which keeps the dimmed value exact.
SPicture Stripes() {
    SPicture p;
    p.width = 40;
    p.height = 30;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.argb.push_back(x < 20 ? 0xFF306090u : 0xFF903060u);
    return p;
}

// Each test gets its own temporary folders for the committed pictures and for the output, so no
// test sees the files of another.
class ReferenceCheck : public ::testing::Test {
protected:
    // ReadPicture goes through the shared texture cache, so textures loaded from the temporary
    // folders are dropped before the next test.
    void TearDown() override {
        TTexture::ClearCache();
        SetDataFolder("");
    }
    // A failed ASSERT in here ends only this helper; the calling test goes on, marked as failed.
    void Commit(const std::string& name, const SPicture& p) {
        ASSERT_TRUE(testsupport::WritePng(pictures.Path() + "/" + name + ".png", p.width, p.height, p.argb));
    }
    bool Left(const std::string& file) const { return std::filesystem::exists(folders.output + "/" + file); }

    // Declared before folders, which takes their paths when it is initialised; members are
    // initialised in the order of declaration.
    testsupport::TempDir pictures, work;
    // A folder the first failure has to make.
    const refpics::SReferenceFolders folders{pictures.Path(), work.Path() + "/out/pictures"};
};

TEST_F(ReferenceCheck, AMatchingFrameLeavesNothingAndClearsWhatAnEarlierFailureLeft) {
    Commit("scene", Stripes());
    std::filesystem::create_directories(folders.output);
    // Only the existence of these files is checked later, so one pixel each will do.
    testsupport::WritePng(folders.output + "/scene.actual.png", 1, 1, {kRed});
    testsupport::WritePng(folders.output + "/scene.diff.png", 1, 1, {kRed});
    SPicture close = Stripes();
    // Each colour channel is 3 up, from 0x306090, just at the limit, so this pixel isn't counted
    // and the two below make the total exactly 2.
    close.argb[5] = 0xFF336393u;  // within the channel tolerance
    close.argb[6] = 0xFF000000u;  // and two pixels beyond it, as many as allowed
    close.argb[7] = 0xFF000000u;
    EXPECT_EQ(refpics::CheckAgainstReference("scene", close, folders, kTolerance), "");
    EXPECT_FALSE(Left("scene.actual.png"));
    EXPECT_FALSE(Left("scene.diff.png"));
}

TEST_F(ReferenceCheck, AFailureLeavesTheFrameAndTheDifferenceAndNamesThem) {
    Commit("scene", Stripes());
    SPicture changed = Stripes();
    // Columns 0 to 2 of row 10, three pixels where two are allowed.
    for (int x = 0; x < 3; ++x) changed.argb[static_cast<size_t>(10 * 40 + x)] = 0xFFFFFFFFu;
    const std::string failure = refpics::CheckAgainstReference("scene", changed, folders, kTolerance);
    const std::string actualPath = folders.output + "/scene.actual.png";
    const std::string diffPath = folders.output + "/scene.diff.png";
    EXPECT_NE(failure.find("3 pixels off by more than 3 (at most 2 allowed)"), std::string::npos) << failure;
    EXPECT_NE(failure.find(pictures.Path() + "/scene.png"), std::string::npos) << failure;
    EXPECT_NE(failure.find("The frame: " + actualPath), std::string::npos) << failure;
    EXPECT_NE(failure.find("The difference: " + diffPath), std::string::npos) << failure;
    EXPECT_NE(failure.find("tools/renew-pictures.sh"), std::string::npos) << failure;

    // Read back from the output folder, which proves that the files hold the right pixels and not
    // merely that they exist.
    const SPicture frame = refpics::ReadPicture(folders.output, "scene.actual.png");
    EXPECT_EQ(frame.argb, changed.argb) << "the frame as drawn";
    const SPicture diff = refpics::ReadPicture(folders.output, "scene.diff.png");
    // Fatal, since the pixels are indexed next.
    ASSERT_EQ(diff.argb.size(), changed.argb.size());
    // Column 2 is the last changed pixel and column 3 the first untouched one, so the pair checks
    // where the red ends. A third of 0x306090 is 0x102030.
    EXPECT_EQ(diff.argb[10 * 40 + 2], kRed);
    EXPECT_EQ(diff.argb[10 * 40 + 3], 0xFF102030u) << "the rest dimmed";

    // The same frame committed: the next run passes and the files go.
    Commit("scene", changed);
    // The reference was overwritten under the same name after the first check had loaded it, so
    // this passes only if the file is read afresh and not taken from the cache.
    EXPECT_EQ(refpics::CheckAgainstReference("scene", changed, folders, kTolerance), "");
    EXPECT_FALSE(Left("scene.actual.png"));
    EXPECT_FALSE(Left("scene.diff.png"));
}

TEST_F(ReferenceCheck, AFrameWithoutItsPictureFailsAndIsLeftForTheRenewal) {
    // Nothing is committed under this name, so the reference reads as an empty picture and the
    // check must fail instead of passing for want of one.
    const std::string failure = refpics::CheckAgainstReference("new_scene", Stripes(), folders, kTolerance);
    EXPECT_NE(failure.find("no picture " + pictures.Path() + "/new_scene.png"), std::string::npos) << failure;
    EXPECT_NE(failure.find("tools/renew-pictures.sh"), std::string::npos) << failure;
    EXPECT_EQ(refpics::ReadPicture(folders.output, "new_scene.actual.png").argb, Stripes().argb);
    // The difference is written even without a reference; every pixel then lies outside the
    // expected picture and is red.
    EXPECT_TRUE(Left("new_scene.diff.png"));
}

TEST_F(ReferenceCheck, APictureOfAnotherSizeFails) {
    SPicture small = Stripes();
    // Dropping the last row keeps the others in place because the width stays 40. The pixels are
    // cut to 40 * 29 as well, since the PNG writer refuses a count that doesn't fit the size.
    small.height = 29;
    small.argb.resize(40 * 29);
    Commit("scene", small);
    const std::string failure = refpics::CheckAgainstReference("scene", Stripes(), folders, kTolerance);
    // The remaining 29 rows are identical, so the size is the only thing that can be reported.
    EXPECT_NE(failure.find("the pictures differ in size"), std::string::npos) << failure;
}

}  // namespace

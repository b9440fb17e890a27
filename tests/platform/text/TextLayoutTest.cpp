/*
 * Checks the bounds, line counts and stored text that a TTextLayout reports, without drawing
 * anything. Most tests go through Bounds, which makes a layout, measures it and destroys it, so
 * one line can compare two texts or two sizes. Tests of setters and of reuse keep one layout alive
 * and change it between measurements. Real fonts are measured here, so widths are compared with
 * each other or within a tolerance, while heights are exact because a line is as tall as its font
 * size.
 */
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/text/FontTable.h"
#include "platform/text/TTextLayout.h"
#include "platform/text/TextBackend.h"
#include "tests/support/TestSupport.h"

namespace {

// The data folder and the font table are shared by the whole process, so each test sets the first
// before it starts and resets the second when it ends. That lets one test point at another folder
// without changing the fonts of the next.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { SetDataFolder(testsupport::SourceDataDir()); }
    void TearDown() override { ResetFontTable(); }

    // Bounds of a layout made with the common arguments; the layout is destroyed.
    static TIntRect Bounds(const char* text, int width = 0, int flags = 0, int size = 20,
                           const char* font = "fonts/arial.mvec") {
        // The box height is fixed at 100, so only the width, flags, size and font can make two
        // results differ. The bounds are copied out before the layout is destroyed.
        TTextLayout* t = TTextLayout::Create(text, width, 100, flags, font, size, TRgbaColor());
        TIntRect r = t->GetTextBounds();
        TTextLayout::Destroy(t);
        return r;
    }
};

}  // namespace

TEST_F(TextLayoutTest, WiderTextIsWiderAndWrappedTextIsTaller) {
    TIntRect shortText = Bounds("Hello");
    TIntRect longText = Bounds("Hello there, world");
    EXPECT_GT(shortText.Width(), 20);
    EXPECT_GT(longText.Width(), shortText.Width() + 50);
    EXPECT_EQ(shortText.top, 0);
    EXPECT_EQ(shortText.bottom, 20);  // one line, as tall as the font size

    TIntRect wrapped = Bounds("Hello there, world", 80);
    EXPECT_LE(wrapped.Width(), 80);
    // Two lines of 20 are the least that wrapping can give. The exact count depends on the font's
    // widths, so it is left open.
    EXPECT_GE(wrapped.bottom, 40);
    // Doubling the size should nearly double the width. Asking for only one and a half times
    // leaves room for rounding and hinting.
    EXPECT_GT(Bounds("Hello", 0, 0, 40).Width(), shortText.Width() * 3 / 2);
}

TEST_F(TextLayoutTest, LinesAndEmptyLinesKeepTheirHeight) {
    EXPECT_EQ(Bounds("a\nb").bottom, 40);
    EXPECT_EQ(Bounds("a\n\n\nb").bottom, 80);
    // The last newline ends the third line and starts no fourth: "a" and two empty lines give 3 *
    // 20 = 60.
    EXPECT_EQ(Bounds("a\n\n\n").bottom, 60);
    EXPECT_EQ(Bounds("").bottom, 0);
    // The tallest font on a line sets its height, so 64 wins over the base size of 20.
    EXPECT_EQ(Bounds("a<font size='64'>B</font>").bottom, 64);
}

TEST_F(TextLayoutTest, TagsAreNotDrawnButApplied) {
    TIntRect plain = Bounds("Menu");
    TIntRect bold = Bounds("<b>Menu</b>");
    TIntRect outlined = Bounds("<outline size=\"1\" color=\"ab9d79\"><b>Menu</b></outline>");
    EXPECT_GE(bold.Width(), plain.Width());         // bold is not narrower
    EXPECT_LE(bold.Width(), plain.Width() + 8);     // and the tags take no room
    EXPECT_EQ(outlined.Width(), bold.Width() + 2);  // the outline adds a pixel on each side
    EXPECT_EQ(Bounds("<unknown>Menu</unknown>").Width(), plain.Width());
}

TEST_F(TextLayoutTest, AlignmentMovesTheBounds) {
    TIntRect left = Bounds("Task", 186, kVAlignCenter);
    TIntRect centre = Bounds("Task", 186, kHAlignCenter | kVAlignCenter);
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(centre.Width(), left.Width());
    // The free space is split in two, and an odd remainder may fall on either side, hence the
    // tolerance of 1.
    EXPECT_NEAR(centre.left, (186 - left.Width()) / 2, 1);
    EXPECT_EQ(centre.bottom, 20);  // vertical centring does not move the bounds
}

TEST_F(TextLayoutTest, SettersChangeTheLayout) {
    // Begins with no text and no font name, so everything measured later comes from the setters.
    TTextLayout* t = TTextLayout::Create("", 150, 28, 0, "", 10, TRgbaColor(0, 0, 0, 1));
    EXPECT_EQ(t->GetTextBounds().bottom, 0);
    t->SetFontSize(20);
    t->SetColor(TRgbaColor(1, 1, 1, 1));
    t->SetLayoutFlags(kHAlignCenter);
    t->SetText("555");
    EXPECT_EQ(t->GetText(), "555");
    TIntRect r = t->GetTextBounds();
    EXPECT_EQ(r.bottom, 20);
    // The middle of the text must be the middle of the box, 150 / 2 = 75.
    EXPECT_NEAR(r.left + r.Width() / 2, 75, 1);
    t->SetSize(300, 28);
    // The width measured before is used again, since a wider box moves the text but does not
    // change its size. The middle is now 300 / 2 = 150.
    EXPECT_NEAR(t->GetTextBounds().left + r.Width() / 2, 150, 1);
    t->SetText("a b c d e f g h i j k l m n o p");
    t->SetSize(40, 28);
    EXPECT_GT(t->GetLineCount(), 2);
    TTextLayout::Destroy(t);
}

// One layout drawn with several texts and sizes in turn (the rows of a list, each frame) lays
// each out once, and each still gets its own layout back.
TEST_F(TextLayoutTest, TextsAndSizesTakenAgainAreNotLaidOutAgain) {
    TTextLayout* t = TTextLayout::Create("Task!!!", 186, 36, kVAlignCenter, "fonts/arial.mvec", 20, TRgbaColor());
    struct TRow {
        const char* text;
        int size;
    };
    // The first and last rows share a text but not a size, so a lookup by text alone would return
    // the wrong bounds for one of them.
    const TRow rows[] = {{"Find the brass key", 20}, {"Find the coins x2 $ 25.50", 20}, {"Clock parts x3", 11},
                         {"Find the brass key", 13}};
    std::vector<TIntRect> first;
    for (const TRow& row : rows) {
        t->SetText(row.text);
        t->SetFontSize(row.size);
        first.push_back(t->GetTextBounds());
    }
    // The counter is shared by all layouts, so the test compares it with this reading instead of
    // with a fixed number. The 20 measurements that follow must leave it unchanged.
    const int made = TTextLayout::LayoutsMade();
    for (int frame = 0; frame < 5; ++frame)
        for (size_t i = 0; i < std::size(rows); ++i) {
            t->SetText(rows[i].text);
            t->SetFontSize(rows[i].size);
            EXPECT_EQ(t->GetTextBounds(), first[i]) << rows[i].text;
        }
    EXPECT_EQ(TTextLayout::LayoutsMade(), made);

    // Only a text not seen lately is laid out; the box and the alignment count as well.
    t->SetText("Look at the desk");
    // The size is 13 because the last row of the loop left it so. Bounds makes a separate layout,
    // which has to do the work itself and so adds one to the shared counter.
    EXPECT_EQ(t->GetTextBounds(), Bounds("Look at the desk", 186, kVAlignCenter, 13));
    t->SetLayoutFlags(kHAlignRight | kVAlignCenter);
    EXPECT_EQ(t->GetTextBounds(), Bounds("Look at the desk", 186, kHAlignRight | kVAlignCenter, 13));
    t->SetSize(60, 36);
    // Asking for the line count also needs a layout for the new width, which is the third one made
    // by t.
    EXPECT_GT(t->GetLineCount(), 1);
    EXPECT_EQ(TTextLayout::LayoutsMade(), made + 3 + 2);  // three here, two by Bounds
    TTextLayout::Destroy(t);
}

TEST_F(TextLayoutTest, SizeZeroOrLessTakesNoRoom) {
    for (int size : {0, -3}) {
        // The text has two lines, so a height of 0 shows that neither of them adds anything.
        TTextLayout* t = TTextLayout::Create("Hello\nworld", 100, 50, 5, "fonts/arial.mvec", size, TRgbaColor());
        EXPECT_EQ(t->GetTextBounds().Width(), 0);
        EXPECT_EQ(t->GetTextBounds().bottom, 0);
        TTextLayout::Destroy(t);
    }
}

TEST_F(TextLayoutTest, MalformedMarkupIsSafe) {
    const char* inputs[] = {
        "<font", "a < b", "[x]", "<font color='zz'>x</font>", "</font></b>x</outline>",
        "<b><b><b>x", "<font size='99999'>x</font>", "<outline size=500>x</outline>",
        "<font color=''>x", "<<<<>>>>", "\xff\xfe broken utf-8 \xc3",
    };
    for (const char* input : inputs) {
        TTextLayout* t = TTextLayout::Create(input, 120, 50, 5, "fonts/arial.mvec", 18, TRgbaColor());
        TIntRect r = t->GetTextBounds();
        // What each input looks like is not fixed here. It must only give a layout that can be
        // measured and destroyed.
        EXPECT_GE(r.bottom, 0) << input;
        TTextLayout::Destroy(t);
    }
    std::string deep;
    // Leaves 4000 tags open, so the depth of nesting must not be a limit.
    for (int i = 0; i < 2000; ++i) deep += "<font size='12'><b>";
    deep += "deep";
    TTextLayout* t = TTextLayout::Create(deep, 120, 50, 5, "", 18, TRgbaColor());
    // The innermost size of 12 applies, not the 18 given to Create, and all of the text is on one
    // line.
    EXPECT_EQ(t->GetTextBounds().bottom, 12);
    TTextLayout::Destroy(t);
}

TEST_F(TextLayoutTest, MissingFontStillGivesALayout) {
    testsupport::TempDir data;
    // The font table is valid but its default names a file that the folder does not have, so the
    // font asked for has nothing to fall back on.
    data.Write("fonts/fonts.txt", "default = no-such-font.ttf\n");
    SetDataFolder(data.Path());
    // Must be listening before the layout is made, or a message logged at that moment would be
    // lost.
    testsupport::LogCapture log;
    TTextLayout* t = TTextLayout::Create("Hello", 100, 20, 0, "fonts/arial.mvec", 20, TRgbaColor());
    ASSERT_NE(t, nullptr);
    // With no font nothing has a width, yet the layout still exists and still keeps the text it is
    // given.
    EXPECT_EQ(t->GetTextBounds().Width(), 0);
    t->SetText("Other");
    EXPECT_EQ(t->GetText(), "Other");
    TTextLayout::Destroy(t);
    EXPECT_GE(log.Count("not drawn"), 1);
}

// Passes if the call returns.
TEST_F(TextLayoutTest, DestroyNullIsFine) { TTextLayout::Destroy(nullptr); }

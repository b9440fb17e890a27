/*
 * Checks how parsed markup is broken into lines and placed in a box, with exact pixel numbers and
 * no real font. Lay parses a text, hands the runs to LayOutText together with a measurer of fixed
 * widths, and returns the lines for the tests to inspect. Since a character is half the font size
 * wide, each expected position can be worked out by hand: at the default size of 10 it is 5
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/text/TextLineBreaker.h"

namespace {

// Every character is half the font size wide; bold adds one pixel per character.
class TFixedMeasurer : public TTextMeasurer {
public:
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter is one character wide. The outline is added once per measured text, not per
    // character: "ab" at size 10 with outline 2 is 2 * 5 + 2 * 2 = 14.
    int TextWidth(const std::string& text, const TTextStyle& style) override {
        if (style.size <= 0) return 0;
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        return chars * (style.size / 2 + (style.bold ? 1 : 0)) + 2 * style.outline;
    }
    void FontMetrics(const TTextStyle& style, int& ascent, int& height) override {
        // Eight tenths of the size, in whole pixels: 8 for size 10 and 32 for size 40.
        ascent = style.size * 8 / 10;
        height = style.size;
    }
};

TLaidOutText Lay(const std::string& text, int width, int height = 0, int flags = 0, int size = 10) {
    TFixedMeasurer m;
    return LayOutText(ParseMarkup(text, size), width, height, flags, m);
}

std::string LineText(const TLaidOutLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
}

}  // namespace

TEST(TextLineBreaker, WrapsAtSpacesToTheWidth) {
    // 5 px per character, width 50 = 10 characters.
    TLaidOutText t = Lay("aaa bbb ccc ddddd e", 50);
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_EQ(LineText(t.lines[0]), "aaa bbb");
    EXPECT_EQ(LineText(t.lines[1]), "ccc ddddd");
    EXPECT_EQ(LineText(t.lines[2]), "e");
    EXPECT_EQ(t.height, 30);
    for (const auto& line : t.lines) EXPECT_LE(line.width, 50);
}

TEST(TextLineBreaker, NoWidthMeansNoWrapping) {
    TLaidOutText t = Lay("aaa bbb ccc ddddd e", 0);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.bounds.Width(), 19 * 5);
}

TEST(TextLineBreaker, LongWordIsCutBetweenCharacters) {
    // The 25-letter word starts on a line of its own instead of filling up the line of "x". It is
    // cut after every 10 letters, and its last 5 share a line with "z".
    TLaidOutText t = Lay("x abcdefghijklmnopqrstuvwxy z", 50);
    ASSERT_EQ(t.lines.size(), 4u);
    EXPECT_EQ(LineText(t.lines[0]), "x");
    EXPECT_EQ(LineText(t.lines[1]), "abcdefghij");
    EXPECT_EQ(LineText(t.lines[2]), "klmnopqrst");
    EXPECT_EQ(LineText(t.lines[3]), "uvwxy z");
    // A box narrower than one character still makes progress.
    TLaidOutText narrow = Lay("abc", 1);
    // Each line takes at least one character even if it does not fit, otherwise the breaking would
    // never end.
    EXPECT_EQ(narrow.lines.size(), 3u);
}

TEST(TextLineBreaker, NewlinesEndLinesAndEmptyLinesKeepTheirHeight) {
    TLaidOutText t = Lay("a\n\n\nb", 100);
    ASSERT_EQ(t.lines.size(), 4u);
    EXPECT_EQ(t.height, 40);
    EXPECT_EQ(t.lines[1].height, 10);
    EXPECT_EQ(t.lines[3].top, 30);
    // A final newline ends the last line without starting another; "\n" alone is one empty line.
    EXPECT_EQ(Lay("a\nb\n", 100).lines.size(), 2u);
    EXPECT_EQ(Lay("\n", 100).height, 10);
    EXPECT_EQ(Lay("", 100).height, 0);
    // An empty line inside a bigger font is as tall as that font.
    EXPECT_EQ(Lay("a\n<font size=30>\nb</font>", 100).lines[1].height, 30);
}

TEST(TextLineBreaker, LineHeightIsItsLargestFontAndBaselinesMeet) {
    TLaidOutText t = Lay("ab<font size=40>C</font>d", 0);
    ASSERT_EQ(t.lines.size(), 1u);
    const TLaidOutLine& line = t.lines[0];
    EXPECT_EQ(line.height, 40);
    ASSERT_EQ(line.runs.size(), 3u);
    // Fill top = baseline - ascent; the baseline is common: 32 (40 * 0.8) from the line top.
    EXPECT_EQ(line.runs[0].y + 8, 32);
    EXPECT_EQ(line.runs[1].y + 32, 32);
    // Runs follow each other without gaps: "ab" takes 2 * 5 = 10, and "C" takes 40 / 2 = 20 more,
    // which puts "d" at 30.
    EXPECT_EQ(line.runs[1].x, 10);
    EXPECT_EQ(line.runs[2].x, 30);
}

TEST(TextLineBreaker, AlignmentFlags) {
    // The free space is 70 across and 40 down; centring takes half of it and right or bottom takes
    // all. A direction without a flag behaves as left or top.
    struct Case {
        int flags;
        int left;
        int top;
    } cases[] = {
        {kHAlignLeft | kVAlignTop, 0, 0},
        {kHAlignCenter, 35, 0},
        {kHAlignRight, 70, 0},
        {kVAlignCenter, 0, 20},
        {kHAlignCenter | kVAlignCenter, 35, 20},
        {kVAlignBottom, 0, 40},
    };
    for (const Case& c : cases) {
        TLaidOutText t = Lay("abcdef", 100, 50, c.flags);  // 30 x 10 in a 100 x 50 box
        ASSERT_EQ(t.lines.size(), 1u);
        EXPECT_EQ(t.lines[0].left, c.left) << "flags " << c.flags;
        EXPECT_EQ(t.lines[0].top, c.top) << "flags " << c.flags;
        EXPECT_EQ(t.bounds.left, c.left);
        EXPECT_EQ(t.bounds.Width(), 30);
        // Vertical alignment moves the lines but not the bounds, which stay at 0 to 10 even when
        // the line itself starts at 20 or 40.
        EXPECT_EQ(t.bounds.top, 0);
        EXPECT_EQ(t.bounds.bottom, 10);
    }
}

TEST(TextLineBreaker, CentredLinesAreCentredOneByOne) {
    TLaidOutText t = Lay("ab\nabcdef", 100, 0, kHAlignCenter);
    ASSERT_EQ(t.lines.size(), 2u);
    // (100 - 10) / 2 for the short line and (100 - 30) / 2 for the long one. The bounds enclose
    // both, from 35 to 65.
    EXPECT_EQ(t.lines[0].left, 45);
    EXPECT_EQ(t.lines[1].left, 35);
    EXPECT_EQ(t.bounds.left, 35);
    EXPECT_EQ(t.bounds.right, 65);
}

TEST(TextLineBreaker, ZeroSizeTakesNoRoom) {
    // The box is 50 high and centring is on, but neither may add to the height of the text.
    TLaidOutText t = Lay("hello\nworld", 100, 50, kVAlignCenter, 0);
    EXPECT_EQ(t.height, 0);
    EXPECT_EQ(t.bounds.Width(), 0);
}

TEST(TextLineBreaker, OutlineWidensTheRunAndShiftsItsFill) {
    TLaidOutText t = Lay("<outline size=2>ab</outline>", 0);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].width, 14);
    // The outline needs its 2 pixels on the left as well, so the fill starts that far in.
    EXPECT_EQ(t.lines[0].runs[0].x, 2);
}

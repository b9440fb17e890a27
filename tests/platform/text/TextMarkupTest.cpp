/*
 * Checks how ParseMarkup turns tagged text into a flat list of runs, each with its text or a line
 * break and the complete style in force there. PlainText joins the runs to show which characters
 * are left to draw, and RunWith picks one run so that its style can be examined. The rule behind
 * the tests is that bad markup never fails: what does not form a tag stays as text, and a tag that
 * makes no sense is dropped or changes nothing. ParseHexColor is also tested on its own.
 */
#include <gtest/gtest.h>

#include "platform/text/TextMarkup.h"

namespace {

// A break run counts as a newline, so the result can be compared with the input minus its tags.
std::string PlainText(const std::vector<TMarkupRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += r.lineBreak ? std::string("\n") : r.text;
    return out;
}

// Matches the whole text of a run and returns the first such run, or null. The pointer leads into
// the vector, so the vector must outlive it and stay unchanged.
const TMarkupRun* RunWith(const std::vector<TMarkupRun>& runs, const std::string& text) {
    for (const auto& r : runs)
        if (r.text == text) return &r;
    return nullptr;
}

}  // namespace

TEST(TextMarkup, TagsSetStylesAndAreNeverText) {
    // Values are written with single quotes, double quotes and none, and all three forms must be
    // read.
    auto runs = ParseMarkup(
        "a<font size='30' color=\"ff000080\">b<b>c</b></font><outline color=00ff00 size=2>d</outline>e",
        20);
    EXPECT_EQ(PlainText(runs), "abcde");
    const TMarkupRun* a = RunWith(runs, "a");
    const TMarkupRun* b = RunWith(runs, "b");
    const TMarkupRun* c = RunWith(runs, "c");
    const TMarkupRun* d = RunWith(runs, "d");
    const TMarkupRun* e = RunWith(runs, "e");
    // Stops here if a run is missing, since the lines below follow the pointers.
    ASSERT_TRUE(a && b && c && d && e);
    EXPECT_EQ(a->style.size, 20);
    EXPECT_FALSE(a->style.hasColor);
    EXPECT_EQ(b->style.size, 30);
    ASSERT_TRUE(b->style.hasColor);
    EXPECT_FLOAT_EQ(b->style.color.r, 1.0f);
    EXPECT_FLOAT_EQ(b->style.color.g, 0.0f);
    // The last two of the eight digits are the alpha: 80 in hex is 128 of 255.
    EXPECT_NEAR(b->style.color.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(b->style.bold);
    EXPECT_TRUE(c->style.bold);
    EXPECT_EQ(c->style.size, 30);  // nested tags inherit
    EXPECT_EQ(d->style.outline, 2);
    EXPECT_FLOAT_EQ(d->style.outlineColor.g, 1.0f);
    // The closed font tag no longer applies, so the size is back to the one passed to ParseMarkup.
    EXPECT_EQ(d->style.size, 20);
    EXPECT_EQ(e->style.outline, 0);
    EXPECT_FALSE(e->style.bold);
}

TEST(TextMarkup, NewlinesBecomeBreaksCarryingTheStyleInForce) {
    auto runs = ParseMarkup("x\n<font size=40>\n\ny</font>", 10);
    // "x", three breaks and "y". The tags themselves leave no run, not even an empty one.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_TRUE(runs[1].lineBreak);
    EXPECT_EQ(runs[1].style.size, 10);
    EXPECT_TRUE(runs[2].lineBreak);
    // This newline comes after the opening tag, so it has size 40, while the one before the tag
    // has 10. The height of an empty line depends on this.
    EXPECT_EQ(runs[2].style.size, 40);
    EXPECT_TRUE(runs[3].lineBreak);
    EXPECT_EQ(runs[4].text, "y");
}

TEST(TextMarkup, MalformedInputNeverFailsAndKeepsPlainText) {
    // A "<" stays as text if no ">" ends it, if nothing names the tag, or if a newline comes
    // first. An open quote hides the ">" after it, so "<font color='ff00ff>x" is text too. A
    // complete tag disappears even when its name is unknown, its value is bad or it closes
    // something that is not open.
    struct Case {
        const char* input;
        const char* expected;  // the text that is drawn
    } cases[] = {
        {"<font", "<font"},
        {"a < b", "a < b"},
        {"a <b c", "a <b c"},
        {"[x]", "[x]"},
        {"<", "<"},
        {">", ">"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"<font color='zz'>x</font>", "x"},
        {"<font color='12345'>x</font>", "x"},
        {"<font color='ff00ff'", "<font color='ff00ff'"},
        {"<font color='ff00ff>x", "<font color='ff00ff>x"},
        {"</font></b></outline>x", "x"},
        {"<b>x</font>y</b>z</b>", "xyz"},
        {"<unknown a=1>x</unknown>", "x"},
        {"<font size=>x</font>", "x"},
        {"<font size='-5'>x</font>", "x"},
        {"<b/>x", "x"},
        {"<b\nx>y", "<b\nx>y"},
        {"<font color='ffffff'>[Header]</font>", "[Header]"},
        {"\xC3\xA9<b>\xE2\x80\x94</b>", "\xC3\xA9\xE2\x80\x94"},
    };
    for (const Case& c : cases) {
        auto runs = ParseMarkup(c.input, 16);
        EXPECT_EQ(PlainText(runs), c.expected) << "input: " << c.input;
    }
}

TEST(TextMarkup, BadColourKeepsTheColourInForce) {
    auto runs = ParseMarkup("<font color='00ff00'><font color='zz'>x</font></font>", 16);
    // Both font tags together give one run. The inner one has a colour that cannot be read, so the
    // outer green goes on through it.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].style.hasColor);
    EXPECT_FLOAT_EQ(runs[0].style.color.g, 1.0f);
}

TEST(TextMarkup, ClosingTagClosesTheLatestOfItsNameAndWhatIsInside) {
    // </b> reaches past the outline and font tags opened after <b> and ends them too, so "y" has
    // the base style again.
    auto runs = ParseMarkup("<b><font size=30><outline>x</b>y", 10);
    const TMarkupRun* y = RunWith(runs, "y");
    ASSERT_TRUE(y);
    EXPECT_FALSE(y->style.bold);
    EXPECT_EQ(y->style.size, 10);
    EXPECT_EQ(y->style.outline, 0);
}

TEST(TextMarkup, DeepNestingIsFine) {
    std::string text;
    // Opens 10000 tags, so a parser that called itself for each one would go equally deep. The
    // loop below closes only 4000 of the 5000 pairs, which is why "tail" is still bold.
    for (int i = 0; i < 5000; ++i) text += "<b><font size=12>";
    text += "deep";
    for (int i = 0; i < 4000; ++i) text += "</font></b>";
    text += "tail";
    auto runs = ParseMarkup(text, 10);
    EXPECT_EQ(PlainText(runs), "deeptail");
    EXPECT_TRUE(RunWith(runs, "tail")->style.bold);  // 1000 levels are still open
}

TEST(TextMarkup, HexColours) {
    TRgbaColor c;
    EXPECT_TRUE(ParseHexColor("393c04", c));
    EXPECT_NEAR(c.r, 0x39 / 255.0f, 1e-6);
    // Six digits carry no alpha, so the colour is opaque. The "#" is optional and letters may be
    // of either case.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_TRUE(ParseHexColor("#FF7F00FF", c));
    EXPECT_NEAR(c.g, 0x7f / 255.0f, 1e-6);
    // A colour that cannot be read must leave the output as it was, which the value 0.5 makes
    // visible. Only 6 or 8 digits are accepted, so 7 and 9 fail, and so does a space among six
    // characters.
    TRgbaColor keep(0.5f, 0.5f, 0.5f, 0.5f);
    for (const char* bad : {"", "#", "ff", "fffffff", "fffffffff", "gg0000", "ff 000"}) {
        EXPECT_FALSE(ParseHexColor(bad, keep)) << bad;
        EXPECT_FLOAT_EQ(keep.r, 0.5f);
    }
}

// The credits file as the credits screen lays it out, and the screen's scroll on a driven clock.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/script/TWindowStyle.h"
#include "platform/text/TTextLayout.h"
#include "screens/Credits.h"
#include "screens/CreditsFile.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Checks the credits at two levels. The plain text functions are fed lines and whole texts, and
// the left, right and centre strings they build are compared exactly. The window is then created
// through the script with its settings in the style text, and its blocks, rectangles and scroll
// are read back. What ties both together is that the three blocks keep equal line counts, because
// the screen scrolls them by one shared line offset.
const TSharedString kGold("ffc08000");

// The colour is spelled out here and has to stay equal to kGold, or the header expectations fail.
std::string Header(const std::string& word) { return "<font color='ffc08000'>" + word + "</font>\n"; }

TEST(CreditsFile, EachLineGoesToItsBlocksAndTheOthersGetAnEmptyLine) {
    struct Case {
        const char* line;
        const char* left;
        const char* right;
        std::string centre;
    };
    // Each input adds exactly one line break to every block, even to those that get no text. That
    // keeps a name on the left level with its partner on the right and with the headers between
    // them.
    const Case cases[] = {
        {"Alice|Bob", "Alice\n", "Bob\n", "\n"},
        {"  Alice \t| Bob  ", "Alice\n", "Bob\n", "\n"},
        {"a|b|c", "a\n", "b|c\n", "\n"},  // later bars are text
        {"|Bob", "\n", "Bob\n", "\n"},
        {"Thanks for playing", "\n", "\n", "Thanks for playing\n"},
        {"  [Programming]  ", "\n", "\n", Header("Programming")},
        {"", "\n", "\n", "\n"},
        {"Alice|Bob\r", "Alice\n", "Bob\n", "\n"},  // a CRLF file
        {"[Team]\r", "\n", "\n", Header("Team")},
        {"[open", "\n", "\n", "<font color='ffc08000'>open\n"},  // unbalanced markup stays as it is
    };
    for (const Case& c : cases) {
        // Fresh blocks for each case, since AddCreditsLine appends to what it is given and the
        // line count is expected to be 1.
        SCreditsBlocks blocks;
        AddCreditsLine(blocks, c.line, kGold);
        EXPECT_EQ(blocks.left, c.left) << c.line;
        EXPECT_EQ(blocks.right, c.right) << c.line;
        EXPECT_EQ(blocks.centre, c.centre) << c.line;
        EXPECT_EQ(blocks.lines, 1) << c.line;
    }
}

TEST(CreditsFile, TheHeaderColourIsEightLowerCaseHexDigits) {
    // The digits run red, green, blue, alpha, and fractions are cut, not rounded: 0.5 * 255 =
    // 127.5 gives 7f.
    EXPECT_EQ(CreditsHeaderColour(TRgbaColor(1, 0.5f, 0, 1)), "ff7f00ff");
    EXPECT_EQ(CreditsHeaderColour(TRgbaColor(1, 1, 1, 1)), "ffffffff");
    // Channels outside 0..1 in a style table still give two digits each.
    EXPECT_EQ(CreditsHeaderColour(TRgbaColor(-1, 2, 0.1f, 0)), "00ff1900");
}

TEST(CreditsFile, TheTextIsCutAtLineBreaksAndAfter1023Bytes) {
    const std::string longLine(1500, 'x');
    // Five lines result: the header, the pair, 1023 and then 477 of the 1500 x's, and "end", which
    // counts although no line break follows it.
    const SCreditsBlocks blocks = ReadCreditsText("[A]\r\nB|C\n" + longLine + "\nend", kGold);
    EXPECT_EQ(blocks.lines, 5);
    EXPECT_EQ(blocks.centre, Header("A") + "\n" + std::string(1023, 'x') + "\n" + std::string(477, 'x') + "\nend\n");
    EXPECT_EQ(blocks.left, "\nB\n\n\n\n");
}

class CreditsScreen : public ScreensTest {
protected:
    // The style is pasted into the script's table as it stands, so it must be valid table fields.
    // The result may be null, which callers check before use.
    TKAZ_Credits* Open(const std::string& style, const char* name = "credits") {
        EXPECT_TRUE(Run(std::string("CreateWindow{ type='CreditsWindow', name='") + name + "', " + style + " }"));
        return WindowCast<TKAZ_Credits>(Find(name));
    }
};

TEST_F(CreditsScreen, AFileOfThreeLinesGetsTheTextHeightInEmptyLines) {
    data.Write("credits.txt", "[Team]\nAlice|Bob\nThanks\n");
    TKAZ_Credits* credits = Open("file='credits.txt', time=30000, fontsize=16, text_h=400, columnwidth=300");
    ASSERT_NE(credits, nullptr);
    for (TTextLayout* block : {credits->leftBlock, credits->rightBlock, credits->centreBlock}) {
        ASSERT_NE(block, nullptr);
        const std::string& text = block->GetText().Str();
        // Three lines from the file plus text_h / fontsize = 400 / 16 = 25 empty ones; the file's
        // last line break starts no fourth line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 25);
    }
    // Cutting by the length of the gold header works because both colours have eight digits.
    EXPECT_EQ(credits->centreBlock->GetText().Str().substr(0, Header("Team").size()), "<font color='ffffffff'>Team</font>\n");
    EXPECT_EQ(credits->leftBlock->GetWidth(), 300);
    EXPECT_EQ(credits->centreBlock->GetWidth(), 600);
}

TEST_F(CreditsScreen, AMissingFileLeavesOnlyTheEmptyLines) {
    TKAZ_Credits* credits = Open("file='nowhere.txt', time=1000, fontsize=20, text_h=100");
    ASSERT_NE(credits, nullptr);
    // 100 / 20 = 5 empty lines.
    EXPECT_EQ(credits->leftBlock->GetText(), std::string(5, '\n'));
}

// Both are divisors: without them the screen would stop the game (a remainder by 0) or scroll
// by a NaN.
TEST_F(CreditsScreen, ATimeOrFontSizeOfZeroIsRefusedForTheDefaults) {
    struct Case {
        const char* style;
        int period;
        int fontSize;
        // One log line is expected for each refused value.
        int logLines;
    };
    // A font size of 0.5 is above zero and still refused, so a plain test for positive values
    // would not be enough.
    const Case cases[] = {
        {"text_h=160", TKAZ_Credits::kDefaultScrollPeriod, 16, 1},  // no "time" at all
        {"time=0, fontsize=0, text_h=160", TKAZ_Credits::kDefaultScrollPeriod, TKAZ_Credits::kDefaultFontSize, 2},
        {"time=-5, fontsize=0.5, text_h=160", TKAZ_Credits::kDefaultScrollPeriod, TKAZ_Credits::kDefaultFontSize, 2},
        {"time=2000, fontsize=20, text_h=160", 2000, 20, 0},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        TKAZ_Credits* credits = Open(c.style);
        ASSERT_NE(credits, nullptr) << c.style;
        EXPECT_EQ(credits->scrollPeriod, c.period) << c.style;
        EXPECT_EQ(credits->fontSize, c.fontSize) << c.style;
        EXPECT_EQ(log.Count("Credits 'credits'"), c.logLines) << c.style;
        const float s = credits->ScrollAt(12345);
        // A NaN fails both comparisons, so this catches it as well as a scroll out of range.
        EXPECT_TRUE(s >= 0.0f && s <= credits->halfHeight) << c.style;
        credits->RenderOverChildren();
        // The next case reuses the name "credits", so this window has to go before Find looks that
        // name up again.
        ASSERT_TRUE(Run("CloseWindow('credits')"));
        Idle();
    }
}

TEST_F(CreditsScreen, TheTextStandsStillForTheIntroPauseThenScrollsHalfItsHeightEachPeriod) {
    data.Write("credits.txt", std::string(40, '\n'));
    TKAZ_Credits* credits = Open("file='credits.txt', time=60000, intropause=2000, fontsize=16, text_h=160");
    ASSERT_NE(credits, nullptr);
    ASSERT_GT(credits->halfHeight, 0);
    const float half = static_cast<float>(credits->halfHeight);
    EXPECT_EQ(credits->ScrollAt(0), 0.0f);
    EXPECT_EQ(credits->ScrollAt(1999), 0.0f);
    EXPECT_EQ(credits->ScrollAt(2000), 0.0f);
    EXPECT_FLOAT_EQ(credits->ScrollAt(2000 + 30000), half / 2);
    EXPECT_GT(credits->ScrollAt(2000 + 59999), half * 0.99f);
    EXPECT_EQ(credits->ScrollAt(2000 + 60000), 0.0f) << "from the top again";
    // 90000 ms after the pause is one full period and a half. The pause is not repeated between
    // rounds.
    EXPECT_FLOAT_EQ(credits->ScrollAt(2000 + 90000), half / 2);

    // The clock starts at the first draw, not when the screen was made.
    time.Advance(5000);
    credits->RenderOverChildren();
    EXPECT_EQ(credits->startTime, time.Now());
    time.Advance(2000 + 30000);
    credits->RenderOverChildren();
    // The scroll is in pixels and the block counts in lines, hence the division by the font size
    // of 16. Counted from creation, the extra 5000 ms would have moved it further.
    EXPECT_FLOAT_EQ(credits->leftBlock->firstShownLine, half / 2 / 16);
    EXPECT_EQ(credits->rightBlock->firstShownLine, credits->leftBlock->firstShownLine);
    EXPECT_EQ(credits->centreBlock->firstShownLine, credits->leftBlock->firstShownLine);
}

TEST_F(CreditsScreen, TheBlocksSitInTheirColumns) {
    TKAZ_Credits* credits =
        Open("time=1000, fontsize=16, text_x=100, text_y=80, text_w=800, text_h=400, columnwidth=380, columngap=20");
    ASSERT_NE(credits, nullptr);
    // The columns meet around the middle of the text area, 100 + 800 / 2 = 500. The left one ends
    // there and starts 380 before it; the right one starts half the gap later, at 510. Both begin
    // one font size above text_y, at 80 - 16 = 64, and are three font sizes taller than text_h.
    EXPECT_EQ(credits->LeftRect(), TIntRect(120, 64, 500, 64 + 400 + 48));
    EXPECT_EQ(credits->RightRect(), TIntRect(510, 64, 890, 64 + 448));
    EXPECT_EQ(credits->CentreRect().left, 120);
    EXPECT_EQ(credits->CentreRect().Height(), 448);
    // A negative gap moves the right column left a little, not billions of pixels away.
    TKAZ_Credits* negative = Open("time=1000, fontsize=16, text_x=100, text_w=800, columngap=-20", "negative");
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->RightRect().left, 100 + 400 - 10);
}

}  // namespace

// Markup that shows a text as it stands: whatever the text holds, the parsed runs give back
// exactly its characters in the plain style, also inside tags of the caller's own.
#include <string>

#include <gtest/gtest.h>

#include "platform/text/TextMarkup.h"

namespace {

// Puts the runs back together as one text, with a line break run giving "\n", and clears the flag
// as soon as one run's style differs from the expected one. Just bold, presence of a colour, size
// and outline are compared.
std::string Joined(const std::vector<TMarkupRun>& runs, bool& plain, const TTextStyle& expected) {
    std::string out;
    plain = true;
    for (const TMarkupRun& run : runs) {
        out += run.lineBreak ? "\n" : run.text;
        if (run.style.bold != expected.bold || run.style.hasColor != expected.hasColor ||
            run.style.size != expected.size || run.style.outline != expected.outline)
            plain = false;
    }
    return out;
}

// Mixes whole tags, stray closing tags, lone angle brackets, quotes and a line break: if any were
// read as markup, characters would vanish or the style would change.
const char* const kTexts[] = {
    "O'Brien",
    "<b>bold</b>",
    "<font color='ff0000' size='40'>red</font>",
    "</font></b>",
    "a < b > c",
    "<<b>>",
    "<",
    "x<",
    "</x-literal>",
    "<outline size=3>o</outline>",
    "[Team] \"quoted\" \\",
    "two\nlines <b>",
};

TEST(MarkupLiteral, EveryCharacterComesBackInThePlainStyle) {
    TTextStyle base;
    // Must equal the size given to ParseMarkup below, or every run would count as styled.
    base.size = 16;
    for (const char* text : kTexts) {
        bool plain = false;
        EXPECT_EQ(Joined(ParseMarkup(MarkupLiteral(text), 16), plain, base), text) << text;
        EXPECT_TRUE(plain) << text;
    }
}

TEST(MarkupLiteral, InsideTheCallersTagsItTakesTheirStyleAndClosesNone) {
    TTextStyle bold;
    bold.size = 16;
    bold.bold = true;
    for (const char* text : kTexts) {
        const std::vector<TMarkupRun> runs = ParseMarkup("<b>" + MarkupLiteral(text) + "</b>after", 16);
        ASSERT_FALSE(runs.empty()) << text;
        // The last run should be the "after" behind the closing tag, so everything before it came
        // from the literal. Stepping back from the end needs the non-empty check above.
        std::vector<TMarkupRun> inside(runs.begin(), runs.end() - 1);
        bool same = false;
        EXPECT_EQ(Joined(inside, same, bold), text) << text;
        EXPECT_TRUE(same) << text << ": the caller's bold holds to the end";
        EXPECT_EQ(runs.back().text, "after") << text;
        EXPECT_FALSE(runs.back().style.bold) << text << ": the caller's own closing tag still closes";
    }
}

}  // namespace

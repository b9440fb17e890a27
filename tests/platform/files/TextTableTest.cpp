/*
 * Checks a table of "label = text" lines from parsing to lookup. Texts come from memory or from
 * files in the data folder, and later ones add to the same table or override it. A lookup fills
 * numbered markers from its arguments, and a missing label gives a row of hashes and a log line.
 * Log captures show which lines and labels were complained about, and how often.
 */
#include "platform/files/TTextTable.h"
#include "tests/platform/files/FilesFixture.h"

using testsupport::LogCapture;

TEST(TextTable, ParsesLabelsCommentsBreaksAndBadLines) {
    TTextTable table;
    LogCapture log;
    // The text begins with a UTF-8 byte order mark. It must be dropped before the line is looked
    // at, or the first line would not start with "#" and would be logged as a bad one.
    table.LoadFromText("\xEF\xBB\xBF# a comment\r\n"
                       "\n"
                       "gametitle = Velmora. Brasswick\r\n"
                       "   # indented comment = not a text\n"
                       "two_lines=First\\nSecond\n"
                       "slash = a\\\\n b\\x\n"
                       "equals = a = b\n"
                       "empty =\n"
                       "  spaced  =   Grüße, Spieler  \n"
                       "no equals sign here\n"
                       "= no label\n"
                       "last = no final newline",
                       "sample");
    EXPECT_EQ(table.GetString("gametitle"), "Velmora. Brasswick");
    EXPECT_EQ(table.GetString("two_lines"), "First\nSecond");
    // In the file this is a, two backslashes, n. The pair becomes one backslash and uses up both,
    // so the n stays a letter and makes no line break; the unknown "\x" is kept as it is.
    EXPECT_EQ(table.GetString("slash"), "a\\n b\\x");
    // Only the first equals sign divides label and text.
    EXPECT_EQ(table.GetString("equals"), "a = b");
    EXPECT_EQ(table.GetString("empty"), "");
    // A label with an empty text is present, unlike a missing one.
    EXPECT_TRUE(table.Has("empty"));
    EXPECT_EQ(table.GetString("spaced"), "Grüße, Spieler");
    EXPECT_EQ(table.GetString("last"), "no final newline");
    // Seven labels remain: comments, blank lines and the two bad lines add none.
    EXPECT_EQ(table.Count(), 7);
    // Line numbers count comments and blank lines too, so they match what an editor shows.
    EXPECT_EQ(log.Count("sample line 10"), 1);
    EXPECT_EQ(log.Count("sample line 11"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(TextTable, MissingLabelsGiveHashesAndAreLoggedOnceUnlessSilenced) {
    TTextTable table;
    table.LoadFromText("Title = exact\n", "t");
    LogCapture log;
    EXPECT_EQ(table.GetString("title"), "#####");  // labels match exactly
    EXPECT_EQ(table.GetString("title", "x"), "#####");
    EXPECT_EQ(table.GetString("nolabel"), "#####");
    // Two lookups of the label, one of them with an argument, give one line in total.
    EXPECT_EQ(log.Count("\"title\""), 1);
    EXPECT_EQ(log.Count("\"nolabel\""), 1);
    log.Clear();
    table.SetLogMissing(false);
    // A label not asked for before, so the silence comes from the setting and not from having
    // logged it already.
    EXPECT_EQ(table.GetString("other"), "#####");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TextTable, ArgumentsFillPercentDigitsOnlyOnce) {
    TTextTable table;
    table.LoadFromText("stats = %2 of %1 (%3%%) %5%4 %6 %0 %s %d %n 100%\n"
                       "hello = Hello, %1!\n",
                       "t");
    // Five arguments fill %1 to %5, even out of order or side by side. %6 has no argument, and %0,
    // %s and %% are not markers, so they stay as written.
    EXPECT_EQ(table.GetString("stats", "a", "b", "c", "d", "e"), "b of a (c%%) ed %6 %0 %s %d %n 100%");
    // An argument's own markers are text, not more arguments.
    EXPECT_EQ(table.GetString("hello", "%1%2"), "Hello, %1%2!");
    // One argument fills %1 alone; the other markers remain visible.
    EXPECT_EQ(table.GetString("stats", "a"), "%2 of a (%3%%) %5%4 %6 %0 %s %d %n 100%");
    // With no arguments the text is given as it stands, never used as a format.
    EXPECT_EQ(table.GetString("stats"), "%2 of %1 (%3%%) %5%4 %6 %0 %s %d %n 100%");
    const TSharedString args[] = {"1", "2", "3", "4", "5", "6"};
    // Arguments without a marker in the text are ignored.
    EXPECT_EQ(table.GetStringArgs("hello", args, 6), "Hello, 1!");
}

TEST_F(FilesTest, LaterFilesAddAndOverride) {
    data.Write("texts/texts.txt", "a = first\nb = only here\n");
    data.Write("texts/level1.txt", "a = second\nc = new\n");
    TTextTable table;
    ASSERT_TRUE(table.Load("texts/texts.txt"));
    ASSERT_TRUE(table.Load("Texts/Level1.txt"));
    EXPECT_EQ(table.GetString("a"), "second");
    EXPECT_EQ(table.GetString("b"), "only here");
    EXPECT_EQ(table.GetString("c"), "new");
    LogCapture log;
    EXPECT_FALSE(table.Load("texts/none.txt"));
    EXPECT_EQ(log.Count("texts/none.txt"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The second "a" replaced the first, so three labels are left, and the failed load removed
    // nothing.
    EXPECT_EQ(table.Count(), 3);
}

TEST(TextTable, TheGameTextsHoldTheTitleAndDefaultName) {
    // Points at the game's own data in place of a temporary folder. The setting is shared by all
    // tests in the process, so it is cleared at the end.
    SetDataFolder(testsupport::SourceDataDir());
    TTextTable table;
    ASSERT_TRUE(table.Load("texts/texts.txt"));
    EXPECT_EQ(table.GetString("gametitle"), "Velmora. Brasswick");
    EXPECT_EQ(table.GetString("defaultname"), "Player");
    SetDataFolder("");
}

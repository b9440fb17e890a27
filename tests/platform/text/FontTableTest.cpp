/*
 * Checks the way from a font name to a font file: first the parsing of the table alone, then its
 * resolution against the data folder and the system font folder. Resolution works on a global data
 * folder and a table kept between calls, so the tests set the folder first and reset the table at
 * the end. A log capture runs alongside, because how often a problem is reported matters as much
 * as the path that comes back.
 */
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/text/FontTable.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::TempDir;

TEST(FontTable, ParsesEntriesCommentsAndDefault) {
    LogCapture log;
    TFontTable table;
    table.Parse("# fonts\n"
                "Fonts/Arial.mvec = DejaVuSans.ttf   # the body font\n"
                "\n"
                "fonts\\serif.mvec=DejaVuSerif.ttf\r\n"
                "broken line\n"
                " = nofile\n"
                "default = DejaVuSansMono.ttf\n",
                "fonts.txt");
    // Names match whatever their case, and the backslash in the serif entry is read as a slash.
    EXPECT_EQ(table.FileFor("fonts/arial.mvec"), "DejaVuSans.ttf");
    EXPECT_EQ(table.FileFor("FONTS/ARIAL.MVEC"), "DejaVuSans.ttf");
    EXPECT_EQ(table.FileFor("fonts/serif.mvec"), "DejaVuSerif.ttf");
    EXPECT_EQ(table.FileFor(""), "DejaVuSansMono.ttf");
    EXPECT_EQ(table.FileFor("fonts/unknown.mvec"), "DejaVuSansMono.ttf");
    // A name that is itself a .ttf file and has no entry comes back as it is, not as the default.
    EXPECT_EQ(table.FileFor("fonts/mine.ttf"), "fonts/mine.ttf");
    EXPECT_EQ(log.Count("fonts.txt:5"), 1);
    EXPECT_EQ(log.Count("fonts.txt:6"), 1);
}

TEST(FontTable, ResolvesInTheDataFolderThenTheSystemFolder) {
    TempDir data;
    // Any real TTF file will do as "our own" font.
    std::string sys = std::string(kSystemFontFolder) + "/DejaVuSerif.ttf";
    data.Write("fonts/fonts.txt", "fonts/own.mvec = own.ttf\n"
                                  "fonts/sys.mvec = DejaVuSerif.ttf\n"
                                  "fonts/gone.mvec = gone.ttf\n");
    {
        // The system's serif font is copied into the data folder under the name own.ttf. That
        // entry then resolves there, while DejaVuSerif.ttf, which the data folder lacks, is found
        // in the system folder.
        FILE* in = fopen(sys.c_str(), "rb");
        ASSERT_TRUE(in);
        std::string bytes;
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
        fclose(in);
        data.Write("fonts/own.ttf", bytes);
    }
    SetDataFolder(data.Path());
    LogCapture log;
    EXPECT_EQ(ResolveFontPath("fonts/own.mvec"), data.Path() + "/fonts/own.ttf");
    EXPECT_EQ(ResolveFontPath("fonts/sys.mvec"), sys);
    EXPECT_EQ(ResolveFontPath(""), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
    EXPECT_EQ(ResolveFontPath("fonts/nothere.mvec"), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
    // A listed file that is missing falls back to the default, with one log line.
    EXPECT_EQ(ResolveFontPath("fonts/gone.mvec"), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
    // The second request must give the same path without adding to the log.
    EXPECT_EQ(ResolveFontPath("fonts/gone.mvec"), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
    EXPECT_EQ(log.Count("gone.ttf"), 1);
    // Path tricks are not followed into the data folder.
    EXPECT_EQ(ResolveFontPath("../../etc/passwd.ttf"), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
    ResetFontTable();
}

TEST(FontTable, NoTableAndNoDefaultGiveAnEmptyPath) {
    TempDir data;
    SetDataFolder(data.Path());
    {
        // The capture has its own block, so the one further down starts with an empty log.
        LogCapture log;
        EXPECT_EQ(ResolveFontPath("fonts/arial.mvec"), std::string(kSystemFontFolder) + "/DejaVuSans.ttf");
        EXPECT_EQ(log.Count("fonts/fonts.txt"), 1);
    }
    TempDir other;
    // The named default does not exist, and here no built-in font steps in: the result is an empty
    // path, logged once for two requests.
    other.Write("fonts/fonts.txt", "default = missing-default.ttf\n");
    SetDataFolder(other.Path());  // a new data folder reads its own table
    LogCapture log;
    EXPECT_EQ(ResolveFontPath("x"), "");
    EXPECT_EQ(ResolveFontPath("x"), "");
    EXPECT_EQ(log.Count("not drawn"), 1);
    ResetFontTable();
}

TEST(FontTable, ShippedTableNamesFilesThatExist) {
    SetDataFolder(testsupport::SourceDataDir());
    LogCapture log;
    for (const char* name : {"fonts/arial.mvec", "fonts/bookantiqua.mvec", "fonts/georgia_cur.mvec",
                             "fonts/episode1r.mvec", ""}) {
        EXPECT_FALSE(ResolveFontPath(name).empty()) << name;
    }
    // A path alone would prove little, since a missing file also falls back to the default; the
    // empty log shows that no fallback was needed.
    EXPECT_EQ(log.Lines().size(), 0u);
    ResetFontTable();
}

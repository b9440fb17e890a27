// The tutorial file's lines read as notes: the fields and what an absent one gives, the last
// line winning, and the lines and numbers that cannot be read.
#include <string>

#include <gtest/gtest.h>

#include "frame/BlockFileReader.h"
#include "play/TutorialCodes.h"
#include "play/TutorialFile.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

// Feeds short texts through TBlockFileReader into ReadTutorialNote and checks both the resulting
// STutorialNote and what was logged. Most tests go through Read, which starts from a fresh note,
// so a field the text leaves out shows its default; the test of files without a note calls the
// parser directly, because it needs a note that is already filled. Where logging matters, a
// LogCapture is created before the parse and queried afterwards. The reader is given the name
// t.cfg, which is why expected log entries start with that name and a line number.
const SBlockFileRules kRules = {1, kTutorialLineMax, false, "note"};

// The note the text gives; `read` says whether any line was one.
STutorialNote Read(const std::string& text, bool* read = nullptr) {
    TBlockFileReader reader(text, "t.cfg", kRules);
    STutorialNote note;
    const bool any = ReadTutorialNote(reader, note);
    if (read) *read = any;
    return note;
}

// One input line and the note expected from it. An absent parameter or picture is expected as an
// empty string, and an absent arrow coordinate as kTutorialNoArrow rather than 0, since 0 is a
// position a line may give.
struct SLineCase {
    // Becomes part of the gtest test name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    const char* line;
    int type;
    const char* parameter;
    const char* label;
    const char* picture;
    int x, y, arrowX, arrowY;
    float angle;
};

class TutorialLine : public ::testing::TestWithParam<SLineCase> {};

TEST_P(TutorialLine, ReadsAsItsNote) {
    const SLineCase& c = GetParam();
    testsupport::LogCapture log;
    bool read = false;
    const STutorialNote note = Read(std::string(c.line) + "\n", &read);
    // Stops here if no note was read, since the field checks below would then only compare
    // defaults.
    ASSERT_TRUE(read);
    EXPECT_EQ(note.type, c.type);
    EXPECT_EQ(note.parameter, c.parameter);
    EXPECT_EQ(note.textLabel, c.label);
    EXPECT_EQ(note.picture, c.picture);
    EXPECT_EQ(note.x, c.x);
    EXPECT_EQ(note.y, c.y);
    EXPECT_EQ(note.arrowX, c.arrowX);
    EXPECT_EQ(note.arrowY, c.arrowY);
    EXPECT_FLOAT_EQ(note.arrowAngle, c.angle);
    // Even odd input such as an unknown type or surplus fields must log nothing. The message is
    // evaluated only on failure, when the list has an entry, so front() is not called on an empty
    // one.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Fields run type[=parameter], label, picture, x, y, arrowX, arrowY, angle, and the first five are
// required. Empty pieces vanish before counting, so ",,TYPE_PHOTO,,t,,-,,5,6," is five fields.
// That is why a line without a picture writes "-": left empty, the slot would close up and x would
// be taken as the picture.
INSTANTIATE_TEST_SUITE_P(
    Fields, TutorialLine,
    ::testing::Values(
        SLineCase{"EightFields", "TYPE_CLICK_OBJ=key,t_click,p/key.png,408,150,300,380,2.4", kTutorialClickObj, "key",
                  "t_click", "p/key.png", 408, 150, 300, 380, 2.4f},
        SLineCase{"FiveFieldsHaveNoArrow", "TYPE_CLOSE_PLACE,t_leave,-,10,20", kTutorialClosePlace, "", "t_leave", "",
                  10, 20, kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"SixFieldsHaveNoArrowY", "TYPE_CASE,t,-,1,2,3", kTutorialCase, "", "t", "", 1, 2, 3,
                  kTutorialNoArrow, 0.0f},
        SLineCase{"SevenFieldsHaveAnUnturnedArrow", "TYPE_CASE,t,-,1,2,3,4", kTutorialCase, "", "t", "", 1, 2, 3, 4,
                  0.0f},
        SLineCase{"FieldsAfterTheEighthAreIgnored", "TYPE_BUG,t,-,1,2,3,4,-0.5,junk,9", kTutorialBug, "", "t", "", 1, 2,
                  3, 4, -0.5f},
        SLineCase{"EmptyPiecesAreDropped", ",,TYPE_PHOTO,,t,,-,,5,6,", kTutorialPhoto, "", "t", "", 5, 6,
                  kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"TimeWithItsMilliseconds", "TYPE_TIME=5000,t,-,1,2", kTutorialTime, "5000", "t", "", 1, 2,
                  kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"AnEqualsSignWithNothingAfterIt", "TYPE_CLICK_OBJ=,t,-,1,2", kTutorialClickObj, "", "t", "", 1, 2,
                  kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"AnUnknownTypeKeepsItsParameter", "TYPE_NONE=x,tut_start,-,1,2", kTutorialNone, "x", "tut_start", "",
                  1, 2, kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"TypeNamesMatchExactly", "type_click_obj,t,-,1,2", kTutorialNone, "", "t", "", 1, 2,
                  kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"TheLastTypeName", "TYPE_PLACE_OBJ_MINIGAME,t,-,1,2", kTutorialPlaceObjMiniGame, "", "t", "", 1, 2,
                  kTutorialNoArrow, kTutorialNoArrow, 0.0f},
        SLineCase{"CrLfLineEnd", "TYPE_ANY_CLICK,t,-,1,2\r", kTutorialAnyClick, "", "t", "", 1, 2, kTutorialNoArrow,
                  kTutorialNoArrow, 0.0f},
        SLineCase{"NegativePositions", "TYPE_INV_OBJ,t,-,-5,-6,-7,-8,1e-1", kTutorialInvObj, "", "t", "", -5, -6, -7,
                  -8, 0.1f}),
    testsupport::NamedBy<&SLineCase::name>());

TEST(TutorialCodes, EveryTypeNameHasItsCode) {
    const char* names[] = {"TYPE_CLICK_OBJ", "TYPE_INV_OBJ",     "TYPE_DISGUISE",  "TYPE_CASE",     "TYPE_CLOSE_PLACE",
                           "TYPE_INT_HINT",  "TYPE_INT_PHONE",   "TYPE_INT_PHOTO", "TYPE_SILUETE",  "TYPE_PHOTO",
                           "TYPE_TIME",      "TYPE_BUG",         "TYPE_ANY_CLICK", "TYPE_PLACE_OBJ_MINIGAME"};
    // The array order is the code order, name i having code i + 1. A new type needs its name in
    // the matching place and a higher loop bound.
    for (int code = 1; code <= 14; ++code) EXPECT_EQ(TutorialCodeFromName(names[code - 1]), code) << names[code - 1];
    EXPECT_EQ(TutorialCodeFromName(""), kTutorialNone);
    // The trailing space is not trimmed, so the name does not match.
    EXPECT_EQ(TutorialCodeFromName("TYPE_CASE "), kTutorialNone);
}

// The last line replaces the whole note instead of merging into it: the second line's picture, its
// arrow at 5,5 and its angle 1.5 must all be gone, though the third line gives none of them.
TEST(TutorialFile, TheLastLineIsTheNote) {
    const STutorialNote note =
        Read("TYPE_BUG,a,-,1,1\nTYPE_CASE,b,p/b.png,2,2,5,5,1.5\nTYPE_CLICK_OBJ=key,c,-,3,3\n");
    EXPECT_EQ(note.textLabel, "c");
    EXPECT_EQ(note.type, kTutorialClickObj);
    EXPECT_EQ(note.picture, "") << "nothing of the line before stays";
    EXPECT_EQ(note.arrowX, kTutorialNoArrow);
    EXPECT_FLOAT_EQ(note.arrowAngle, 0.0f);
}

TEST(TutorialFile, LinesThatAreNoNoteAreSkipped) {
    testsupport::LogCapture log;
    bool read = false;
    // A blank line says nothing; a short one is logged; the note before both stays.
    const STutorialNote note = Read("TYPE_BUG,a,-,1,1\n\nTYPE_CASE,b,-,2\n,,,\n", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(note.textLabel, "a");
    // Just one entry: the four-field line. The line of bare commas has no pieces left once empty
    // ones are dropped, so it passes as silently as the blank one.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The blank second line still counts, which makes the short line number 3.
    EXPECT_EQ(log.Count("t.cfg:3:"), 1);
}

// Covers empty text, blank lines, a line one field short and a lone UTF-8 byte order mark. The
// label set beforehand shows that the parser leaves the caller's note alone when it returns false.
TEST(TutorialFile, AFileWithoutANoteLeavesTheNoteAsItWas) {
    for (const char* text : {"", "\n\n", "TYPE_BUG,a,-,1\n", "\xEF\xBB\xBF"}) {
        TBlockFileReader reader(text, "t.cfg", kRules);
        STutorialNote note;
        note.textLabel = "before";
        EXPECT_FALSE(ReadTutorialNote(reader, note)) << text;
        EXPECT_EQ(note.textLabel, "before");
    }
}

TEST(TutorialFile, NumbersThatCannotBeUsedAreLoggedAndReplaced) {
    struct Case {
        const char* line;
        int x, y, arrowX;
        float angle;
    };
    // Text without leading digits gives 0, while "12px" keeps its 12. Positions are clamped to
    // 100000 either way, so 2147483647 becomes 100000 and -99999999999 becomes -100000. An angle
    // that is not finite, or is as large as 1e300, becomes 0. The good fields beside a bad one
    // keep their values.
    const Case cases[] = {
        {"TYPE_BUG,a,-,left,12px,3", 0, 12, 3, 0.0f},
        {"TYPE_BUG,a,-,2147483647,-99999999999,1", 100000, -100000, 1, 0.0f},
        {"TYPE_BUG,a,-,1,2,3,4,nan", 1, 2, 3, 0.0f},
        {"TYPE_BUG,a,-,1,2,3,4,inf", 1, 2, 3, 0.0f},
        {"TYPE_BUG,a,-,1,2,3,4,1e300", 1, 2, 3, 0.0f},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        const STutorialNote note = Read(std::string(c.line) + "\n");
        EXPECT_EQ(note.x, c.x) << c.line;
        EXPECT_EQ(note.y, c.y) << c.line;
        EXPECT_EQ(note.arrowX, c.arrowX) << c.line;
        EXPECT_FLOAT_EQ(note.arrowAngle, c.angle) << c.line;
        // At least one entry, not exactly one, because the first two rows each hold two bad
        // numbers.
        EXPECT_GE(log.Count("t.cfg:1:"), 1) << c.line;
    }
}

TEST(TutorialFile, ALongLineIsCutAndItsRestDropped) {
    testsupport::LogCapture log;
    // 18 characters precede the label, so the cut at 1023 falls inside the run of letters and the
    // five required fields survive. The shortened line therefore still counts as a note and wins
    // over the first.
    const std::string label(1100, 'a');
    const STutorialNote note = Read("TYPE_BUG,b,-,1,2\nTYPE_CASE,c,-,3,4," + label + "\n");
    EXPECT_EQ(note.textLabel, "c");
    // The sixth field is present but unreadable, hence 0 and not kTutorialNoArrow.
    EXPECT_EQ(note.arrowX, 0) << "the cut label reads as a position";
    EXPECT_EQ(log.Count("longer than 1023"), 1);
}

}  // namespace

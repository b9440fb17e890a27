// The dressing game's level file: what each kind of line gives, the lines that cannot be used
// (skipped, each with a "file:line" log line, the rest of the file still read), and a file that
// cannot be opened.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "minigames/DisguiseLevelFile.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

// The reader gets its text directly in most tests here, so this path is only the label expected at
// the start of the log lines, as in "levels/dress.cfg:3: ". Only the last test opens files.
const char kFile[] = "levels/dress.cfg";

// Converts to plain strings so that a list can be compared with the expected one in a single
// check, which also covers its length and order.
std::vector<std::string> Texts(const std::vector<TSharedString>& list) {
    std::vector<std::string> out;
    for (const TSharedString& s : list) out.push_back(s.Str());
    return out;
}

// ------------------------------------------------------------------ items

struct SItemCase {
    // The expected values follow the order of the fields in an "obj:" line: target, tolerance,
    // key, silhouette, name, prerequisites, dialog. The first seven are required; the last two may
    // be missing and then stay empty.
    const char* what;
    const char* line;
    int targetX, targetY, toleranceX, toleranceY;
    const char* key;
    bool silhouette;
    const char* name;
    std::vector<std::string> prerequisites;
    const char* dialog;
};

class DisguiseItemLine : public ::testing::TestWithParam<SItemCase> {};

TEST_P(DisguiseItemLine, GivesTheItemsFields) {
    const SItemCase& c = GetParam();
    testsupport::LogCapture log;
    SDisguiseLevel level;
    ReadDisguiseLevelText(c.line, kFile, level);
    ASSERT_EQ(level.items.size(), 1u);
    const SDisguiseItem& item = level.items[0];
    EXPECT_EQ(item.targetX, c.targetX);
    EXPECT_EQ(item.targetY, c.targetY);
    EXPECT_EQ(item.toleranceX, c.toleranceX);
    EXPECT_EQ(item.toleranceY, c.toleranceY);
    EXPECT_EQ(item.key, c.key);
    EXPECT_EQ(item.showSilhouette, c.silhouette);
    EXPECT_EQ(item.name, c.name);
    EXPECT_EQ(Texts(item.prerequisites), c.prerequisites);
    EXPECT_EQ(item.dialogFile, c.dialog);
    // Every item starts in the panel, whatever its line says. A usable line must also leave the
    // log empty; the first log line is read for the message only when that check fails, so an
    // empty log is no problem there.
    EXPECT_TRUE(item.inPanel);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

// Empty fields are dropped before the fields are counted, so the ones after them move up: in the
// third case 1, 2, 3, 4, k, 1, n come first, then "-a--b-" as prerequisites and d.cfg as the
// dialog, and the rest is ignored. Prerequisites are split at "-", which is why no key can contain
// one, and empty parts vanish too, leaving a and b.
INSTANTIATE_TEST_SUITE_P(
    Lines, DisguiseItemLine,
    ::testing::Values(
        SItemCase{"seven fields", "obj:300,150,40,30,hat,1,a/hat", 300, 150, 40, 30, "hat", true, "a/hat", {}, ""},
        SItemCase{"prerequisites and a dialog", "obj:300,230,40,30,glasses,0,a/glasses,hat-coat,d/early.cfg", 300, 230,
                  40, 30, "glasses", false, "a/glasses", {"hat", "coat"}, "d/early.cfg"},
        SItemCase{"empty fields and empty keys dropped", "obj:1,,2,3,4,,k,1,,n,-a--b-,,d.cfg,more,fields", 1, 2, 3, 4,
                  "k", true, "n", {"a", "b"}, "d.cfg"},
        SItemCase{"a decoy", "obj:0,0,0,0,umbrella,0,a/umbrella", 0, 0, 0, 0, "umbrella", false, "a/umbrella", {}, ""},
        SItemCase{"only the number 1 shows the silhouette", "obj:5,6,7,8,k,2,n", 5, 6, 7, 8, "k", false, "n", {}, ""},
        SItemCase{"negative places and a CR at the end", "obj:-20,-5,1,1,k,1,n\r", -20, -5, 1, 1, "k", true, "n", {}, ""}),
    testsupport::NamedBy<&SItemCase::what>());

// ------------------------------------------------------------------ slots and the rest

TEST(DisguiseLevelFile, SlotsBackAndActionLines) {
    testsupport::LogCapture log;
    SDisguiseLevel level;
    // Slots keep the order of the file even with other kinds of line between them. "back" is given
    // twice on purpose, first and last, to show that a later line replaces an earlier one.
    ReadDisguiseLevelText("back:first\nslot:head,hat\nslot:ears,earring,ignored\naction:wave\n\n"
                          "slot:earring\nback:pics/back\n",
                          kFile, level);
    ASSERT_EQ(level.slots.size(), 3u);
    EXPECT_EQ(level.slots[0].slotName, "head");
    EXPECT_EQ(level.slots[0].expectedKey, "hat");
    EXPECT_EQ(level.slots[1].expectedKey, "earring") << "a further field is ignored";
    EXPECT_EQ(level.slots[2].slotName, "earring") << "without a comma the name is the key too";
    EXPECT_EQ(level.slots[2].expectedKey, "earring");
    // Reading fills in only what a slot expects; what has been placed in it starts empty.
    for (const SDisguiseSlot& slot : level.slots) EXPECT_TRUE(slot.placedKey.IsEmpty());
    EXPECT_EQ(level.backImage, "pics/back") << "the last background counts";
    EXPECT_EQ(level.action, "wave");
    EXPECT_TRUE(level.items.empty());
    EXPECT_TRUE(log.Lines().empty()) << "an empty line is no fault";
}

// One file of good and bad lines: every bad line is skipped with its own line number, every
// good one still counts.
TEST(DisguiseLevelFile, BadLinesAreSkippedEachWithItsFileAndLine) {
    testsupport::LogCapture log;
    SDisguiseLevel level;
    ReadDisguiseLevelText("slot:head,hat\n"                       // 1
                          "obj:300,150,40,30,hat,1,a/hat\n"       // 2
                          "obj:300,150,40,30,hat,1\n"             // 3: six fields
                          "obj:3OO,150,40,30,hat,1,a/hat\n"       // 4: not a number
                          "obj:300,150,-1,30,hat,1,a/hat\n"       // 5: a drop box below nothing
                          "obj:300,99999999,4,4,hat,1,a/hat\n"    // 6: far off the screen
                          "slot:head,\n"                          // 7: no key
                          "slots:face,glasses\n"                  // 8: unknown key
                          "obj\n"                                 // 9: no value at all
                          "back:\n"                               // 10: no picture named
                          "slot:face,glasses\n"                   // 11
                          "obj:10,20,5,5,glasses,0,a/glasses\n",  // 12
                          kFile, level);
    ASSERT_EQ(level.items.size(), 2u);
    EXPECT_EQ(level.items[0].key, "hat");
    EXPECT_EQ(level.items[1].key, "glasses");
    ASSERT_EQ(level.slots.size(), 2u);
    EXPECT_EQ(level.slots[1].expectedKey, "glasses");
    for (int line : {3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(log.Count(std::string(kFile) + ":" + std::to_string(line) + ": "), 1) << "line " << line;
    for (int line : {1, 2, 11, 12}) EXPECT_EQ(log.Count(std::string(kFile) + ":" + std::to_string(line) + ": "), 0);
    EXPECT_EQ(log.Count("not a number"), 1);
    EXPECT_EQ(log.Count("unknown key 'slots'"), 1);
}

TEST(DisguiseLevelFile, AnOverlongLineLosesItsRestAndTheNextLineStillCounts) {
    testsupport::LogCapture log;
    SDisguiseLevel level;
    // The 2000 letters sit in the eighth field, so the cut falls after the seven required ones and
    // the item still counts. The dialog file in the ninth field is lost with the rest of the line.
    const std::string longLine = "obj:1,2,3,4,k,0,n," + std::string(2000, 'x') + "-y,dialog.cfg\n";
    ReadDisguiseLevelText(longLine + "slot:s,k\n", kFile, level);
    ASSERT_EQ(level.items.size(), 1u);
    EXPECT_TRUE(level.items[0].dialogFile.IsEmpty()) << "cut before its last field";
    ASSERT_EQ(level.slots.size(), 1u) << "the rest is not read as a line of its own";
    EXPECT_EQ(log.Count(std::string(kFile) + ":1: line longer than"), 1);
}

TEST(DisguiseLevelFile, AFileThatCannotBeOpenedGivesNothingAndSaysSo) {
    testsupport::TempDir dir;
    SetDataFolder(dir.Path());
    testsupport::LogCapture log;
    SDisguiseLevel level;
    // Something left from an earlier level must not survive a failed read, so the level is emptied
    // even when there is no file to fill it.
    level.backImage = "stale";
    EXPECT_FALSE(ReadDisguiseLevel("levels/none.cfg", level));
    EXPECT_TRUE(level.items.empty());
    EXPECT_TRUE(level.slots.empty());
    EXPECT_TRUE(level.backImage.IsEmpty());
    EXPECT_EQ(log.Count("levels/none.cfg: the dressing game's level file cannot be opened"), 1);

    dir.Write("levels/one.cfg", "slot:a,b\n");
    EXPECT_TRUE(ReadDisguiseLevel("levels/one.cfg", level));
    EXPECT_EQ(level.slots.size(), 1u);
    // The data folder is shared by the whole test program, so it is set back for the tests that
    // follow. The checks above are all EXPECT, which carry on after a failure, so this line is
    // still reached.
    SetDataFolder("data");
}

}  // namespace

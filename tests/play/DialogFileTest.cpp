// Reading dialog files: blocks of three lines, the fields of a speaker line, and malformed
// speaker lines that are left out with the file and line named while the rest of the dialog
// stays.
#include <string>

#include "play/DialogPlayer.h"
#include "tests/play/DialogTestSupport.h"
#include "tests/support/ParamNames.h"

using dialogtest::DialogWorld;

namespace {

// The text labels of the blocks: "upper/lower" per block, "_" for an empty speaker.
std::string Labels(const TQEDialogPlayer& player) {
    // Blocks are joined by one space, so the whole structure of a file compares as a single
    // string. No blocks give "", which differs from one block of two empty speakers, "_/_".
    std::string out;
    for (int i = 0; i < player.GetBlockCount(); ++i) {
        const SDialogBlock* b = player.BlockAt(i);
        if (!out.empty()) out += ' ';
        out += (b->upper.textKey.IsEmpty() ? "_" : b->upper.textKey.Str()) + "/" +
               (b->lower.textKey.IsEmpty() ? "_" : b->lower.textKey.Str());
    }
    return out;
}

// Channel 0 is a valid channel, so "no voice" is tested as below 0.
bool IsEmptySpeaker(const SDialogLine& line) {
    return line.textKey.IsEmpty() && !line.portrait && !line.illustration && line.voiceChannel < 0;
}

// Whole speaker lines with their line breaks, so a file is built by adding them up. The separator
// is added by hand; leaving it out would shift the speakers after it by one line.
const std::string kA = "a;0;p/left.png\n";
const std::string kB = "b;1;p/right.png\n";
const std::string kC = "c;0;p/left.png\n";
const std::string kD = "d;1;p/right.png\n";

class DialogFile : public DialogWorld {};

}  // namespace

// A block begins wherever a line remains after the last separator. After a, b and "-", one further
// line break is a fourth, empty line: it opens a block whose other two lines are missing, hence
// "_/_". Without that break the text ends with the third line and gives one block.
TEST_F(DialogFile, BlocksAreThreeLinesAndABlockBegunBeforeTheEndIsReadInFull) {
    struct {
        const char* name;
        std::string text;
        const char* labels;
    } cases[] = {
        {"six lines give two blocks", kA + kB + "-\n" + kC + kD + "-\n", "a/b c/d"},
        {"seven lines give three, the third without a lower speaker", kA + kB + "-\n" + kC + kD + "-\n" + kA,
         "a/b c/d a/_"},
        {"a line break after the last separator adds a block of two empty speakers", kA + kB + "-\n\n",
         "a/b _/_"},
        {"no line break at the end", kA + kB + "-", "a/b"},
        {"the separator may hold any text", kA + kB + "---- next ----\n" + kC + kD + "-\n", "a/b c/d"},
        {"an empty lower line", kA + "\n-\n", "a/_"},
        {"an empty upper line", "\n" + kB + "-\n", "_/b"},
        {"line breaks of Windows", "a;0;p/left.png\r\nb;1;p/right.png\r\n-\r\n", "a/b"},
        {"an empty file", "", ""},
    };
    // One player reads the cases in turn, so leftovers would show too: the empty file comes after
    // a one-block file and must still give no labels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.LoadDialog(Dialog("blocks.cfg", c.text).c_str());
        EXPECT_EQ(Labels(player), c.labels);
    }
}

TEST_F(DialogFile, AMissingFileGivesNoBlocksAndNothingShows) {
    testsupport::LogCapture log;
    player.StartDialog("d/no_such_dialog.cfg", 0, false, false);
    EXPECT_EQ(player.GetBlockCount(), 0);
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.GetFileName(), "d/no_such_dialog.cfg") << "kept for the saved game";
    EXPECT_EQ(log.Count("d/no_such_dialog.cfg"), 2) << "the file system's line and the dialog's";
}

// Fields count after empty pieces are dropped: "t1;;0;;p/left.png;;" becomes t1, 0, p/left.png. A
// voice without a picture therefore needs "-" as the fourth field; leaving that empty would move
// the voice into the picture's place.
TEST_F(DialogFile, TheFieldsOfASpeakerLine) {
    struct {
        const char* name;
        const char* line;
        bool left;
        bool picture;
        bool voice;
    } cases[] = {
        {"side 0: the left edge", "t1;0;p/left.png", true, false, false},
        {"side 1: the right edge", "t1;1;p/left.png", false, false, false},
        {"any other number: the right edge", "t1;7;p/left.png", false, false, false},
        {"a picture", "t1;0;p/left.png;p/pic.png", true, true, false},
        {"'-' for no picture, and a voice", "t1;0;p/left.png;-;v/one.ogg", true, false, true},
        {"a picture and a voice; later fields are ignored", "t1;1;p/left.png;p/pic.png;v/one.ogg;x;y", false, true,
         true},
        {"empty pieces are dropped", "t1;;0;;p/left.png;;", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading starts voices, so the channels are freed first and one case's voice cannot take
        // a channel from the next.
        gSoundChannels.StopAll();
        testsupport::LogCapture log;
        player.LoadDialog(Dialog("fields.cfg", std::string(c.line) + "\n\n-\n").c_str());
        ASSERT_EQ(player.GetBlockCount(), 1);
        const SDialogLine& s = player.BlockAt(0)->upper;
        EXPECT_EQ(s.textKey, "t1");
        EXPECT_EQ(s.leftSide, c.left);
        ASSERT_TRUE(s.portrait);
        // Width 100 identifies left.png, as right.png is 120 wide: the side moves the portrait but
        // does not choose the picture.
        EXPECT_EQ(s.portrait->GetTexture()->GetWidth(), 100);
        EXPECT_EQ(s.portrait->GetLayer(), 0);
        EXPECT_EQ(static_cast<bool>(s.illustration), c.picture);
        EXPECT_EQ(s.voiceChannel >= 0, c.voice);
        if (c.voice) {
            EXPECT_TRUE(PlaysOn(s.voiceChannel)) << "the voice plays as soon as the file is read";
        }
        EXPECT_TRUE(s.text.IsEmpty()) << "looked up only when the block is shown";
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    }
}

// The upper speaker of the second block (line 4) is left alone; the lower one (line 5) is the
// line under test; the first block must come through whole.
struct SBadLine {
    const char* name;
    const char* line;
    const char* complaint;  // the log line after "d/bad.cfg:5: "; "" for none
    bool kept;              // the speaker stays (without the part that was wrong)
};

class DialogBadLine : public DialogWorld, public ::testing::WithParamInterface<SBadLine> {};

TEST_P(DialogBadLine, IsLeftOutOrLosesOnlyItsBadPartWithTheFileAndLineNamed) {
    const SBadLine& c = GetParam();
    testsupport::LogCapture log;
    const std::string file = Dialog("bad.cfg", kA + kB + "-\n" + kC + c.line + "\n-\n" + kA + kB + "-\n");
    player.StartDialog(file.c_str(), 0, false, false);
    ASSERT_EQ(player.GetBlockCount(), 3) << "no block is lost";
    EXPECT_EQ(Labels(player), std::string("a/b c/") + (c.kept ? "x" : "_") + " a/b");
    const SDialogLine& bad = player.BlockAt(1)->lower;
    // Counting by the file name alone catches a second complaint about the same line, and a
    // complaint where none is due.
    EXPECT_EQ(log.Count("d/bad.cfg:"), *c.complaint ? 1 : 0) << ::testing::PrintToString(log.Lines());
    if (*c.complaint) {
        EXPECT_EQ(log.Count(std::string("d/bad.cfg:5: ") + c.complaint), 1);
    }
    if (!c.kept) {
        EXPECT_TRUE(IsEmptySpeaker(bad));
        EXPECT_EQ(ChannelOf("v/one.ogg"), -1) << "the voice of a speaker left out never plays";
    } else {
        // The kept rows name a missing picture, a missing voice or neither. A row with a picture
        // or voice that loads would need different checks here.
        EXPECT_TRUE(bad.portrait);
        EXPECT_FALSE(bad.illustration);
        EXPECT_EQ(bad.voiceChannel, -1);
    }

    // The dialog plays to its end.
    for (int block = 0; block < 3; ++block) {
        // Ten steps of 0.1 s at a fade of 1.5 a second: seven close the block and three bring the
        // next one to 0.45. ShowFully has to finish the fade before the click, which would
        // otherwise be ignored.
        ASSERT_TRUE(player.active);
        EXPECT_EQ(player.currentBlock, block);
        ShowFully();
        player.OnClick(TIntPoint(10, 10));
        Run(0.1f, 10);
    }
    EXPECT_FALSE(player.active);
}

// Text in the side field is refused rather than read as 0, which is how a forgotten side gets
// noticed. ";;;" leaves no pieces and counts as an empty line, so it is not reported.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogBadLine,
    ::testing::Values(
        SBadLine{"a label alone", "x", "speaker line needs a text label, a side and a portrait; speaker left out",
                 false},
        SBadLine{"a label and a side", "x;1", "speaker line needs a text label, a side and a portrait", false},
        SBadLine{"a side that is no number", "x;right;p/right.png", "side 'right' is not a number", false},
        SBadLine{"the side forgotten, so the fields moved up", "x;p/right.png;-;v/one.ogg",
                 "side 'p/right.png' is not a number", false},
        SBadLine{"a portrait that does not exist", "x;1;p/nobody.png",
                 "no portrait picture 'p/nobody.png'; speaker left out", false},
        SBadLine{"a portrait that does not exist, with a voice", "x;1;p/nobody.png;-;v/one.ogg",
                 "no portrait picture 'p/nobody.png'", false},
        SBadLine{"a picture that does not exist", "x;1;p/right.png;p/nothing.png",
                 "no picture 'p/nothing.png'; the speaker shows without it", true},
        SBadLine{"a voice that does not exist", "x;1;p/right.png;-;v/nothing.ogg",
                 "voice 'v/nothing.ogg' cannot be played; the speaker stays silent", true},
        SBadLine{"nothing but separators: an empty speaker", ";;;", "", false},
        SBadLine{"a side with blanks around the number", "x; 1 ;p/right.png", "", true}),
    testsupport::NamedBy<&SBadLine::name>());

// The label alone exceeds the limit, so the 2047 characters kept are all "k" and hold no ";":
// there is one field, and the speaker is left out. If the 66 characters cut off were read as a
// line of their own, "b" would land on the separator and the next block would shift.
TEST_F(DialogFile, ALongLineKeepsItsFirst2047CharactersAndTheBlocksAfterItStayInPlace) {
    // The label is cut, and the rest of the line does not become the lower speaker.
    const std::string label(2100, 'k');
    testsupport::LogCapture log;
    player.LoadDialog(Dialog("long.cfg", label + ";0;p/left.png\n" + kB + "-\n" + kC + kD + "-\n").c_str());
    ASSERT_EQ(player.GetBlockCount(), 2);
    EXPECT_EQ(player.BlockAt(0)->upper.textKey.Length(), 0) << "the cut line has no side or portrait left";
    EXPECT_EQ(player.BlockAt(0)->lower.textKey, "b");
    EXPECT_EQ(player.BlockAt(1)->upper.textKey, "c");
    EXPECT_EQ(log.Count("d/long.cfg:1: line longer than 2047 characters"), 1);

    // With its 13 further characters this line has 2013, within the limit, so the label comes
    // through whole.
    const std::string fits(2000, 'k');
    player.LoadDialog(Dialog("long.cfg", fits + ";0;p/left.png\n" + kB + "-\n").c_str());
    ASSERT_EQ(player.GetBlockCount(), 1);
    EXPECT_EQ(player.BlockAt(0)->upper.textKey.Length(), 2000) << "a 2048-byte line buffer, not 1024";
}

TEST_F(DialogFile, ReadingAgainDropsTheBlocksOfTheFileBefore) {
    player.LoadDialog(Dialog("first.cfg", kA + kB + "-\n" + kC + kD + "-\n").c_str());
    player.LoadDialog(Dialog("second.cfg", kC + kD + "-\n").c_str());
    EXPECT_EQ(Labels(player), "c/d");
    // The second block here has no separator, and both its speakers are still read.
    player.LoadDialogFromText(kA + kB + "-\n" + kA + kB, "in memory");
    EXPECT_EQ(Labels(player), "a/b a/b");
}

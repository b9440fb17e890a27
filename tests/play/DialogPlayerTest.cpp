// The dialog player's blocks in time: fade in, a click once fully shown, fade out, the next
// block, the end; the instant start of a saved game; starts outside the file; the voices, which
// all start with the file and are stopped block by block without touching other sounds.
#include <string>

#include "frame/CursorManager.h"
#include "platform/text/TTextLayout.h"
#include "play/DialogPlayer.h"
#include "tests/play/DialogTestSupport.h"

using dialogtest::DialogWorld;
using dialogtest::kClickSoundName;

namespace {

// Block 0 has both speakers; block 1 has an upper speaker with a picture and an empty lower line.
// The valid starting blocks are therefore 0 and 1.
const char kTwoBlocks[] = "t1;0;p/left.png\nt2;1;p/right.png\n-\nt3;1;p/right.png;p/pic.png\n\n-\n";
const TIntPoint kAnywhere(500, 300);

class DialogFlow : public DialogWorld {};
class DialogVoices : public DialogWorld {};

}  // namespace

TEST_F(DialogFlow, ABlockFadesInWaitsForAClickFadesOutAndTheNextOneComes) {
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, false, false);
    ASSERT_TRUE(player.active);
    EXPECT_EQ(player.currentBlock, 0);
    EXPECT_TRUE(player.opening);
    EXPECT_EQ(player.fade, 0.0f);
    EXPECT_EQ(player.GetUpperText()->GetText(), "One");
    EXPECT_EQ(player.GetLowerText()->GetText(), "Two");
    EXPECT_EQ(player.BlockAt(0)->upper.text, "One");

    // 1.5 a second: fully shown after 0.67 s, and not a moment before.
    Run(0.1f, 6);
    // Sums of 0.15 are not exact in floating point and need a tolerance. The end values are
    // compared exactly, because the fade is stopped at 1 (the seventh step would give 1.05) and
    // set to 0 for a new block.
    EXPECT_NEAR(player.fade, 0.9f, 1e-5f);
    EXPECT_NEAR(player.BlockAt(0)->lower.alpha, 0.9f, 1e-5f) << "the lower speaker fades with it";
    player.OnClick(kAnywhere);
    EXPECT_TRUE(player.opening) << "a press while the block fades in does nothing";
    EXPECT_EQ(ChannelOf(kClickSoundName), -1);
    Run(0.1f);
    EXPECT_EQ(player.fade, 1.0f);
    EXPECT_EQ(player.BlockAt(0)->lower.alpha, 1.0f);
    Run(0.1f, 5);
    EXPECT_EQ(player.fade, 1.0f) << "it waits for a click";

    EXPECT_FALSE(player.OnClick(kAnywhere)) << "the press is never reported as taken";
    // The click only turns the direction round; the fade itself goes down in the steps that
    // follow.
    EXPECT_FALSE(player.opening);
    EXPECT_TRUE(PlaysOn(ChannelOf(kClickSoundName)));
    Run(0.1f, 6);
    EXPECT_NEAR(player.fade, 0.1f, 1e-5f);
    EXPECT_EQ(player.currentBlock, 0);
    // This step would take the fade to -0.05. The excess is not carried over: the next block
    // begins at exactly 0, with its texts already in the layouts.
    Run(0.1f);
    EXPECT_EQ(player.currentBlock, 1) << "faded out: the next block";
    EXPECT_TRUE(player.opening);
    EXPECT_EQ(player.fade, 0.0f) << "starts from nothing";
    EXPECT_EQ(player.GetUpperText()->GetText(), "Three");
    EXPECT_EQ(player.GetLowerText()->GetText(), "") << "an empty speaker empties its layout";

    ShowFully();
    player.OnClick(kAnywhere);
    Run(0.1f, 6);
    EXPECT_TRUE(player.active) << "the last block is still fading out";
    Run(0.1f);
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.GetBlockCount(), 2) << "the blocks stay until the next dialog";
    EXPECT_EQ(player.currentBlock, 1);
    player.OnClick(kAnywhere);
    Run(0.1f);
    EXPECT_FALSE(player.active) << "nothing moves once over";
}

// The instant start sets the block's fade to 1 but leaves the lower speaker's own alpha at 0, so
// the two values differ until it catches up. After a third of a second at 1.5 a second it stands
// at 0.5.
TEST_F(DialogFlow, AnInstantStartShowsTheFirstBlockAtOnceAndTakesAPressAtOnce) {
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 1, true, true);
    EXPECT_EQ(player.currentBlock, 1);
    EXPECT_EQ(player.fade, 1.0f);
    EXPECT_EQ(player.BlockAt(1)->lower.alpha, 0.0f) << "its lower speaker still fades in";
    Run(1.0f / 3.0f);
    EXPECT_NEAR(player.BlockAt(1)->lower.alpha, 0.5f, 1e-5f);
    EXPECT_EQ(player.fade, 1.0f);

    // With the lower alpha still at 0, one closing step would make it -0.15 if it were not held at
    // 0.
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, true, false);
    player.OnClick(kAnywhere);
    EXPECT_FALSE(player.opening) << "accepted at once";
    Run(0.1f);
    EXPECT_GE(player.BlockAt(0)->lower.alpha, 0.0f) << "the lower speaker is behind the fade and stops at 0";
}

// The file has blocks 0 and 1, so 2 is the first number out of range. The extreme ints make sure
// the range check itself cannot be upset by large values; the lowest is written as a subtraction
// because 2147483648 does not fit an int.
TEST_F(DialogFlow, AStartOutsideTheFileEndsAtOnce) {
    const std::string file = Dialog("two.cfg", kTwoBlocks);
    struct {
        const char* name;
        std::string file;
        int first;
    } cases[] = {
        {"an empty file", Dialog("empty.cfg", ""), 0},
        {"a missing file", "d/none.cfg", 0},
        {"the first block past the last", file, 2},
        {"far past it (a saved block of a file that has become shorter)", file, 255},
        {"a negative block", file, -1},
        {"the lowest int", file, -2147483647 - 1},
        {"the highest int", file, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step, the click and the drawing that follow must find no dialog to work on, even
        // though a block number outside the file was asked for.
        player.StartDialog(c.file.c_str(), c.first, false, false);
        EXPECT_FALSE(player.active);
        Run(0.1f);
        player.OnClick(kAnywhere);
        player.Draw();
        EXPECT_FALSE(player.active);
    }
    player.StartDialog(file.c_str(), 1, false, false);
    EXPECT_TRUE(player.active) << "the last block is a good place to start";
    EXPECT_EQ(player.GetUpperText()->GetText(), "Three");
}

// The speaker is kept although its label has no text: labels are looked up when the block is
// shown, after the line has been accepted.
TEST_F(DialogFlow, AMissingLabelShowsWhatTheTextTableGivesForIt) {
    player.StartDialog(Dialog("label.cfg", "nolabel;0;p/left.png\n\n-\n").c_str(), 0, false, false);
    EXPECT_EQ(player.GetUpperText()->GetText(), "#####");
}

// Clear drops the blocks and keeps the layouts, while Release drops the layouts as well. Code that
// asks for a layout after Release gets null until Init is called again.
TEST_F(DialogFlow, ClearAndReleaseEndADialogAtOnceAndReleaseMayComeTwice) {
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, false, false);
    Run(0.2f);
    player.Clear();
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.currentBlock, -1);
    EXPECT_EQ(player.GetBlockCount(), 0);
    EXPECT_NE(player.GetUpperText(), nullptr) << "the layouts stay for the next dialog";

    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, false, false);
    Run(0.2f);
    player.Release();
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.fade, 0.0f);
    EXPECT_EQ(player.GetUpperText(), nullptr);
    EXPECT_EQ(player.GetLowerText(), nullptr);
    player.Release();  // the level's end, then shut-down
    player.Draw();
    player.Update(0.1f);

    // A dialog without layouts (started between levels) draws and steps without them.
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, true, false);
    player.Draw();
    player.OnClick(kAnywhere);
    // Seven of the ten steps close block 0; the others open block 1, whose texts have no layout to
    // go to.
    Run(0.1f, 10);
    EXPECT_EQ(player.currentBlock, 1);
    player.Init();
    player.Init();  // twice without a Release between: the first layouts are not lost to a leak
}

TEST_F(DialogFlow, WhileADialogShowsThePointerIsTheNormalCursor) {
    TQECursorManager cursors;
    TQECursorManager::SetInstance(&cursors);
    // A cursor other than 0 is set first, or the change to the normal cursor could not be seen.
    cursors.SetCursor(6);
    player.OnMouseMove(kAnywhere);
    EXPECT_EQ(cursors.currentCursor, 6) << "no dialog, no change";
    player.StartDialog(Dialog("two.cfg", kTwoBlocks).c_str(), 0, false, false);
    EXPECT_FALSE(player.OnMouseMove(kAnywhere));
    EXPECT_EQ(cursors.currentCursor, 0);
    // The manager is a local object, so the shared pointer has to be reset before the test
    // returns. An ASSERT that failed above this line would return early and leave it dangling.
    TQECursorManager::SetInstance(nullptr);
}

// ---------------------------------------------------------------- voices

TEST_F(DialogVoices, EveryVoiceStartsWithTheFileAndAClickStopsOnlyTheShownBlocks) {
    player.StartDialog(Dialog("voices.cfg", "t1;0;p/left.png;-;v/one.ogg\n\n-\nt2;1;p/right.png;-;v/two.ogg\n\n-\n")
                           .c_str(),
                       0, false, false);
    // The channels are noted before the click, because the click resets the shown block's
    // voiceChannel to -1.
    const int one = player.BlockAt(0)->upper.voiceChannel;
    const int two = player.BlockAt(1)->upper.voiceChannel;
    ASSERT_GE(one, 0);
    ASSERT_GE(two, 0);
    EXPECT_NE(one, two);
    EXPECT_TRUE(PlaysOn(one));
    EXPECT_TRUE(PlaysOn(two)) << "the second block's voice plays from the start too";

    ShowFully();
    player.OnClick(kAnywhere);
    EXPECT_FALSE(PlaysOn(one)) << "the shown block's voice is stopped";
    EXPECT_EQ(player.BlockAt(0)->upper.voiceChannel, -1);
    EXPECT_TRUE(PlaysOn(two));
    EXPECT_TRUE(PlaysOn(ChannelOf(kClickSoundName)));
}

// A voice that has ended frees its channel, and the next effect may take it. The click must not
// stop what now plays there.
TEST_F(DialogVoices, AChannelAVoiceLeftIsNotStoppedForThatVoice) {
    // The block still holds channel 0 after its voice has ended and v/other.ogg has taken that
    // channel. Stopping by number alone would silence the wrong sound, so the click has to tell
    // whether the voice is still the one playing there.
    player.StartDialog(Dialog("voice.cfg", "t1;0;p/left.png;-;v/one.ogg\n\n-\n").c_str(), 0, false, false);
    const int voice = player.BlockAt(0)->upper.voiceChannel;
    ASSERT_EQ(voice, 0);
    PassTime(600);  // the 0.5 s voice has ended
    ASSERT_FALSE(gSoundChannels.IsChannelBusy(voice));

    // Another sound takes the channel before the player clicks.
    ASSERT_EQ(gSoundChannels.PlaySfx("v/other.ogg"), voice);
    ShowFully();
    player.OnClick(kAnywhere);
    EXPECT_TRUE(PlaysOn(voice)) << "the other sound plays on";
    EXPECT_EQ(ChannelOf("v/other.ogg"), voice);
    EXPECT_TRUE(PlaysOn(ChannelOf(kClickSoundName)));
    EXPECT_EQ(player.BlockAt(0)->upper.voiceChannel, -1);
}

// Here the click's own sound takes the freed channel 0. If the click sound started first and the
// voice were then stopped by its number, the player would hear no click.
TEST_F(DialogVoices, TheClickSoundOnTheChannelOfAnEndedVoicePlaysOn) {
    player.StartDialog(Dialog("voice.cfg", "t1;0;p/left.png;-;v/one.ogg\n\n-\n").c_str(), 0, false, false);
    const int voice = player.BlockAt(0)->upper.voiceChannel;
    ASSERT_EQ(voice, 0);
    PassTime(600);
    ASSERT_FALSE(gSoundChannels.IsChannelBusy(voice));

    ShowFully();
    player.OnClick(kAnywhere);
    EXPECT_EQ(ChannelOf(kClickSoundName), voice) << "the first free channel";
    EXPECT_TRUE(PlaysOn(voice)) << "the click is not stopped as if it were the voice";
}

TEST_F(DialogVoices, AVoiceThatCannotLoadHoldsNoChannel) {
    player.StartDialog(Dialog("voice.cfg", "t1;0;p/left.png;-;v/missing.ogg\n\n-\n").c_str(), 0, false, false);
    EXPECT_EQ(player.BlockAt(0)->upper.voiceChannel, -1);
    // Another sound on channel 0, the one the voice was handed; the click leaves it alone.
    ASSERT_EQ(gSoundChannels.PlaySfx("v/other.ogg"), 0);
    ShowFully();
    player.OnClick(kAnywhere);
    EXPECT_TRUE(PlaysOn(0));
    EXPECT_EQ(ChannelOf("v/other.ogg"), 0);
}

TEST_F(DialogVoices, WithEveryEffectChannelBusyAVoiceIsNotPlayed) {
    // Fills the effect channels in order; the returned numbers confirm that none was in use
    // before.
    for (int ch = TQESoundChannels::kFirstSfx; ch <= TQESoundChannels::kLastSfx; ++ch)
        ASSERT_EQ(gSoundChannels.PlaySfx("v/two.ogg"), ch);
    player.StartDialog(Dialog("voice.cfg", "t1;0;p/left.png;-;v/one.ogg\n\n-\n").c_str(), 0, true, false);
    EXPECT_EQ(player.BlockAt(0)->upper.voiceChannel, -1);
    EXPECT_EQ(ChannelOf("v/one.ogg"), -1);
    // After the instant start the click is accepted without waiting for a fade. Its sound finds no
    // free channel either, and must not push out one that is playing.
    player.OnClick(kAnywhere);
    for (int ch = TQESoundChannels::kFirstSfx; ch <= TQESoundChannels::kLastSfx; ++ch)
        EXPECT_TRUE(PlaysOn(ch)) << ch;
}

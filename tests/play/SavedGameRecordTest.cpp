// The saved game's bytes both ways: the layout byte for byte, the limits the writer keeps and
// the reader checks, and records that are cut short or damaged.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/SavedGameRecord.h"
#include "tests/support/ParamNames.h"

namespace {

typedef std::vector<uint8_t> TBytes;

// Two lit rooms, "hall" shown, one task done (counter 0, no mark), one object neither visible
// nor active nor animated with the click link "task1", the bag closed but enabled, HUD state
// 0, and nothing on the screen.
SSavedGame VectorGame() {
    SSavedGame game;
    game.darkness = {0, 0};
    game.room = "hall";
    SSavedTask task;
    task.state = 2;
    game.tasks.push_back(task);
    SSavedObject object;
    object.clickTasks.push_back("task1");
    game.objects.push_back(object);
    game.bagEnabled = true;
    return game;
}

const TBytes kVector = {
    0x02, 0x00, 0x00,                                      // two rooms, both lit
    0x04, 0x00, 0x00, 0x00, 'h', 'a', 'l', 'l',            // the room shown
    0x01, 0x00, 0x00, 0x00,                                // one task:
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00,                    //   done, counter 0, mark 0
    0x01, 0x00, 0x00, 0x00,                                // one object:
    0x00, 0x00, 0x00, 0x01,                                //   hidden, inactive, a picture, one link
    0x05, 0x00, 0x00, 0x00, 't', 'a', 's', 'k', '1',       //   "task1"
    0x00, 0x01, 0x00,                                      // bag closed, enabled; HUD state 0
    0x00, 0x00, 0x00, 0x00, 0x00,                          // no overlays, items, note, dialog, game
};

// Every field in use, negative numbers too.
SSavedGame FullGame() {
    SSavedGame game;
    game.darkness = {0, 1, 2};
    game.room = "desk";
    SSavedTask waiting, active, done;
    active.state = 1;
    active.counter = -1;
    done.state = 2;
    done.counter = 3000;
    done.mark = 2;
    game.tasks = {waiting, active, done};
    SSavedObject lamp;
    lamp.visible = lamp.active = lamp.animated = lamp.playing = true;
    lamp.anim = "on";
    lamp.frame = 3;
    lamp.clickTasks = {"light_lamp", "lamp_lit"};
    SSavedObject key;
    key.visible = true;
    game.objects = {lamp, key};
    game.bagOpen = true;
    game.bagEnabled = true;
    game.hudState = 1;
    SSavedOverlay overlay;
    overlay.image = "assets/interface/map";
    overlay.x = -20;
    overlay.y = 700;
    game.overlays = {overlay};
    game.bagItems = {"key,assets/items/key,-20,-20", "letter,assets/letter.png,10,10"};
    game.tutorialShown = true;
    game.tutorialFile = "assets/levels/tutorial/bag.cfg";
    game.dialogShown = true;
    game.dialogFile = "assets/levels/dialogs/level2_clockmaker.cfg";
    game.dialogBlock = 1;
    game.miniGameShown = true;
    game.miniGameText = "Lock=1234";
    return game;
}

TBytes Written(const SSavedGame& game) {
    TBytes bytes;
    EXPECT_TRUE(WriteSavedGame(game, bytes));
    return bytes;
}

// The record of `game` read back and written again: the same bytes mean the same values.
TBytes RoundTrip(const TBytes& bytes) {
    SSavedGame read;
    const char* problem = ReadSavedGame(bytes.data(), bytes.size(), read);
    EXPECT_EQ(problem, nullptr) << problem;
    return Written(read);
}

}  // namespace

TEST(SavedGameRecord, TheTestVectorIsWrittenByteForByte) {
    EXPECT_EQ(Written(VectorGame()), kVector);
    EXPECT_EQ(kVector.size(), 46u);
}

TEST(SavedGameRecord, TheTestVectorReadsAsItsValues) {
    SSavedGame game;
    ASSERT_EQ(ReadSavedGame(kVector.data(), kVector.size(), game), nullptr);
    EXPECT_EQ(game.darkness, (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(game.room, "hall");
    ASSERT_EQ(game.tasks.size(), 1u);
    EXPECT_EQ(game.tasks[0].state, 2);
    EXPECT_EQ(game.tasks[0].counter, 0);
    EXPECT_EQ(game.tasks[0].mark, 0);
    ASSERT_EQ(game.objects.size(), 1u);
    EXPECT_FALSE(game.objects[0].visible);
    EXPECT_FALSE(game.objects[0].active);
    EXPECT_FALSE(game.objects[0].animated);
    EXPECT_EQ(game.objects[0].clickTasks, std::vector<TSharedString>{"task1"});
    EXPECT_FALSE(game.bagOpen);
    EXPECT_TRUE(game.bagEnabled);
    EXPECT_EQ(game.hudState, 0);
    EXPECT_TRUE(game.overlays.empty());
    EXPECT_TRUE(game.bagItems.empty());
    EXPECT_FALSE(game.tutorialShown);
    EXPECT_FALSE(game.dialogShown);
    EXPECT_FALSE(game.miniGameShown);
}

TEST(SavedGameRecord, EveryFieldComesBackAsWritten) {
    const TBytes bytes = Written(FullGame());
    EXPECT_EQ(RoundTrip(bytes), bytes);
    SSavedGame game;
    ASSERT_EQ(ReadSavedGame(bytes.data(), bytes.size(), game), nullptr);
    EXPECT_EQ(game.tasks[1].counter, -1);
    EXPECT_EQ(game.overlays[0].x, -20);
    EXPECT_EQ(game.objects[0].anim, "on");
    EXPECT_EQ(game.objects[0].frame, 3);
    EXPECT_TRUE(game.objects[0].playing);
    EXPECT_EQ(game.tutorialFile, "assets/levels/tutorial/bag.cfg");
    EXPECT_EQ(game.dialogBlock, 1);
    EXPECT_EQ(game.miniGameText, "Lock=1234");
    // The strings that follow only a set flag are absent without it.
    SSavedGame quiet = FullGame();
    quiet.tutorialShown = quiet.dialogShown = quiet.miniGameShown = false;
    EXPECT_EQ(Written(quiet).size(), bytes.size() - (4 + 30) - (4 + 43 + 1) - (4 + 9));
}

TEST(SavedGameRecord, StringFieldsAreALengthAndTheirBytes) {
    uint8_t buffer[16] = {};
    EXPECT_EQ(PutStateString("abc", buffer, sizeof(buffer)), 7u);
    EXPECT_EQ(TBytes(buffer, buffer + 7), (TBytes{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(PutStateString("abc", buffer, 6), 0u) << "does not fit";
    EXPECT_EQ(PutStateString("", buffer, 4), 4u);

    TSharedString text = "kept";
    const uint8_t field[] = {3, 0, 0, 0, 'x', 'y', 'z', '!'};
    EXPECT_EQ(GetStateString(field, sizeof(field), text), 7u);
    EXPECT_EQ(text, "xyz");
    text = "kept";
    EXPECT_EQ(GetStateString(field, 6, text), 0u) << "cut inside the text";
    EXPECT_EQ(GetStateString(field, 3, text), 0u) << "cut inside the length";
    EXPECT_EQ(text, "kept");
    const uint8_t empty[] = {0, 0, 0, 0};
    EXPECT_EQ(GetStateString(empty, sizeof(empty), text), 4u);
    EXPECT_EQ(text, "");
}

TEST(SavedGameRecord, TheWriterKeepsTheLimitsOfStringsAndOneByteCounts) {
    SSavedGame game = VectorGame();
    game.room = TSharedString(std::string(300, 'r'));
    for (int i = 0; i < 300; ++i) game.bagItems.push_back(TSharedString::Format("item%d,pic", i));
    game.objects[0].clickTasks.assign(256, "t");
    game.darkness.assign(256, 1);
    const TBytes bytes = Written(game);
    SSavedGame read;
    ASSERT_EQ(ReadSavedGame(bytes.data(), bytes.size(), read), nullptr);
    EXPECT_EQ(read.room, TSharedString(std::string(256, 'r'))) << "its first 256 bytes";
    ASSERT_EQ(read.bagItems.size(), 255u) << "the first 255 items";
    EXPECT_EQ(read.bagItems[254], "item254,pic");
    EXPECT_EQ(read.objects[0].clickTasks.size(), 255u);
    EXPECT_EQ(read.darkness.size(), 255u);

    // A string of 257 bytes is no field the writer makes: the reader refuses it.
    TBytes longer = {0};
    longer.insert(longer.end(), {1, 1, 0, 0});
    longer.insert(longer.end(), 257, 'r');
    EXPECT_STREQ(ReadSavedGame(longer.data(), longer.size(), read), "holds a string longer than 256 bytes");
}

TEST(SavedGameRecord, ARecordOverTheBufferIsRefused) {
    // A room name of 256 bytes is 260 bytes of record: grow the bag until the record is
    // exactly 16384 bytes, then by one byte more.
    SSavedGame game = VectorGame();
    const size_t base = Written(game).size();
    const size_t item = 4 + 200;
    const size_t items = (SSavedGame::kMaxSize - base) / item;
    ASSERT_LT(items, 255u);
    for (size_t i = 0; i < items; ++i) game.bagItems.push_back(TSharedString(std::string(200, 'i')));
    const size_t rest = SSavedGame::kMaxSize - base - items * item;
    ASSERT_GE(rest, 4u);
    game.bagItems.push_back(TSharedString(std::string(rest - 4, 'j')));
    TBytes bytes;
    ASSERT_TRUE(WriteSavedGame(game, bytes));
    EXPECT_EQ(bytes.size(), SSavedGame::kMaxSize) << "exactly full";

    game.bagItems.back() = game.bagItems.back() + "j";
    EXPECT_FALSE(WriteSavedGame(game, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(SavedGameRecord, EveryCutOfARecordIsRefused) {
    const TBytes bytes = Written(FullGame());
    for (size_t size = 0; size < bytes.size(); ++size) {
        SSavedGame read;
        EXPECT_NE(ReadSavedGame(bytes.data(), size, read), nullptr) << "cut to " << size << " bytes";
    }
}

namespace {

struct SDamage {
    const char* what;
    size_t offset;  // in the full record; SIZE_MAX appends
    uint8_t value;
    const char* problem;
};

}  // namespace

class SavedGameDamage : public ::testing::TestWithParam<SDamage> {};

TEST_P(SavedGameDamage, IsRefusedWithItsReason) {
    TBytes bytes = Written(FullGame());
    const SDamage& d = GetParam();
    if (d.offset == SIZE_MAX)
        bytes.push_back(d.value);
    else
        bytes[d.offset] = d.value;
    SSavedGame read;
    EXPECT_STREQ(ReadSavedGame(bytes.data(), bytes.size(), read), d.problem);
}

// Offsets in FullGame's record: 1 + 3 rooms, "desk" (8), 4 + 3 x 6 tasks = 34; then 4 for the
// object count; the lamp's visible, active and animated bytes at 38, 39 and 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameDamage,
    ::testing::Values(
        SDamage{"a byte after the record", SIZE_MAX, 0, "has bytes after its last field"},
        SDamage{"an animation flag of 2", 40, 2, "holds a flag other than 0 or 1"},
        SDamage{"a task count past the end", 12, 0xFF, "counts more entries than it holds"},
        SDamage{"an object count past the end", 34, 0xFF, "counts more entries than it holds"},
        SDamage{"a room name of 2 GB", 7, 0x80, "holds a string longer than 256 bytes"}),
    testsupport::NamedBy<&SDamage::what>());

// The level context: its statistics table, ResetLevel, and the staged loader over a small level
// in a temporary data folder.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelFiles.h"
#include "play/RoomManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

// The order is part of the test: stats[i].key is compared with kKeys[i], so this list has to
// follow the table's own order, and a key added to the table also changes the literal 10 in the
// loops below.
const char* const kKeys[] = {"LevelName",     "LevelTime",   "AvgTimeBetwClicks", "CompletedYN",
                             "HintsUsed",     "FirstHintTime", "NumofClicks",     "CorrectClicks",
                             "IncorrectClicks", "SceneChanges"};

// Two keys start as something other than "0". Any other key falls through to "0", a misspelt one
// included, so this helper does not notice a wrong key by itself.
TSharedString DefaultOf(const char* key) {
    const std::string k = key;
    if (k == "LevelName") return "";
    if (k == "CompletedYN") return "N";
    return "0";
}

TEST(GameContextStats, HoldsTheTenKeysWithTheirDefaults) {
    TQEGameContext context;
    ASSERT_EQ(context.stats.size(), 10u);
    // The size is asserted, not merely expected, because the loop indexes the table directly and a
    // shorter one would be read past its end.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(context.stats[i].key, kKeys[i]);
        EXPECT_EQ(context.stats[i].value, DefaultOf(kKeys[i])) << kKeys[i];
        EXPECT_EQ(context.stats[i].defaultValue, DefaultOf(kKeys[i])) << kKeys[i];
    }
    // The two readers of the game see their expected starting values.
    EXPECT_EQ(context.GetStat("FirstHintTime"), "0");
    EXPECT_NE(context.GetStat("CompletedYN"), "Y");
}

TEST(GameContextStats, WritesReachTheTable) {
    TQEGameContext context;
    // The table holds text, so adding reads the old value as a number and writes the sum back: "0"
    // and 1 give "1", an empty value counts as zero and gives "1" as well, and two additions of 1
    // to "0" give "2".
    context.AddToStat("HintsUsed", 1);     // on "0"
    context.AddToStat("LevelName", 1);     // on ""
    context.AddToStat("AvgTimeBetwClicks", 0);
    context.AddToStat("NumofClicks", 1);
    context.AddToStat("NumofClicks", 1);
    context.AddToStat("LevelTime", 12345);
    context.SetStat("CompletedYN", "Y");
    EXPECT_EQ(context.GetStat("HintsUsed"), "1");
    EXPECT_EQ(context.GetStat("LevelName"), "1");
    EXPECT_EQ(context.GetStat("AvgTimeBetwClicks"), "0");
    EXPECT_EQ(context.GetStat("NumofClicks"), "2");
    EXPECT_EQ(context.GetStat("LevelTime"), "12345");
    EXPECT_EQ(context.GetStat("CompletedYN"), "Y");
}

TEST(GameContextStats, UnknownKeysChangeNothing) {
    TQEGameContext context;
    context.AddToStat("hintsused", 5);  // keys are exact
    context.SetStat("Score", "99");
    // Reading back right after the writes shows that neither call created an entry; an unknown key
    // reads as the empty string, which is also what LevelName holds by default, so the table's
    // size is checked too.
    EXPECT_EQ(context.GetStat("Score"), "");
    EXPECT_EQ(context.GetStat("hintsused"), "");
    EXPECT_EQ(context.GetStat(""), "");
    ASSERT_EQ(context.stats.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(context.stats[i].value, DefaultOf(kKeys[i])) << kKeys[i];
}

TEST(GameContextReset, RestoresDefaultsAndTiming) {
    TQEGameContext context;
    // "7" differs from all three defaults ("", "N" and "0"), so a key that the reset skipped would
    // show up in the loop below.
    for (const char* key : kKeys) context.SetStat(key, "7");
    context.loadStep = 18;
    context.levelStartTime = 100;
    context.clickIntervalTotal = 5000;
    context.lastClickTime = 4000;
    context.clickCount = 3;
    context.playTimeBase = 77;
    context.SetLevelName("level3");
    // One logic block is six lines: the name, four blank fields and the closing "-". The count of
    // 1 is asserted so that the 0 after the reset means something.
    context.levelLogic.LoadFromText("level3", "a\n\n\n\n\n-\n", "test");
    ASSERT_EQ(context.levelLogic.GetTaskCount(), 1);

    context.ResetLevel();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(context.stats[i].value, DefaultOf(kKeys[i])) << kKeys[i];
    EXPECT_EQ(context.loadStep, 0);
    EXPECT_EQ(context.levelStartTime, 0u);
    EXPECT_EQ(context.clickIntervalTotal, 0u);
    // The last click goes back to -1 and not to 0 like the counters around it: -1 stands for no
    // click yet, while 0 could be a time on the clock.
    EXPECT_EQ(context.lastClickTime, -1);
    EXPECT_EQ(context.clickCount, 0);
    EXPECT_EQ(context.levelLogic.GetTaskCount(), 0);
    // Not part of the level.
    EXPECT_EQ(context.playTimeBase, 77u);
    EXPECT_EQ(context.GetLevelName(), "level3");
    context.SetLevelName("level1");
}

TEST(GameContextReset, HarmlessWithNothingLoaded) {
    TQEGameContext context;
    // No room manager is set here, so the reset has to test the pointer before it unloads rooms
    // through it. The second call runs on a context that is already empty.
    context.ResetLevel();
    context.ResetLevel();
    EXPECT_EQ(context.loadStep, 0);
    EXPECT_EQ(context.stats.size(), 10u);
    EXPECT_EQ(context.roomManager, nullptr);
    EXPECT_FALSE(context.miniGames.IsActive());
}

// ------------------------------------------------------------------ the staged loader

class GameContextLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is global to the process. It is remembered here and put back in
        // TearDown, while `dir` still exists, so that later tests do not look for their files in
        // this fixture's folder.
        previousData = GetDataFolder();
        SetDataFolder(dir.Path());
    }
    void TearDown() override { SetDataFolder(previousData); }

    // Calls LoadStep until it reports the level loaded; the number of calls.
    static int LoadAll(TQEGameContext& context) {
        // The bound of 100 turns a loader that never finishes into a wrong count instead of a
        // hang. The call that returns true is counted too, hence 18 unfinished calls and one more
        // make 19.
        int calls = 0;
        while (calls < 100) {
            ++calls;
            if (context.LoadStep()) break;
        }
        return calls;
    }

    testsupport::TempDir dir;
    std::string previousData;
};

TEST_F(GameContextLoad, NineteenCallsThenLoaded) {
    TQEGameContext context;
    context.SetLevelName("empty");  // no files at all: an empty level
    // Each unfinished call moves loadStep on by exactly one, from 0 to 18. From then on LoadStep
    // only reports true and leaves the step at 18, so calling it again after the end is harmless.
    for (int i = 0; i < 18; ++i) {
        EXPECT_FALSE(context.LoadStep()) << "call " << i;
        EXPECT_EQ(context.loadStep, i + 1);
    }
    EXPECT_TRUE(context.LoadStep());
    EXPECT_TRUE(context.LoadStep());
    EXPECT_EQ(context.loadStep, 18);

    // After the level ends the next level loads from step 0.
    context.ResetLevel();
    // Without the reset, loadStep would still be 18 and this would return after a single call.
    EXPECT_EQ(LoadAll(context), 19);
}

TEST_F(GameContextLoad, LoadsTheNamedLevelsFiles) {
    // There is no objects.cfg in this level: its step still passes, and the total stays at 19
    // calls.
    dir.Write("levels/lvl2/logic.cfg", "first\n\n\n\n\n-\nsecond\nfirst\nFind\n\n\n-\n");
    // The sixth line of each room block is blank here where other tests write "-". The rooms are
    // told apart by counting six lines, so "street" is still read as the second room's name.
    dir.Write("levels/lvl2/level.cfg", "hall\nassets/none\n\n\n\n\nstreet\nassets/none\n\n\n\n\n");
    // The context only borrows the manager. Declared first, it is destroyed after the context that
    // points to it.
    TKAZ_GameRoomManager rooms;
    TQEGameContext context;
    context.roomManager = &rooms;
    context.SetLevelName("lvl2");
    EXPECT_EQ(LoadAll(context), 19);
    EXPECT_EQ(context.GetStat("LevelName"), "lvl2");
    EXPECT_EQ(context.levelLogic.GetTaskCount(), 2);
    EXPECT_EQ(context.levelLogic.FindTask("second"), 1);
    EXPECT_EQ(rooms.GetRoomCount(), 2);
    EXPECT_EQ(rooms.FindRoomIndex("street"), 1);

    // The reset reaches beyond the context's own members: it also empties the room manager it was
    // given.
    context.ResetLevel();
    EXPECT_EQ(rooms.GetRoomCount(), 0);
    EXPECT_EQ(context.levelLogic.GetTaskCount(), 0);
    EXPECT_EQ(context.GetStat("LevelName"), "");
}

TEST_F(GameContextLoad, LevelNamesThatAreNotFolderNamesLoadNothing) {
    // These files lie beside "levels", just where "levels/../secret" would lead. If the name were
    // used as it stands, one task and one room would be loaded and the zero counts below would
    // fail.
    dir.Write("secret/logic.cfg", "first\n\n\n\n\n-\n");
    dir.Write("secret/level.cfg", "hall\nassets/none\n\n\n\n\n");
    for (const char* name : {"../secret", "a/b", ""}) {
        // A fresh capture for each name keeps the count of three refusals from adding up over the
        // loop.
        testsupport::LogCapture log;
        TKAZ_GameRoomManager rooms;
        TQEGameContext context;
        context.roomManager = &rooms;
        context.SetLevelName(name);
        // A refused name does not cut the loading short: the steps are all gone through and the
        // level ends up empty.
        EXPECT_EQ(LoadAll(context), 19) << name;
        EXPECT_EQ(context.levelLogic.GetTaskCount(), 0) << name;
        EXPECT_EQ(rooms.GetRoomCount(), 0) << name;
        EXPECT_EQ(log.Count("refused"), 3) << name;  // objects, logic and rooms
    }
    // A name too long for a folder of ours never reaches the loader: the profile's record
    // holds 31 bytes.
    EXPECT_FALSE(IsSafeLevelName("abcdefghijklmnopqrstuvwxyz0123456"));
    TQEGameContext context;
    // The name has 33 characters, 26 letters and 7 digits. Cut to 31 it keeps the letters and five
    // digits, so it ends in "4".
    context.SetLevelName("abcdefghijklmnopqrstuvwxyz0123456");
    EXPECT_EQ(context.GetLevelName(), "abcdefghijklmnopqrstuvwxyz01234");
    context.SetLevelName("level1");
}

}  // namespace

// The level's pictures are decoded ahead from the first call on: once the workers are through,
// the objects' and the rooms' steps find them made and read no picture file.
TEST_F(GameContextLoad, PicturesAreDecodedAheadOfTheirSteps) {
    // Both caches are shared by the whole process; a picture left there by an earlier test would
    // make the decoding ahead look successful.
    TTexture::ClearCache();
    TAnimatedTexture::ClearCache();
    std::string objects, rooms;
    for (int i = 0; i < 6; ++i) {
        const std::string picture = "art/object" + std::to_string(i) + ".png";
        // The widths run from 20 to 25, so each object's texture can be matched to its own file
        // further down.
        dir.Write(picture, testpng::Solid(20 + i, 10, 0xFF000000u | static_cast<uint32_t>(i)));
        objects += "object" + std::to_string(i) + "\n10,10,0\n" + picture + "\n1,1\n\nLocation=hall\n-\n";
    }
    dir.Write("art/hall.png", testpng::Solid(64, 48, 0xFF102030u));
    dir.Write("art/desk.png", testpng::Solid(32, 32, 0xFF302010u));
    rooms = "hall\nart/hall.png\n\n\n\n-\ndesk\nart/desk.png\nhall\n\n\n-\n";
    dir.Write("levels/ahead/objects.cfg", objects);
    dir.Write("levels/ahead/level.cfg", rooms);

    TKAZ_GameRoomManager roomManager;
    TQEGameContext context;
    context.roomManager = &roomManager;
    context.SetLevelName("ahead");
    // This call starts the decoding and is itself the first of the 19, which is why LoadAll
    // returns 18 afterwards.
    ASSERT_FALSE(context.LoadStep());
    // The workers run on real time; the later calls take what they have decoded.
    for (int i = 0; i < 2000 && TTexture::MakePreloaded(50.0) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // With the picture files gone, any step that still went to the disk would end without a
    // texture. This has to come after the wait, since the workers read the same files.
    std::filesystem::remove_all(dir.Path() + "/art");

    EXPECT_EQ(LoadAll(context), 18);
    ASSERT_EQ(context.sceneObjects.GetObjectCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const TTextureRef t = context.sceneObjects.objects[static_cast<size_t>(i)].sprite->GetTexture();
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->GetWidth(), 20 + i);
    }
    ASSERT_EQ(roomManager.GetRoomCount(), 2);
    ASSERT_TRUE(roomManager.RoomAt(0)->background);
    EXPECT_EQ(roomManager.RoomAt(0)->background->GetWidth(), 64);
    ASSERT_TRUE(roomManager.RoomAt(1)->background);
    EXPECT_EQ(roomManager.RoomAt(1)->background->GetHeight(), 32);
    context.ResetLevel();
    TTexture::ClearCache();
}

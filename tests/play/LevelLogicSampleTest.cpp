// The sample levels' logic files: they read without a complaint, every link of their objects
// names a task, the visible tasks have captions, and level 2 plays through to its end.
#include <set>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/core/Time.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class SampleLevels : public logictest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        gGameContext.gameInterface = &hud;
        gGameContext.inventory = &bag;
        bag.Load();
        // Level one's notes would hold its tasks: the logic alone is played here, without them.
        gProfileManager.Current().tutorial = 0;
    }
    void TearDown() override {
        gProfileManager.Current().tutorial = 1;
        LevelFixture::TearDown();
        gGameContext.gameInterface = nullptr;
        gGameContext.inventory = nullptr;
        SetDataFolder("data");
    }

    // Objects and tasks of a shipped level; the log lines of reading the tasks.
    std::vector<std::string> LoadLevel(const char* level) {
        gGameContext.sceneObjects.LoadObjects(level);
        testsupport::LogCapture log;
        Logic().Load(level);
        Logic().LinkSceneObjects();
        return log.Lines();
    }

    // What the game window does every frame: the HUD's bag-open flag into the bag.
    void CopyBagFlag() { bag.open = hud.bagOpen; }

    TQEGameInterface hud;
    TQEGameInventory bag;
};

TEST_F(SampleLevels, ReadCleanlyAndLinkEveryObject) {
    TTextTable texts;
    ASSERT_TRUE(texts.Load("texts/texts.txt"));
    texts.SetLogMissing(false);
    std::set<int> kinds;
    for (const char* level : {"level1", "level2", "level3", "level4", "level5", "level6"}) {
        EXPECT_TRUE(LoadLevel(level).empty()) << level;
        ASSERT_GT(Logic().GetTaskCount(), 0) << level;
        for (const SSceneObject& o : Objects()) {
            for (const STaskLink& l : o.MouseClick) EXPECT_GE(l.taskIndex, 0) << level << " " << o.name.CStr();
            for (const STaskLink& l : o.AnimEnd) EXPECT_GE(l.taskIndex, 0) << level << " " << o.name.CStr();
        }
        for (const SLogicTask& t : Logic().tasks) {
            kinds.insert(t.kind);
            // Every task the task list can show has its caption (one room switch is left bare).
            if (t.inInterface && t.id != "level1_go_hall") {
                EXPECT_TRUE(texts.Has(t.id)) << t.id.CStr();
            }
        }
    }
    // Every command that acts today.
    for (int kind : {kTaskSwitchRoom, kTaskSwitchPlace, kTaskShot, kTaskStartGame, kTaskStartDialog, kTaskAddInventory,
                     kTaskOpenInventory, kTaskUseInventory, kTaskCaseVisible, kTaskPlayAnim, kTaskUse, kTaskSetVisible,
                     kTaskSetUnvisible, kTaskSwitchInterface,
                     kTaskSetTrigMClick, kTaskSetDarkness, kTaskShowTutorial, kTaskShowBug, kTaskQuitLevel,
                     kTaskShowImage})
        EXPECT_EQ(kinds.count(kind), 1u) << "kind " << kind;
}

TEST_F(SampleLevels, LevelTwoPlaysThroughOnToLevelThree) {
    gGameContext.SetLevelName("level2");
    LoadLevel("level2");
    // The taxi ride and the three-hours caption come first: no scene is registered here, so each
    // of their tasks only takes a frame.
    Frames(4);
    EXPECT_FALSE(Object("exit_door").visible);
    EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), "assets/levels/dialogs/level2_clockmaker.cfg")
        << "the clockmaker speaks first";
    gGameContext.dialogPlayer.Clear();

    EXPECT_EQ(Logic().OnObjectClicked(&Object("shop_window")), kClickNeutral);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("gear")), kClickCorrect);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("key")), kClickCorrect);

    // The two bag items: each one taken into the bag, which opens; then picked up from its
    // slot and used on its clock, after which the empty bag closes.
    const char* const uses[][2] = {{"oilcan", "street_clock"}, {"spring", "shop_clock"}};
    for (const auto& use : uses) {
        EXPECT_EQ(Logic().OnObjectClicked(&Object(use[0])), kClickCorrect) << use[0];
        Frames(2);
        ASSERT_EQ(bag.GetItemCount(), 1) << use[0];
        EXPECT_EQ(bag.GetItem(0)->id, use[0]);
        CopyBagFlag();
        ASSERT_TRUE(bag.open) << use[0];
        bag.Draw();
        bag.Update(0.6f);
        EXPECT_EQ(Logic().OnObjectClicked(&Object(use[1])), kClickWrong) << "nothing held yet";
        ASSERT_TRUE(bag.OnMouseDown(TIntPoint(190, 718))) << use[0];
        ASSERT_TRUE(bag.GetSelectedItem()) << use[0];
        EXPECT_EQ(Logic().OnObjectClicked(&Object(use[1])), kClickCorrect) << use[1];
        Frames(1);
        EXPECT_EQ(bag.GetItemCount(), 0) << use[0];
        CopyBagFlag();
        EXPECT_FALSE(bag.open) << use[0];
    }
    EXPECT_EQ(Logic().OnObjectClicked(&Object("exit_door")), kClickWrong);  // hidden task not yet active
    Frames(3);
    EXPECT_TRUE(Object("exit_door").visible);
    EXPECT_FALSE(Logic().levelFinished);

    EXPECT_EQ(Logic().OnObjectClicked(&Object("exit_door")), kClickCorrect);
    Frames(1);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(gGameContext.GetLevelName(), "level3");
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
}

TEST_F(SampleLevels, LevelOnePlaysThroughToLevelTwo) {
    TManualTime time(1000);
    TKAZ_GameRoomManager rooms;
    gGameContext.sceneObjects.LoadObjects("level1");
    Logic().Load("level1");
    Logic().LinkSceneObjects();
    rooms.LoadLevel("level1");
    gGameContext.roomManager = &rooms;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            time.Advance(16);
            Logic().Update(0.016f);
        }
    };
    auto click = [&](const char* name) { return Logic().OnObjectClicked(&Object(name)); };

    step(2);
    EXPECT_FALSE(Object("crate").visible);
    EXPECT_FALSE(Object("bug_icon").visible);

    EXPECT_EQ(click("key"), kClickCorrect);
    EXPECT_EQ(click("coin1"), kClickCorrect);
    EXPECT_EQ(click("beetle"), kClickCorrect);
    EXPECT_EQ(click("cog"), kClickCorrect);
    step(2);
    EXPECT_TRUE(Object("bug_icon").visible);  // ShowBug
    EXPECT_TRUE(Object("crate").visible);     // SetVisible after the key

    EXPECT_EQ(click("desk_spot"), kClickNeutral);
    step(1);
    EXPECT_EQ(rooms.targetRoom, rooms.FindRoomIndex("desk"));
    EXPECT_EQ(click("coin2"), kClickCorrect);
    EXPECT_EQ(click("clock_hand"), kClickCorrect);
    EXPECT_EQ(click("door_to_garden"), kClickNeutral);
    step(2);
    EXPECT_EQ(rooms.targetRoom, rooms.FindRoomIndex("garden"));
    EXPECT_EQ(rooms.FindRoom("garden")->darkness, 1);

    EXPECT_EQ(click("crate"), kClickCorrect);  // linked by SetTrigMClick
    EXPECT_EQ(click("switch"), kClickCorrect);
    EXPECT_EQ(click("spring"), kClickCorrect);
    // The statue's row is done by a look, with no camera in this level.
    EXPECT_EQ(click("statue"), kClickCorrect);
    step(1);
    EXPECT_EQ(Task("shoot_statue").state, kTaskDone);
    EXPECT_EQ(Object("lamp").lastAnim, "on");
    step(60);  // the lamp's animation ends: the garden is lit again
    EXPECT_EQ(Task("lamp_lit").state, kTaskDone);
    EXPECT_EQ(rooms.FindRoom("garden")->darkness, 0);

    EXPECT_EQ(click("well"), kClickCorrect);
    step(1);
    EXPECT_EQ(Task("use_well").counter, 3000);
    step(100);  // the spark's start timer is over
    EXPECT_FALSE(Logic().levelFinished);
    EXPECT_EQ(click("sparkle"), kClickCorrect);
    step(2);
    EXPECT_FALSE(Logic().levelFinished) << "the strongbox is still shut";

    // The strongbox starts the combination lock (start-up registers it; the game window then
    // holds the logic until the lock has ended).
    EXPECT_EQ(click("strongbox"), kClickCorrect);
    step(1);
    EXPECT_EQ(Task("open_strongbox").state, kTaskDone);
    EXPECT_EQ(Task("open_strongbox").kind, kTaskStartGame);
    EXPECT_EQ(Task("open_strongbox").argument, "Lock");
    EXPECT_TRUE(Object("strongbox").visible) << "it stays in the hall";
    EXPECT_EQ(click("strongbox"), kClickWrong) << "opened once";
    step(2);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(gGameContext.GetLevelName(), "level2");
    gGameContext.roomManager = nullptr;
    rooms.UnloadRooms();
}

}  // namespace

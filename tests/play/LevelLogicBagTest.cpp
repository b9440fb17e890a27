// The level logic with the bag: AddInventory puts an item in (its object flies to the bag),
// OpenInventory opens it for a while (through the HUD's bag-open flag, which the game window
// copies into the bag), a click holding the right item completes a UseInventory task, and bad
// bag strings in the logic file are skipped with their file and line.
#include <gtest/gtest.h>

#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/files/VirtualFs.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/support/TestSupport.h"

using logictest::Block;

namespace {

class LevelLogicBag : public logictest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The shipped bag pictures, for the bag's real places.
        SetDataFolder(testsupport::SourceDataDir());
        gGameContext.gameInterface = &hud;
        gGameContext.inventory = &bag;
        bag.Load();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        gGameContext.gameInterface = nullptr;
        gGameContext.inventory = nullptr;
        SetDataFolder("data");
    }

    // The item of that id held from the open bag, as a press on its slot leaves it.
    void Hold(const char* id) {
        hud.bagOpen = bag.open = true;
        for (int i = 0; i < bag.GetItemCount(); ++i)
            if (bag.GetItem(i)->id == id) bag.selected = i;
        ASSERT_TRUE(bag.GetSelectedItem());
        ASSERT_EQ(bag.GetSelectedItem()->id, id);
    }

    TQEGameInterface hud;
    TQEGameInventory bag;
};

TEST_F(LevelLogicBag, AddInventoryPutsTheItemInAndItsObjectFliesToTheNextSlot) {
    AddObject("key", {"take"});
    LoadTasks(Block("take", "", "AddInventory:key,assets/items/oilcan.png,-20,-24"));
    ASSERT_TRUE(bag.AddItem("coin,assets/items/spring.png"));
    const TIntPoint slot = bag.GetSlotPos();
    ASSERT_EQ(slot, TIntPoint(190 + 106, 718 + bag.panelTexture->GetHeight())) << "behind the coin, slid down";

    EXPECT_EQ(Logic().OnObjectClicked(&Object("key")), kClickCorrect);
    EXPECT_EQ(Object("key").flyTarget, slot);
    EXPECT_GT(Object("key").takeProgress, 0.0f);
    EXPECT_EQ(bag.GetItemCount(), 1) << "the task fires in the next pass";
    Frames(1);
    ASSERT_EQ(bag.GetItemCount(), 2);
    EXPECT_EQ(bag.GetItem(1)->id, "key");
    EXPECT_EQ(bag.GetItem(1)->holdOffsetX, -20);
    EXPECT_EQ(bag.GetItem(1)->holdOffsetY, -24);
    EXPECT_FALSE(bag.open) << "adding does not open it";
    EXPECT_FALSE(hud.bagOpen);
}

TEST_F(LevelLogicBag, OpenInventoryOpensTheBagForItsTime) {
    LoadTasks(Block("show", "", "OpenInventory:1,5000") + Block("hide", "show", "OpenInventory:0,2000"));
    Frames(1);
    EXPECT_TRUE(hud.bagOpen);
    EXPECT_EQ(bag.autoCloseTime, 5000);
    EXPECT_EQ(bag.autoCloseRemaining, 5000);
    Frames(2);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_EQ(bag.autoCloseTime, 2000);
}

// The click that uses the item is judged at once; the task fires in the next pass, takes the
// item out, and closes the bag once it is empty.
TEST_F(LevelLogicBag, UsingTheHeldItemOnItsObjectFiresTheTask) {
    AddObject("drawer", {"open_drawer"}, false);
    AddObject("box", {"open_box"}, false);
    LoadTasks(Block("open_drawer", "", "UseInventory:key", "audio/sfx/task_click.ogg") +
              Block("open_box", "", "UseInventory:coin"));
    ASSERT_TRUE(bag.AddItem("key,assets/items/oilcan.png"));
    ASSERT_TRUE(bag.AddItem("coin,assets/items/spring.png"));
    Frames(1);
    EXPECT_EQ(Task("open_drawer").state, kTaskActive);

    // The wrong item matches nothing.
    Hold("coin");
    EXPECT_EQ(Logic().OnObjectClicked(&Object("drawer")), kClickWrong);
    EXPECT_TRUE(Object("drawer").active);

    Hold("key");
    EXPECT_EQ(Logic().OnObjectClicked(&Object("drawer")), kClickCorrect);
    EXPECT_FALSE(Object("drawer").active);
    EXPECT_TRUE(Object("drawer").visible) << "used on, not taken";
    EXPECT_EQ(Task("open_drawer").state, kTaskActive);
    Frames(1);
    EXPECT_EQ(Task("open_drawer").state, kTaskDone);
    ASSERT_EQ(bag.GetItemCount(), 1);
    EXPECT_EQ(bag.GetItem(0)->id, "coin");
    EXPECT_EQ(bag.selected, -1);
    EXPECT_TRUE(hud.bagOpen) << "an item is left";

    Hold("coin");
    EXPECT_EQ(Logic().OnObjectClicked(&Object("box")), kClickCorrect);
    Frames(1);
    EXPECT_EQ(Task("open_box").state, kTaskDone);
    EXPECT_EQ(bag.GetItemCount(), 0);
    EXPECT_FALSE(hud.bagOpen) << "the empty bag closes";
}

TEST_F(LevelLogicBag, BadBagStringsAreSkippedWithTheirLineAndTheLevelGoesOn) {
    AddObject("crate", {}, true);
    Object("crate").visible = false;
    testsupport::LogCapture log;
    LoadTasks(Block("take", "", "AddInventory:key") + Block("use", "", "UseInventory:ghost") +
              Block("next", "take,use", "SetVisible:crate"));
    EXPECT_EQ(log.Count("test logic:3: task 'take': 'AddInventory' needs an item id and an image"), 1);
    ASSERT_TRUE(bag.AddItem("coin,assets/items/spring.png"));
    bag.open = true;

    log.Clear();
    Frames(1);
    EXPECT_EQ(bag.GetItemCount(), 1) << "nothing added";
    EXPECT_EQ(log.Count("task 'take'"), 1);
    EXPECT_EQ(log.Count("test logic:9: task 'use': 'UseInventory' names 'ghost', which is not in the bag"), 1);
    EXPECT_TRUE(bag.open) << "nothing was used, so nothing closes";
    EXPECT_EQ(bag.GetItem(0)->id, "coin");
    Frames(2);
    EXPECT_EQ(Task("next").state, kTaskDone);
    EXPECT_TRUE(Object("crate").visible);
}

}  // namespace

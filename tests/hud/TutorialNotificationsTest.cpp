// What the HUD and the bag tell the tutorial note: the bag opening ("TYPE_CASE"), a hint given
// ("TYPE_INT_HINT") and a bag item picked up ("TYPE_INV_OBJ") close the note that waits for it.
#include <gtest/gtest.h>

#include "play/TutorialCodes.h"
#include "tests/hud/BagTestSupport.h"
#include "tests/hud/HudTestSupport.h"

namespace {

// A note that waits for `code`, as far as Notify can tell.
void WaitFor(int code) {
    TQETutorialWindow& note = gGameContext.tutorial;
    note.shown = true;
    note.opening = true;
    note.alpha = 1.0f;
    note.type = code;
    note.parameter = TSharedString();
}

class HudTutorial : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        LoadHud();
    }
};

TEST_F(HudTutorial, OpeningTheBagClosesTheNoteOfLevelOneThatWaitsForIt) {
    gGameContext.tutorial.Init();
    gGameContext.tutorial.Show("assets/levels/tutorial/level1_case.cfg");
    ASSERT_TRUE(gGameContext.tutorial.shown);
    ASSERT_EQ(gGameContext.tutorial.type, kTutorialCase);
    hud.ToggleBag(0);
    EXPECT_TRUE(gGameContext.tutorial.opening) << "closing the bag is no action";
    hud.ToggleBag(1);
    EXPECT_FALSE(gGameContext.tutorial.opening);
}

TEST_F(HudTutorial, AHintGivenClosesTheNoteThatWaitsForIt) {
    UseRoom("hall");
    AddObject("cup", {"find"});
    LoadTasks(hudtest::Block("find", "", "Find"));
    WaitFor(kTutorialIntHint);
    hud.OnMouseDown(TIntPoint(881, 517));
    ASSERT_EQ(gGameContext.GetStat("HintsUsed"), "1");
    EXPECT_FALSE(gGameContext.tutorial.opening);
}

using BagTutorial = bagtest::BagTest;

TEST_F(BagTutorial, PickingAnItemUpClosesTheNoteThatWaitsForIt) {
    AddBoxes(1);
    OpenFully();
    WaitFor(kTutorialInvObj);
    EXPECT_TRUE(bag.OnMouseDown(bagtest::kPanelEdge));
    EXPECT_TRUE(gGameContext.tutorial.opening) << "a press on the panel picks nothing up";
    EXPECT_TRUE(bag.OnMouseDown(bagtest::Slot(0)));
    ASSERT_TRUE(bag.GetSelectedItem());
    EXPECT_FALSE(gGameContext.tutorial.opening);
}

}  // namespace

// The bag on its own: item strings, adding and sliding, scrolling with the arrows, picking an
// item up, hovering for its name, sending it back, closing by itself, and what it refuses.
#include <cmath>

#include "hud/InventoryItemString.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TAnimatedSprite.h"
#include "hud/GameInterface.h"
#include "tests/hud/BagTestSupport.h"

using namespace bagtest;

namespace {

struct SItemStringCase {
    const char* text;
    bool makesItem;
    const char* id;
    const char* image;
    int holdOffsetX, holdOffsetY;
};

}  // namespace

TEST(BagItemString, FieldsOffsetsAndWhatMakesNoItem) {
    const SItemStringCase cases[] = {
        {"key,items/key.png,-20,-24", true, "key", "items/key.png", -20, -24},
        {"key,items/key.png", true, "key", "items/key.png", 0, 0},
        {"key,items/key.png,7", true, "key", "items/key.png", 7, 0},
        {",,key,,items/key.png,,5,", true, "key", "items/key.png", 5, 0},  // empty pieces dropped
        {"key,items/key.png,+3,x", true, "key", "items/key.png", 3, 0},
        {"key,items/key.png,1,2,extra", true, "key", "items/key.png", 1, 2},
        {"key", false, "", "", 0, 0},
        {"key,", false, "", "", 0, 0},
        {",,,", false, "", "", 0, 0},
        {"", false, "", "", 0, 0},
    };
    for (const SItemStringCase& c : cases) {
        SInvItemString item;
        const char* problem = ReadInvItemString(c.text, item);
        EXPECT_EQ(problem == nullptr, c.makesItem) << c.text;
        EXPECT_EQ(item.id, c.id) << c.text;
        EXPECT_EQ(item.image, c.image) << c.text;
        EXPECT_EQ(item.holdOffsetX, c.holdOffsetX) << c.text;
        EXPECT_EQ(item.holdOffsetY, c.holdOffsetY) << c.text;
    }
}

TEST_F(BagTest, LoadPlacesTheBagBelowTheScreenAndClearIsSafeTwice) {
    EXPECT_FALSE(bag.open);
    EXPECT_EQ(bag.hidden, 1.0f);
    EXPECT_EQ(bag.selected, -1);
    EXPECT_EQ(bag.autoCloseTime, 10000);
    ASSERT_NE(bag.nameText, nullptr);
    EXPECT_EQ(bag.nameText->GetWidth(), 212);
    EXPECT_FALSE(bag.leftArrow.enabled);
    EXPECT_FALSE(bag.rightArrow.enabled);
    ASSERT_TRUE(bag.panelTexture);
    ASSERT_TRUE(bag.panelTexture2);
    // Slid down by its whole height, the panel draws nothing on screen.
    const TTextureRef shown = Render();
    EXPECT_EQ(testsupport::PixelAt(shown, 450, 767), 0u);

    AddBoxes(2);
    bag.Clear();
    bag.Clear();
    EXPECT_EQ(bag.nameText, nullptr);
    EXPECT_EQ(bag.GetItemCount(), 0);
    bag.Draw();  // between a level's end and the next Load
    bag.Load();
    bag.Load();  // the first label is not left behind (the leak check would say)
}

TEST_F(BagTest, ItemStringsThatMakeNoItemAddNothing) {
    testsupport::LogCapture log;
    EXPECT_FALSE(bag.AddItem("lonely"));
    EXPECT_FALSE(bag.AddItem(""));
    EXPECT_EQ(bag.GetItemCount(), 0);
    EXPECT_EQ(log.Count("\"lonely\" needs an item id and an image"), 1);

    ASSERT_TRUE(bag.AddItem("box0,items/box.png,-20,-24"));
    const SInvObjectRef item = bag.GetItem(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, "box0");
    EXPECT_EQ(item->holdOffsetX, -20);
    EXPECT_EQ(item->holdOffsetY, -24);
    EXPECT_FALSE(bag.GetItem(1));
    EXPECT_FALSE(bag.GetItem(-1));
}

TEST_F(BagTest, AnAnimationItemPlaysDoAnimUntilTheBagIsCleared) {
    ASSERT_TRUE(bag.AddItem("glint,items/glint.xml"));
    ASSERT_TRUE(bag.AddItem("box,items/box"));
    const TAnimatedSpriteRef glint = TAnimatedSprite::Cast(bag.GetItem(0)->sprite);
    ASSERT_TRUE(glint);
    EXPECT_EQ(glint->GetSequenceName(), "DoAnim");
    EXPECT_TRUE(glint->IsPlaying());
    EXPECT_FALSE(TAnimatedSprite::Cast(bag.GetItem(1)->sprite)) << "a picture";
    EXPECT_TRUE(bag.GetItem(1)->sprite->GetTexture());
    bag.Clear();
    EXPECT_FALSE(glint->IsPlaying());
}

TEST_F(BagTest, NewItemsStartRightOfTheLastAndGrowIn) {
    AddBoxes(3);
    EXPECT_EQ(bag.autoCloseRemaining, 10000) << "each item restarts the close countdown";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bag.GetItem(i)->pos, static_cast<float>(i));
        EXPECT_EQ(bag.GetItem(i)->targetSlot, i);
        EXPECT_EQ(bag.GetItem(i)->appear, 0.0f);
    }
    // Sliding items count by their whole slot: 1.5 starts the next at 2.
    bag.GetItem(2)->pos = 1.5f;
    AddBoxes(1);
    EXPECT_EQ(bag.GetItem(3)->pos, 2.0f);

    bag.Draw();  // gives every item its slot
    bag.Update(0.25f);
    EXPECT_FLOAT_EQ(bag.GetItem(0)->appear, 0.45f);
    EXPECT_FLOAT_EQ(bag.GetItem(3)->pos, 2.5f) << "2 slots a second toward slot 3";
    bag.Update(0.5f);
    EXPECT_EQ(bag.GetItem(0)->appear, 1.0f);
    EXPECT_EQ(bag.GetItem(3)->pos, 3.0f) << "stops at its slot";
}

TEST_F(BagTest, SlidesUpAndDownInHalfASecond) {
    bag.open = true;
    bag.Update(0.25f);
    EXPECT_FLOAT_EQ(bag.hidden, 0.5f);
    bag.Update(0.5f);
    EXPECT_EQ(bag.hidden, 0.0f);
    EXPECT_EQ(testsupport::PixelAt(Render(), 450, 700), kPanel);
    bag.open = false;
    bag.Update(0.1f);
    EXPECT_FLOAT_EQ(bag.hidden, 0.2f);
    // The panel's top edge is 650 when shown: 24 pixels lower now.
    const TTextureRef half = Render();
    EXPECT_EQ(testsupport::PixelAt(half, 450, 660), 0u);
    EXPECT_EQ(testsupport::PixelAt(half, 450, 680), kPanel);
}

// The seventh item waits outside the shown slots; the right arrow scrolls to it, disables
// itself, and disappears once its press animation is over.
TEST_F(BagTest, SeventhItemScrollsInWithTheRightArrow) {
    AddBoxes(7);
    OpenFully();
    EXPECT_EQ(bag.GetItem(6)->pos, 6.0f);
    EXPECT_FALSE(bag.leftArrow.enabled);
    EXPECT_TRUE(bag.rightArrow.enabled);
    TTextureRef screen = Render();
    EXPECT_EQ(testsupport::PixelAt(screen, kRightArrow.x, kRightArrow.y), kArrow);
    EXPECT_EQ(testsupport::PixelAt(screen, kLeftArrow.x, kLeftArrow.y), kPanel) << "nothing to scroll back to";

    EXPECT_TRUE(bag.OnMouseDown(kRightArrow));
    EXPECT_EQ(bag.scroll, 1);
    EXPECT_EQ(bag.rightArrow.pulseMode, 0);
    bag.Draw();
    EXPECT_FALSE(bag.rightArrow.enabled) << "the last item is shown";
    EXPECT_TRUE(bag.leftArrow.enabled);
    EXPECT_FALSE(bag.OnMouseDown(TIntPoint(kRightArrow.x, 100))) << "off the panel";

    // The press animation: the arrow still draws while it shrinks, then vanishes.
    Frames(5);
    EXPECT_EQ(bag.rightArrow.pulseMode, 0);
    EXPECT_LT(bag.rightArrow.pulse, 1.0f);
    screen = Render();
    EXPECT_EQ(testsupport::PixelAt(screen, kRightArrow.x, kRightArrow.y), kArrow);
    Frames(10);
    EXPECT_EQ(bag.rightArrow.pulseMode, 1);
    screen = Render();
    EXPECT_EQ(testsupport::PixelAt(screen, kRightArrow.x, kRightArrow.y), kPanel);

    // Every item slides one slot left.
    Frames(40);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bag.GetItem(i)->pos, static_cast<float>(i - 1)) << i;
    EXPECT_EQ(testsupport::PixelAt(Render(), Slot(5).x, Slot(5).y), kItem) << "the seventh in the last slot";

    EXPECT_TRUE(bag.OnMouseDown(kLeftArrow));
    EXPECT_EQ(bag.scroll, 0);
}

TEST_F(BagTest, RemovingWhileScrolledToTheEndUsesTheLastSlotAgain) {
    AddBoxes(8);
    OpenFully();
    bag.scroll = 2;
    Frames(1);
    ASSERT_TRUE(bag.RemoveItem("box3"));
    EXPECT_EQ(bag.GetItemCount(), 7);
    EXPECT_EQ(bag.GetItem(3)->id, "box4") << "the later items move up one index";
    EXPECT_FALSE(bag.RemoveItem("box3")) << "only the first of an id, and nothing for an id not there";
    EXPECT_EQ(bag.GetItemCount(), 7);
    bag.Draw();
    EXPECT_EQ(bag.scroll, 1);
    bag.Draw();
    EXPECT_EQ(bag.GetItem(6)->targetSlot, 5);
}

TEST_F(BagTest, SlotPositionFollowsTheCountTheScrollAndTheSlide) {
    EXPECT_EQ(bag.GetSlotPos(), TIntPoint(190, 718 + kPanelHeight)) << "an empty closed bag";
    AddBoxes(2);
    EXPECT_EQ(bag.GetSlotPos(), TIntPoint(190 + 2 * 106, 718 + kPanelHeight));
    AddBoxes(6);
    OpenFully();
    EXPECT_EQ(bag.GetSlotPos(), TIntPoint(190 + 6 * 106, 718)) << "at most the slot after the sixth";
    bag.scroll = 2;
    bag.open = false;
    bag.Update(0.25f);
    EXPECT_EQ(bag.GetSlotPos(), TIntPoint(190 + 6 * 106, 718 + kPanelHeight / 2));

    // Items removed while scrolled: until the next Draw the scroll is past the last item, and
    // the slot lies left of slot 0, not far to the right.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(bag.RemoveItem(TSharedString::Format("box%d", i)));
    EXPECT_EQ(bag.GetSlotPos().x, 190 - 2 * 106);
    bag.Draw();
    EXPECT_EQ(bag.GetSlotPos().x, 190);
}

TEST_F(BagTest, PickingAnItemUpHoldsItAtThePointer) {
    AddBoxes(2);
    OpenFully();
    EXPECT_FALSE(bag.GetSelectedItem());
    EXPECT_TRUE(bag.OnMouseDown(Slot(1)));
    ASSERT_TRUE(bag.GetSelectedItem());
    EXPECT_EQ(bag.GetSelectedItem()->id, "box1");
    EXPECT_EQ(Cursor(), 4);
    EXPECT_EQ(bag.pointerX, Slot(1).x);

    bag.OnMouseMove(TIntPoint(400, 300));
    EXPECT_EQ(bag.pointerX, 400);
    EXPECT_EQ(bag.pointerY, 300);
    // The item in the hand at the pointer, and a faint ghost in its slot.
    const TTextureRef screen = Render();
    EXPECT_EQ(testsupport::PixelAt(screen, 400, 300), kItem);
    const uint32_t ghost = testsupport::PixelAt(screen, Slot(1).x, Slot(1).y);
    EXPECT_NE(ghost, kItem);
    EXPECT_NE(ghost, kPanel);

    // Closed, the bag holds nothing for the level logic; the next step lets go of it.
    bag.open = false;
    EXPECT_FALSE(bag.GetSelectedItem());
    bag.Update(0.016f);
    EXPECT_EQ(bag.selected, -1);
}

TEST_F(BagTest, APressOnTheBagWithAnItemHeldSendsItBack) {
    AddBoxes(2);
    OpenFully();
    ASSERT_TRUE(bag.OnMouseDown(Slot(0)));
    bag.OnMouseMove(TIntPoint(Slot(0).x + 50, 700));
    bag.autoCloseRemaining = 5;
    EXPECT_TRUE(bag.OnMouseDown(Slot(1))) << "taken, but nothing else is picked";
    EXPECT_EQ(bag.selected, 0);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 1.0f);
    EXPECT_EQ(bag.autoCloseRemaining, 10000);
    EXPECT_EQ(gItemReturnOffset, TIntPoint(-50, 18));

    // It fades out on its way for a third of a second, then the hand is empty.
    bag.OnMouseMove(TIntPoint(10, 10));
    EXPECT_EQ(bag.pointerX, Slot(0).x + 50) << "a returning item no longer follows the pointer";
    bag.Update(0.2f);
    EXPECT_EQ(bag.selected, 0);
    EXPECT_EQ(Cursor(), 4);
    bag.Update(0.2f);
    EXPECT_EQ(bag.selected, -1);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 0.0f);
    EXPECT_EQ(Cursor(), 0);
}

struct SReturnCase {
    const char* name;
    TIntPoint pointer;
    TIntPoint offset;
};

// The held item flies at most 150 pixels towards its slot (slot 0 at (190, 718)).
TEST_F(BagTest, ARightClickSendsTheHeldItemBackAtMost150Pixels) {
    AddBoxes(1);
    OpenFully();
    const SReturnCase cases[] = {
        {"on its slot", TIntPoint(190, 718), TIntPoint(0, 0)},
        {"100 above", TIntPoint(190, 618), TIntPoint(0, 100)},
        {"150 away, diagonally", TIntPoint(280, 838), TIntPoint(-90, -120)},
        {"500 away", TIntPoint(490, 318), TIntPoint(-90, 120)},
        {"the y part in integer division", TIntPoint(-10, 618), TIntPoint(134, 67)},
    };
    for (const SReturnCase& c : cases) {
        ASSERT_TRUE(bag.OnMouseDown(Slot(0))) << c.name;
        bag.OnMouseMove(c.pointer);
        gItemReturnOffset = TIntPoint(7, 7);
        EXPECT_FALSE(bag.OnMouseButton(c.pointer, 1));
        EXPECT_EQ(gItemReturnOffset, c.offset) << c.name;
        EXPECT_EQ(bag.GetItem(0)->returnTimer, 1.0f) << c.name;
        bag.Update(0.2f);
        // A second right click while it flies does nothing.
        bag.OnMouseButton(c.pointer, 1);
        EXPECT_FLOAT_EQ(bag.GetItem(0)->returnTimer, 0.4f) << c.name;
        bag.Update(0.2f);
        ASSERT_EQ(bag.selected, -1) << c.name;
    }
    // With nothing held a right click does nothing; other buttons never send an item back.
    bag.OnMouseButton(TIntPoint(0, 0), 1);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 0.0f);
    ASSERT_TRUE(bag.OnMouseDown(Slot(0)));
    bag.OnMouseButton(TIntPoint(0, 0), 2);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 0.0f);
}

TEST_F(BagTest, HoveringAnItemShowsItsNameAndKeepsTheBagOpen) {
    AddBoxes(2);
    OpenFully();
    bag.autoCloseRemaining = 100;
    EXPECT_FALSE(bag.OnMouseMove(Slot(0)));
    EXPECT_EQ(bag.hoveredItem, bag.GetItem(0).get());
    EXPECT_EQ(bag.autoCloseRemaining, 10000);
    bag.Draw();
    EXPECT_EQ(bag.nameText->GetText(),
              "<font color='ffffff'><outline color='000000' size=1>Brass key</outline></font>");
    bag.OnMouseMove(Slot(1));
    bag.Draw();
    EXPECT_EQ(bag.nameText->GetText(),
              "<font color='ffffff'><outline color='000000' size=1>#####</outline></font>")
        << "a missing label reads as the text table says";
    bag.OnMouseMove(kPanelEdge);
    EXPECT_EQ(bag.hoveredItem, nullptr);

    // The arrows light up under the pointer, without a sound of their own.
    AddBoxes(5);
    bag.Draw();
    bag.OnMouseMove(kRightArrow);
    EXPECT_TRUE(bag.rightArrow.hovered);
    EXPECT_EQ(testsupport::PixelAt(Render(), kRightArrow.x, kRightArrow.y), kArrowHovered);
    bag.OnMouseMove(kPanelEdge);
    EXPECT_FALSE(bag.rightArrow.hovered);
}

// A removed or cleared item must not stay the hovered one: the label would read freed memory.
TEST_F(BagTest, TheHoveredItemGoesWithItsItem) {
    AddBoxes(2);
    OpenFully();
    bag.OnMouseMove(Slot(1));
    ASSERT_EQ(bag.hoveredItem, bag.GetItem(1).get());
    ASSERT_TRUE(bag.RemoveItem("box1"));
    EXPECT_EQ(bag.hoveredItem, nullptr);
    bag.Draw();

    bag.OnMouseMove(Slot(0));
    ASSERT_EQ(bag.hoveredItem, bag.GetItem(0).get());
    bag.Clear();
    EXPECT_EQ(bag.hoveredItem, nullptr);
    bag.Load();
    bag.open = true;
    bag.Draw();
}

TEST_F(BagTest, ClosesByItselfTenSecondsAfterTheLastUse) {
    AddBoxes(1);
    OpenFully();
    ASSERT_TRUE(bag.OnMouseDown(kPanelEdge)) << "a press on the bare panel restarts the countdown";
    EXPECT_EQ(bag.autoCloseRemaining, 10000);
    ASSERT_TRUE(bag.OnMouseDown(Slot(0)));
    for (int ms = 0; ms < 9984; ms += 16) bag.Update(0.016f);
    EXPECT_TRUE(bag.open);
    EXPECT_EQ(bag.autoCloseRemaining, 16);
    EXPECT_EQ(bag.selected, 0);
    bag.Update(0.016f);
    EXPECT_FALSE(bag.open) << "the HUD closes it";
    EXPECT_EQ(bag.selected, -1);
    EXPECT_EQ(Cursor(), 0);

    // The time that OpenInventory sets, through the HUD, whose flag the game window copies in.
    TQEGameInterface hud;
    gGameContext.gameInterface = &hud;
    hud.SetBagOpen(true, 500);
    bag.open = hud.bagOpen;
    EXPECT_TRUE(bag.open);
    EXPECT_EQ(bag.autoCloseRemaining, 500);
    bag.Update(0.3f);
    bag.Update(0.3f);
    EXPECT_FALSE(bag.open);
    EXPECT_FALSE(hud.bagOpen) << "closed by the HUD";
    gGameContext.gameInterface = nullptr;
}

TEST_F(BagTest, OnlyAnOpenBagPicksItemsUpAndHovers) {
    AddBoxes(1);
    bag.hidden = 0.0f;  // in place, but closed
    EXPECT_TRUE(bag.OnMouseDown(Slot(0))) << "the press lands on the panel";
    EXPECT_EQ(bag.selected, -1);
    bag.OnMouseMove(Slot(0));
    EXPECT_EQ(bag.hoveredItem, nullptr);
}

// While a mini-game is shown the bag draws nothing and follows no pointer; it must not take
// the game's presses either, even where its invisible panel lies.
TEST_F(BagTest, RefusesThePointerWhileAMiniGameIsShown) {
    AddBoxes(7);
    OpenFully();
    gGameContext.miniGames.fade = 0.5f;
    EXPECT_FALSE(bag.OnMouseDown(Slot(0)));
    EXPECT_FALSE(bag.OnMouseDown(kRightArrow));
    EXPECT_EQ(bag.selected, -1);
    EXPECT_EQ(bag.scroll, 0);
    bag.OnMouseMove(Slot(0));
    EXPECT_EQ(bag.hoveredItem, nullptr);
    EXPECT_EQ(testsupport::PixelAt(Render(), 450, 700), 0u);

    gGameContext.miniGames.fade = 0.0f;
    EXPECT_TRUE(bag.OnMouseDown(Slot(0)));
    EXPECT_EQ(bag.selected, 0);
}

TEST_F(BagTest, RefusesThePointerWhileADialogShows) {
    AddBoxes(2);
    OpenFully();
    gGameContext.dialogPlayer.active = true;
    EXPECT_FALSE(bag.OnMouseDown(Slot(0)));
    EXPECT_EQ(bag.selected, -1);
    bag.OnMouseMove(Slot(1));
    EXPECT_EQ(bag.hoveredItem, nullptr);
    gGameContext.dialogPlayer.active = false;
    EXPECT_TRUE(bag.OnMouseDown(Slot(0)));
}

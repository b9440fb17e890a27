// The dressing and gadget game played by synthetic presses, moves and releases on a driven
// clock: both kinds won by drags, drops that place an item or send it back (with their dialogs
// and sounds), two slots of one key, the placement sounds, the skip button's 90 s, the pushes
// between panel items, the click statistics, presses while a dialog shows, leaving the window
// mid-drag, and the tutorial notes of the tutorial levels.
#include "tests/minigames/DisguiseTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using disguisetest::DisguiseTest;
using disguisetest::kDefaultDialog;
using disguisetest::kDressPath;
using disguisetest::kEarlyDialog;
using disguisetest::kError;
using disguisetest::kGadgetPath;
using disguisetest::kWin;
using disguisetest::Obj;
using disguisetest::PlaceSound;
using S = std::vector<std::string>;

// The glasses name the hat and a dialog of their own: until the hat is placed they are refused
// with that dialog. No slot expects the umbrella, which makes it the decoy. The text ends with a
// newline, so a test can append more slots and items to it.
const std::string kDress = "back:t/back\nslot:head,hat\nslot:face,glasses\nslot:body,coat\n" +
                           Obj(300, 150, 40, 40, "hat", 1, "hat") +
                           Obj(300, 230, 40, 30, "glasses", 1, "glasses", "hat,assets/levels/dialogs/early.cfg") +
                           Obj(300, 420, 60, 80, "coat", 0, "coat") + Obj(0, 0, 0, 0, "umbrella", 0, "umbrella") +
                           "action:none\n";
// A point on the skip button's vertical middle line: the charge bar test finds the button's edges
// 90 pixels to either side of x 790.
const TIntPoint kSkip(790, 114);

// ------------------------------------------------------------------ winning

struct SKindCase {
    const char* what;
    const char* path;
    // In order of placement, not by item; the win sound that follows the third is added by the
    // test.
    S placeSounds;  // of the three placements
};

// The path alone decides the kind: both cases play the same level text, so any difference in the
// sounds comes from it.
class DisguiseWin : public DisguiseTest, public ::testing::WithParamInterface<SKindCase> {};

TEST_P(DisguiseWin, EveryItemDraggedToItsPlaceWinsAndTheGameEndsTwoSecondsLater) {
    const SKindCase& c = GetParam();
    // The seed is set before the level starts, so whatever the start draws from rand() is the same
    // again when a failing seed is rerun.
    for (unsigned seed : {5u, 77u}) {
        std::srand(seed);
        StartLevel(c.path, kDress);
        S sounds;
        // The hat has to come before the glasses, which are refused without it; the coat has no
        // such condition.
        for (const char* key : {"hat", "glasses", "coat"}) {
            DragToPlace(Item(key));
            EXPECT_FALSE(At(Item(key)).inPanel) << key << " seed " << seed;
            EXPECT_EQ(At(Item(key)).appear, 0.0f) << "fades in at its place";
            // Sounds() hands over what was played since the last call and empties the list, so the
            // sounds are gathered drag by drag.
            for (const std::string& s : Sounds()) sounds.push_back(s);
        }
        // The win is found within the last placement, so its sound has to come after the third
        // placement sound and only once.
        S expected = c.placeSounds;
        expected.push_back(kWin);
        EXPECT_EQ(sounds, expected) << "seed " << seed;
        EXPECT_TRUE(game.won);
        EXPECT_EQ(game.closingTimer, 2.0f);
        EXPECT_TRUE(At(Item("umbrella")).inPanel) << "the decoy stays";
        // A slot's placedKey is empty until an item fills it; the game is won when each slot holds
        // the key it expects.
        for (const SDisguiseSlot& slot : game.slots) EXPECT_EQ(slot.placedKey, slot.expectedKey);
        EXPECT_TRUE(DialogShown().empty());

        // Input still counts meanwhile, but there is no second win.
        Drag(Item("umbrella"), TIntPoint(500, 300));
        EXPECT_EQ(DialogShown(), kDefaultDialog);
        // A dialog on the screen swallows presses, so the one from the decoy's drop is cleared
        // before going on.
        gGameContext.dialogPlayer.Clear();
        // Discards the sounds of the decoy's drop, so that the check below sees only what
        // CheckWin() itself plays.
        Sounds();
        // All slots are still filled here, so a CheckWin() that did not look at whether the game
        // is already won would play the win sound again.
        game.CheckWin();
        EXPECT_TRUE(Sounds().empty());
        // Three steps take 1.5 s of the closing timer's 2 s, so the game still runs; the fourth
        // step uses up the rest, ends it and takes the snapshot.
        Run(0.5f, 3);
        EXPECT_TRUE(game.active);
        EXPECT_FALSE(game.snapshot);
        Run(0.5f, 1);
        EXPECT_FALSE(game.active) << "over";
        ASSERT_TRUE(game.snapshot) << "a picture of the won game to fade out with";
        // Fading out, only that picture is drawn: the hat stays on at its place even when the
        // game itself no longer has it.
        game.items[static_cast<size_t>(Item("hat"))].placedSprite.reset();
        // (The half-transparent screen reads back with its colour times its alpha.)
        EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(0.5f), 300, 150), 0x80802020u));
        // At full opacity the game itself is drawn and not the snapshot, so with the hat's sprite
        // gone the background shows at its place.
        EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(1.0f), 300, 150), disguisetest::kBack));
    }
}

// Dressing has a sound for each placement in turn, the gadget game one sound for all of them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DisguiseWin,
    ::testing::Values(SKindCase{"dressing", kDressPath, {PlaceSound(0), PlaceSound(1), PlaceSound(2)}},
                      SKindCase{"gadget", kGadgetPath,
                                {disguisetest::kGadgetSound, disguisetest::kGadgetSound, disguisetest::kGadgetSound}}),
    testsupport::NamedBy<&SKindCase::what>());

// Eight placements meet seven sounds, numbered 0 to 6. The eighth has to repeat number 6 instead
// of reaching past the end.
TEST_F(DisguiseTest, PlacementsPastTheSeventhPlayTheLastPlacementSoundAgain) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        text += "slot:s" + std::to_string(i) + ",k" + std::to_string(i) + "\n";
        // The places lie 110 pixels apart, from x 80 to 850, with boxes of 30, so no drop can land
        // in a neighbour's box. Each key has one slot and one item.
        text += Obj(80 + 110 * i, 200, 30, 30, "k" + std::to_string(i), 0, "earring");
    }
    StartLevel(kDressPath, text);
    S sounds;
    for (int i = 0; i < 8; ++i) {
        DragToPlace(Item("k" + std::to_string(i)));
        for (const std::string& s : Sounds()) sounds.push_back(s);
    }
    EXPECT_EQ(sounds, S({PlaceSound(0), PlaceSound(1), PlaceSound(2), PlaceSound(3), PlaceSound(4), PlaceSound(5),
                         PlaceSound(6), PlaceSound(6), kWin}));
    // The counter stops at the last sound's number and does not go on to count all eight
    // placements.
    EXPECT_EQ(game.placeCount, 6);
}

// Two slots expect the same key: both items of that key fill one each, and the game is won;
// each slot shows its own item at its place.
TEST_F(DisguiseTest, TwoSlotsOfOneKeyAreBothFilled) {
    StartLevel(kDressPath, "back:t/back\nslot:left,earring\nslot:right,earring\n" +
                               Obj(200, 200, 20, 20, "earring", 1, "earring") +
                               Obj(500, 200, 20, 20, "earring", 1, "earring"));
    // Item() gives a single index, which is not enough for two items of one key, so both are
    // fetched with Items().
    const std::vector<int> earrings = Items("earring");
    ASSERT_EQ(earrings.size(), 2u);
    DragToPlace(earrings[0]);
    EXPECT_EQ(game.slots[0].placedKey, "earring");
    EXPECT_TRUE(game.slots[1].placedKey.IsEmpty()) << "the first slot took it";
    EXPECT_FALSE(game.won);
    // A placed item starts at appear 0, so a second has to pass before its pixel shows the full
    // colour.
    Run(0.1f, 10);
    // The places are read from the items themselves, so the checks hold whichever of the two
    // earrings comes first in the list.
    const int first = At(earrings[0]).targetX, second = At(earrings[1]).targetX;
    EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(), first, 200), 0xFFFFFF40u));
    EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(), second, 200), 0xFF000000u)) << "still its silhouette";
    DragToPlace(earrings[1]);
    // The search has to skip slots that are already filled. If it went by the expected key alone,
    // the second earring would land in slot 0 again, slot 1 would stay empty and the game could
    // not be won.
    EXPECT_EQ(game.slots[1].placedKey, "earring") << "the empty slot, not the first one again";
    EXPECT_TRUE(game.won);
    Run(0.1f, 10);  // both faded in
    const TTextureRef screen = Render();
    for (int x : {200, 500})
        EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(screen, x, 200), 0xFFFFFF40u))
            << "placed earring at x " << x << ", no silhouette over it";
}

// The win depends on the slots and not on the items: an item left in the panel does not hold it
// up, even when its key is one that a slot expects.
TEST_F(DisguiseTest, OneSlotForTwoItemsOfItsKeyIsWonByTheFirstPlaced) {
    StartLevel(kDressPath, "slot:left,earring\n" + Obj(200, 200, 20, 20, "earring", 0, "earring") +
                               Obj(500, 200, 20, 20, "earring", 0, "earring"));
    const std::vector<int> earrings = Items("earring");
    DragToPlace(earrings[1]);
    EXPECT_TRUE(game.won);
    EXPECT_TRUE(At(earrings[0]).inPanel);
}

// ------------------------------------------------------------------ drops

struct SDropCase {
    const char* what;
    bool hatPlaced;   // the glasses wait for the hat
    TIntPoint drop;   // where the glasses (place (300, 230), box 40 x 30 either way) are let go
    // The glasses left the panel for their place. Neither placed nor returned means they were let
    // go inside the panel and stay there.
    bool placed;
    const char* dialog;  // "" none
    // Goes together with a dialog in all the cases: a refused drop has both, while a placement or
    // a silent return to the panel has neither.
    bool errorSound;
    bool returned;    // sent back to a new height in the panel, falling from the drop point
};

class DisguiseDrop : public DisguiseTest, public ::testing::WithParamInterface<SDropCase> {};

TEST_P(DisguiseDrop, PlacesOrSendsBackTheItem) {
    const SDropCase& c = GetParam();
    StartLevel(kDressPath, kDress);
    if (c.hatPlaced) DragToPlace(Item("hat"));
    // Makes sure the hat really is where the case wants it, since it decides whether the glasses
    // may be placed.
    ASSERT_EQ(At(Item("hat")).inPanel, !c.hatPlaced);
    // Drops the hat's own placement sound, so that only the sounds of the glasses' drop are
    // compared.
    Sounds();
    const int glasses = Item("glasses");
    const TIntPoint grab = GrabPoint(glasses);
    const TIntPoint before(At(glasses).panelX, At(glasses).panelY);
    game.OnMouseDown(grab);
    game.OnMouseMove(c.drop);
    game.Update(0.016f);
    // Read after the frame and before the release, so any later change of the position comes from
    // the release alone.
    const TIntPoint letGo(At(glasses).panelX, At(glasses).panelY);
    game.OnMouseUp(c.drop);

    const SDisguiseItem& item = At(glasses);
    EXPECT_EQ(!item.inPanel, c.placed);
    EXPECT_EQ(DialogShown(), c.dialog);
    S expected;
    // The sound goes by how many items were placed before: with the hat already on, the glasses
    // get the second one.
    if (c.placed) expected.push_back(PlaceSound(c.hatPlaced ? 1 : 0));
    if (c.errorSound) expected.push_back(kError);
    EXPECT_EQ(Sounds(), expected);
    EXPECT_FALSE(game.IsHolding());
    if (c.returned) {
        EXPECT_EQ(item.fallY, static_cast<float>(c.drop.y));
        // Half the glasses' width of 40 is 20, so a drop at (0, 0) falls at x 20 with the whole
        // width visible. The height is not limited in this way: fallY stays 0.
        EXPECT_EQ(item.fallX, static_cast<float>(std::max(c.drop.x, 20))) << "its picture on the screen";
        EXPECT_EQ(game.fallStartY, c.drop.y);
        EXPECT_EQ(item.appear, 0.0f);
        // The new place is not a fixed one, so it is held to its range: panelY from 670 to 755 and
        // panelX from 218 to 648.
        EXPECT_GE(item.panelY - 10, 660);
        EXPECT_LE(item.panelY - 10, 660 + 85);
        EXPECT_GE(item.panelX, 218);
        EXPECT_LE(item.panelX, 648);
        // The falling picture drops at 800 pixels a second and is gone at y 750.
        game.Update(0.05f);
        // 0.05 s at 800 pixels a second is 40 pixels.
        EXPECT_FLOAT_EQ(item.fallY, c.drop.y + 40.0f);
        // Two more seconds are 1600 pixels, enough to reach the end even from the drop at y 0.
        Run(0.05f, 40);
        EXPECT_EQ(item.fallY >= TKAZ_MiniGameDisguise::kFallEnd, true);
    } else if (!c.placed) {
        EXPECT_EQ(TIntPoint(item.panelX, item.panelY), letGo) << "stays where it was let go";
        EXPECT_FALSE(letGo == before);
        // kFallEnd is also the resting value: an item that was not sent back has no falling
        // picture.
        EXPECT_EQ(item.fallY, TKAZ_MiniGameDisguise::kFallEnd);
    }
}

// The glasses' box runs from x 260 to 340 and from y 200 to 260. For the early dialog its edge
// still counts: 340 gives their own dialog, 341 the default one. For a placement the edge is
// outside: y 260 is refused, while (339, 259) is accepted. The three panel cases tell a drop
// beside the panel, one that sticks out of it and one fully inside.
INSTANTIATE_TEST_SUITE_P(
    Drops, DisguiseDrop,
    ::testing::Values(
        SDropCase{"on its place too early: its own dialog", false, {300, 230}, false, kEarlyDialog, true, true},
        SDropCase{"on the box edge too early: its own dialog", false, {340, 230}, false, kEarlyDialog, true, true},
        SDropCase{"past the box edge too early: the default dialog", false, {341, 230}, false, kDefaultDialog, true, true},
        SDropCase{"on the box edge in time: not placed", true, {300, 260}, false, kDefaultDialog, true, true},
        SDropCase{"inside the box in time: placed", true, {339, 259}, true, "", false, false},
        SDropCase{"in the picture elsewhere", true, {700, 300}, false, kDefaultDialog, true, true},
        SDropCase{"left of the panel at its height", true, {150, 700}, false, kDefaultDialog, true, true},
        SDropCase{"in the panel area but sticking out: back without a word", true, {400, 645}, false, "", false, true},
        SDropCase{"back inside the panel: stays there", true, {400, 720}, false, "", false, false},
        SDropCase{"at the screen's corner (0, 0)", true, {0, 0}, false, kDefaultDialog, true, true}),
    testsupport::NamedBy<&SDropCase::what>());

TEST_F(DisguiseTest, AnItemWhoseDropBoxLiesInThePanelIsPlacedWithoutLeavingIt) {
    // The box reaches 300 pixels sideways and 60 up and down from (430, 715), from x 130 to 730
    // and y 655 to 775, and so covers the area where the item lies in the panel.
    StartLevel(kGadgetPath, "slot:a,coin\n" + Obj(430, 715, 300, 60, "coin", 0, "earring"));
    const int coin = Item("coin");
    const TIntPoint grab = GrabPoint(coin);
    game.OnMouseDown(grab);
    game.OnMouseMove(TIntPoint(grab.x + 5, grab.y));
    game.OnMouseUp(TIntPoint(grab.x + 5, grab.y));
    EXPECT_FALSE(At(coin).outOfPanel);
    // The place has to be tested before the rule that an item let go inside the panel stays there,
    // or this coin could never be placed.
    EXPECT_FALSE(At(coin).inPanel);
    EXPECT_TRUE(game.won);
}

TEST_F(DisguiseTest, LeavingTheWindowMidDragLetsTheItemGoWhereThePointerWasLastSeen) {
    StartLevel(kDressPath, kDress);
    const int coat = Item("coat");
    game.OnMouseDown(GrabPoint(coat));
    game.OnMouseMove(TIntPoint(310, 430));
    // OnMouseLeave() gets no point, so it ends the drag at the position of the last move, with the
    // same outcome as a release there: a placement here, a refusal for the hat below.
    game.OnMouseLeave();
    EXPECT_FALSE(At(coat).inPanel) << "placed: the pointer was last seen inside its box";
    EXPECT_FALSE(game.IsHolding());

    const int hat = Item("hat");
    game.OnMouseDown(GrabPoint(hat));
    game.OnMouseMove(TIntPoint(800, 500));
    game.OnMouseLeave();
    EXPECT_TRUE(At(hat).inPanel);
    EXPECT_EQ(At(hat).fallY, 500.0f);
    EXPECT_EQ(DialogShown(), kDefaultDialog);
}

// The held item is dragged anywhere on the screen with its whole picture visible.
TEST_F(DisguiseTest, TheHeldItemStaysOnTheScreen) {
    StartLevel(kDressPath, kDress);
    const int coat = Item("coat");  // 50 x 110
    const TIntPoint grab = GrabPoint(coat);
    game.OnMouseDown(grab);
    // The grabbed point's distance from the item's position is kept during the drag; without it
    // the item would jump to the pointer at the first move.
    const TIntPoint offset(grab.x - At(coat).panelX, grab.y - At(coat).panelY);
    game.OnMouseMove(TIntPoint(-300, -300));
    // panelX and panelY are the picture's centre, so it can come no closer to an edge than half
    // its size: 25 and 55 pixels.
    EXPECT_EQ(TIntPoint(At(coat).panelX, At(coat).panelY), TIntPoint(25, 55));
    game.OnMouseMove(TIntPoint(5000, 5000));
    EXPECT_EQ(TIntPoint(At(coat).panelX, At(coat).panelY), TIntPoint(1024 - 25, 768 - 55));
    // The limits do not change the grab distance: after two moves far off the screen the item
    // still lands exactly where the pointer and the offset put it.
    game.OnMouseMove(TIntPoint(400 + offset.x, 300 + offset.y));
    EXPECT_EQ(TIntPoint(At(coat).panelX, At(coat).panelY), TIntPoint(400, 300));
    EXPECT_TRUE(At(coat).outOfPanel);
}

// The held item pushes the panel items it overlaps away by a tenth of the overlap a frame, and
// a fast drag turns them; they stay in the panel.
TEST_F(DisguiseTest, TheHeldItemPushesTheItemsItOverlaps) {
    StartLevel(kDressPath, Obj(300, 150, 40, 40, "a", 0, "hat") + Obj(300, 150, 40, 40, "b", 0, "hat"));
    const int a = Item("a"), b = Item("b");
    game.OnMouseDown(GrabPoint(a));
    const TIntPoint offset(GrabPoint(a).x - At(a).panelX, GrabPoint(a).y - At(a).panelY);
    // Over b, 4 pixels to its right.
    game.OnMouseMove(TIntPoint(At(b).panelX + 4 + offset.x, At(b).panelY + offset.y));
    const int heldX = At(a).panelX;
    const int bBefore = At(b).panelX;
    game.Update(0.016f);
    EXPECT_LT(At(b).panelX, bBefore) << "pushed left, away from the held item";
    EXPECT_GT(At(b).panelX, bBefore - 3) << "by a tenth of the overlap (about 14 pixels)";
    EXPECT_NE(At(b).rotation, 0.0f) << "the drag was fast";
    // The length kept is not the step that b made, which was under 3 pixels, but a larger one from
    // before it is scaled down.
    EXPECT_GT(game.lastPushLength, 10.0f);
    EXPECT_EQ(At(a).panelX, heldX) << "the held item itself is not pushed";
    // The pointer rests for these 200 frames while b is still being pushed, so b has to stop at
    // the panel's left limit of 218. The drag's move must be used up by then, or it would go on
    // turning b.
    for (int i = 0; i < 200; ++i) game.Update(0.016f);
    EXPECT_GE(At(b).panelX, 218) << "kept in the panel";
    EXPECT_EQ(game.dragDelta, TVec2()) << "each frame's move counts once";
}

TEST(DisguiseCircles, OverlapOfTwoCircles) {
    // A value that no result here equals, so a write to it in one of the refused cases would show.
    TVec2 out(7.0f, 7.0f);
    EXPECT_FALSE(ResolveCircleOverlap({0, 0, 10}, {30, 0, 10}, out));
    EXPECT_FALSE(ResolveCircleOverlap({0, 0, 10}, {20, 0, 10}, out)) << "touching is no overlap";
    // With both centres on one point there is no direction to push in, so it counts as no overlap
    // and no zero length is divided by.
    EXPECT_FALSE(ResolveCircleOverlap({5, 5, 10}, {5, 5, 10}, out)) << "one centre on the other";
    EXPECT_EQ(out, TVec2(7.0f, 7.0f)) << "unchanged";
    // The radii add up to 20 and the centres are 15 apart, which leaves an overlap of 5; a lies to
    // the left of b, so x is -5.
    ASSERT_TRUE(ResolveCircleOverlap({0, 0, 10}, {15, 0, 10}, out));
    EXPECT_FLOAT_EQ(out.x, -5.0f) << "from b toward a, as long as the overlap";
    EXPECT_FLOAT_EQ(out.y, 0.0f);
}

// ------------------------------------------------------------------ the skip button

TEST_F(DisguiseTest, TheSkipButtonWaitsNinetySecondsThenPlacesEverythingButTheDecoys) {
    // The torch adds a fourth slot, so the skip has to fill one more than the usual three, and it
    // has a placed animation to look at afterwards.
    StartLevel(kDressPath, kDress + "slot:hand,torch\n" + Obj(300, 500, 20, 20, "torch", 0, "torch"));
    Run(0.5f, 179);  // 89.5 s
    EXPECT_FALSE(game.skipButton.button.enabled);
    game.OnMouseMove(kSkip);
    EXPECT_FALSE(game.skipButton.button.hovered);
    // A press on the locked button must neither place an item nor win the game.
    game.OnMouseDown(kSkip);
    for (const SDisguiseItem& item : game.items) EXPECT_TRUE(item.inPanel);
    EXPECT_FALSE(game.won);

    Run(0.5f, 1);  // 90 s
    ASSERT_TRUE(game.skipButton.button.enabled);
    game.OnMouseMove(kSkip);
    EXPECT_TRUE(game.skipButton.button.hovered);
    Sounds();
    game.OnMouseDown(kSkip);
    // The skip fills the slots, so the umbrella, which no slot expects, is the only item left in
    // the panel.
    for (const SDisguiseItem& item : game.items) EXPECT_EQ(item.inPanel, item.key == "umbrella") << item.key.Str();
    for (const SDisguiseSlot& slot : game.slots) EXPECT_EQ(slot.placedKey, slot.expectedKey);
    EXPECT_TRUE(game.won);
    EXPECT_EQ(Sounds(), S({kWin})) << "no placement sounds";
    const SDisguiseItem& torch = At(Item("torch"));
    // The skip jumps to the animation's last frame instead of playing it from the start.
    EXPECT_EQ(torch.placedAnim->GetCurrentFrame(), torch.placedAnim->GetFrameCount() - 1) << "shown at its end";
    // A win by the skip button closes the game after the same 2 s as a win by drags.
    Run(0.5f, 4);
    EXPECT_FALSE(game.active);
}

// The charge bar shrinks from the button's full width to nothing toward its right edge.
TEST_F(DisguiseTest, TheSkipButtonsChargeBarShrinksTowardItsRightEdge) {
    StartLevel(kDressPath, kDress);
    // Two pixels inside the button's edges, which are at x 700 and 880.
    const int left = 790 - 90 + 2, right = 790 + 90 - 2;
    // Renders anew at each call, so the same check follows the bar as time goes on.
    auto bar = [&](int x) { return disguisetest::Near(testsupport::PixelAt(Render(), x, 114), disguisetest::kSkipBar); };
    EXPECT_TRUE(bar(left));
    EXPECT_TRUE(bar(right));
    // Half of the 90 s have passed, so the bar covers only the right half, from x 790 to 880: x
    // 830 is still on it and x 750 is not.
    Run(0.5f, 90);  // 45 s: half the bar
    EXPECT_FALSE(bar(left));
    EXPECT_TRUE(bar(790 + 40));  // clear of the label in the middle
    EXPECT_FALSE(bar(790 - 40));
    Run(0.5f, 90);
    EXPECT_FALSE(bar(right));
    EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(), left, 114), disguisetest::kSkip));
}

// ------------------------------------------------------------------ presses

TEST_F(DisguiseTest, APressOnNothingIsAWrongClickOfTheLevel) {
    StartLevel(kDressPath, kDress);
    // -1 stands for no click so far; the first click then only sets the time and adds no interval.
    gGameContext.lastClickTime = -1;
    game.OnMouseDown(TIntPoint(700, 300));
    EXPECT_EQ(Stat("NumofClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 1);
    EXPECT_EQ(gGameContext.lastClickTime, static_cast<int>(time.Now()));
    EXPECT_EQ(gGameContext.clickCount, 0) << "no interval before the first click";
    time.Advance(400);
    game.OnMouseDown(kSkip);  // the locked skip button is nothing to press
    EXPECT_EQ(Stat("NumofClicks"), 2);
    // clickCount counts the intervals between clicks, not the clicks: two clicks 400 ms apart give
    // 1 and a total of 400.
    EXPECT_EQ(gGameContext.clickCount, 1);
    EXPECT_EQ(gGameContext.clickIntervalTotal, 400u);
    game.OnMouseDown(GrabPoint(Item("hat")));
    // The drop at the corner is refused, yet the click statistics stay as they are: they count
    // presses on nothing, not failed drops.
    game.OnMouseUp(TIntPoint(0, 0));
    EXPECT_EQ(Stat("NumofClicks"), 2) << "a press on an item is no wrong click";
    EXPECT_EQ(Stat("IncorrectClicks"), 2);
    EXPECT_EQ(Stat("CorrectClicks"), 0);
}

TEST_F(DisguiseTest, WhileADialogShowsAPressDoesNothing) {
    StartLevel(kDressPath, kDress);
    // With the button charged, only the dialog can be what keeps the press on it from skipping.
    ChargeSkip();
    gGameContext.dialogPlayer.StartDialog(kDefaultDialog, 0, true, false);
    ASSERT_TRUE(gGameContext.dialogPlayer.active);
    // One press for each thing that would otherwise react: an item, the skip button and an empty
    // spot that would count as a wrong click.
    for (const TIntPoint& p : {GrabPoint(Item("hat")), kSkip, TIntPoint(700, 300)}) game.OnMouseDown(p);
    EXPECT_FALSE(game.IsHolding());
    EXPECT_FALSE(game.won) << "no skip";
    EXPECT_EQ(Stat("NumofClicks"), 0);
    // The first press is noted even though the dialog swallows it.
    EXPECT_TRUE(game.firstPressDone);
}

TEST_F(DisguiseTest, TheBagStaysClosedDuringTheGame) {
    StartLevel(kDressPath, kDress);
    // Opened behind the game's back; the next Update() has to close it again.
    hud.bagOpen = true;
    game.Update(0.016f);
    EXPECT_FALSE(hud.bagOpen);
}

// ------------------------------------------------------------------ tutorial levels

struct STutorialCase {
    const char* what;
    const char* path;
    const char* kind;  // the notes' file stem
};

class DisguiseTutorial : public DisguiseTest, public ::testing::WithParamInterface<STutorialCase> {};

TEST_P(DisguiseTutorial, NotesAtTheStartTheFirstPressAndTheFirstPlacement) {
    const STutorialCase& c = GetParam();
    const std::string notes = std::string("assets/levels/tutorial/") + c.kind + "_";
    // Has to be set before the level starts, because the first note comes up at the start itself.
    gProfileManager.Current().tutorial = 1;
    StartLevel(c.path, kDress);
    TQETutorialWindow& tutorial = gGameContext.tutorial;
    EXPECT_TRUE(tutorial.shown);
    EXPECT_EQ(tutorial.GetFileName(), notes + "0.cfg");
    // Any press moves to the second note, even one on nothing.
    game.OnMouseDown(TIntPoint(700, 300));
    EXPECT_EQ(tutorial.GetFileName(), notes + "1.cfg");
    game.OnMouseDown(TIntPoint(700, 300));
    DragToPlace(Item("hat"));
    EXPECT_EQ(tutorial.GetFileName(), notes + "2.cfg");
    // Closes the window, so that a note brought up again by the next placement would show.
    tutorial.Release();
    DragToPlace(Item("coat"));
    EXPECT_FALSE(tutorial.shown) << "once a game";

    // Another level of the same kind has no notes.
    StartLevel(c.kind == std::string("disguise") ? kDressPath : kGadgetPath, kDress);
    game.OnMouseDown(TIntPoint(700, 300));
    DragToPlace(Item("hat"));
    EXPECT_FALSE(tutorial.shown);
}

// The level text is the same for both; the path picks the kind and makes it a tutorial level, and
// the stem picks the notes expected for it.
INSTANTIATE_TEST_SUITE_P(
    Levels, DisguiseTutorial,
    ::testing::Values(STutorialCase{"dressing", "assets/levels/minigames/disguise_1_1.cfg", "disguise"},
                      STutorialCase{"gadget", "assets/levels/minigames/gadget_2_1.cfg", "gadget"}),
    testsupport::NamedBy<&STutorialCase::what>());

}  // namespace

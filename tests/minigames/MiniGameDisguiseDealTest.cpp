// The dressing game's Start: the items dealt into the panel from a seeded rand() (each in its own
// stripe, at a random height, decoys last), the same deal for the same seed, pictures that are
// missing, levels without items, more items than the panel has pixels, and Release, which may
// come twice, before any Start, and while an item is held.
#include <set>
#include <tuple>

#include "minigames/MiniGameManager.h"
#include "frame/GameMain.h"
#include "tests/minigames/DisguiseTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using disguisetest::DisguiseTest;
using disguisetest::kDressPath;
using disguisetest::Obj;

// The three slot lines name the keys hat, glasses and coat, so the umbrella, whose key stands in
// no slot, is the decoy. Only the glasses line carries extra fields after its picture name: the
// key hat and the early dialog that SetUp writes.
const std::string kDress = "back:t/back\nslot:head,hat\nslot:face,glasses\nslot:body,coat\n" +
                           Obj(300, 150, 40, 40, "hat", 1, "hat") +
                           Obj(300, 230, 40, 30, "glasses", 1, "glasses", "hat,assets/levels/dialogs/early.cfg") +
                           Obj(300, 420, 60, 80, "coat", 0, "coat") + Obj(0, 0, 0, 0, "umbrella", 0, "umbrella");

// Key and panel centre of each item, in the order of game.items. Both comparing and storing in a
// set take that order into account, so the same positions dealt in another order count as another
// layout.
typedef std::vector<std::tuple<std::string, int, int>> TLayout;

class DisguiseDeal : public DisguiseTest, public ::testing::WithParamInterface<unsigned> {
protected:
    TLayout Layout() const {
        TLayout layout;
        for (const SDisguiseItem& item : game.items) layout.emplace_back(item.key.Str(), item.panelX, item.panelY);
        return layout;
    }
};

TEST_P(DisguiseDeal, EveryItemLiesInThePanelAtARandomHeightWithTheDecoysLast) {
    // The seed has to be set before the level starts, because the deal draws its random numbers
    // inside Start.
    std::srand(GetParam());
    StartLevel(kDressPath, kDress);
    ASSERT_EQ(game.items.size(), 4u);
    EXPECT_EQ(game.items.back().key, "umbrella") << "the decoy is drawn on top";
    std::set<std::string> keys;
    for (const SDisguiseItem& item : game.items) {
        const int w = Width(item), h = Height(item);
        keys.insert(item.key.Str());
        EXPECT_TRUE(item.inPanel);
        EXPECT_EQ(item.appear, 0.0f);
        EXPECT_EQ(item.fallY, TKAZ_MiniGameDisguise::kFallEnd) << "nothing falls";
        EXPECT_EQ(item.rotation, 0.0f);
        // The radius follows the smaller side: the 40 x 30 hat gets 9, the 50 x 110 coat gets 15.
        EXPECT_FLOAT_EQ(item.radius, 0.3f * std::min(w, h));
        // panelX is the picture's centre, so half the width is kept free on either side of the
        // span from 198 to 668. The 40 pixel wide hat may therefore lie from 218 to 648.
        EXPECT_GE(item.panelX, 198 + w / 2) << item.key.Str();
        EXPECT_LE(item.panelX, 668 - w / 2) << item.key.Str();
        // The gap between the panel's top edge at y 660 and the top of the picture, worked back
        // from the centre panelY. The 110 pixel high coat must have its centre at 715, which gives
        // 715 - 55 - 660 = 0.
        const int above = item.panelY - h / 2 - 660;
        // From a height of 106 on, the range 0 to 105 - h used below would be empty, so no random
        // height is left. Of these pictures only the coat is that tall; the umbrella, 60 high, has
        // 0 to 45 to lie in.
        if (h >= 106) {
            EXPECT_EQ(above, 0) << "a tall picture sits on the panel's top edge";
        } else {
            EXPECT_GE(above, 0) << item.key.Str();
            EXPECT_LE(above, 105 - h) << item.key.Str();
        }
    }
    EXPECT_EQ(keys.size(), 4u) << "each item once";

    // The same seed deals the same panel.
    const TLayout first = Layout();
    // Start runs again on the file already written and without a Release between, so equal layouts
    // also show that the first deal's items were replaced and not added to.
    std::srand(GetParam());
    game.Start(kDressPath);
    EXPECT_EQ(Layout(), first);
}

// The last seed is larger than a signed 32-bit integer can hold. The names get a prefix and
// contain only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Seeds, DisguiseDeal, ::testing::Values(1u, 7u, 12345u, 4000000000u),
                         [](const ::testing::TestParamInfo<unsigned>& seed) { return "seed_" + std::to_string(seed.param); });

TEST_F(DisguiseTest, OtherSeedsDealOtherwise) {
    std::set<TLayout> layouts;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::srand(seed);
        StartLevel(kDressPath, kDress);
        TLayout layout;
        for (const SDisguiseItem& item : game.items) layout.emplace_back(item.key.Str(), item.panelX, item.panelY);
        layouts.insert(layout);
    }
    // One coincidence among the five seeds is tolerated; a deal that ignored rand() would leave a
    // single layout in the set.
    EXPECT_GE(layouts.size(), 4u);
}

// Three items share the panel's 470 pixels as three stripes of 156 from x 198, one each.
TEST_F(DisguiseTest, ThreeItemsTakeOneStripeOfThePanelEach) {
    for (unsigned seed : {2u, 3u, 99u}) {
        std::srand(seed);
        StartLevel(kDressPath, Obj(1, 1, 1, 1, "a", 0, "earring") + Obj(1, 1, 1, 1, "b", 0, "earring") +
                                    Obj(1, 1, 1, 1, "c", 0, "earring"));
        ASSERT_EQ(game.items.size(), 3u);
        std::vector<int> xs;
        for (const SDisguiseItem& item : game.items) xs.push_back(item.panelX);
        // Which item gets which stripe is left to the deal, so the centres are sorted and the k-th
        // smallest is checked against stripe k.
        std::sort(xs.begin(), xs.end());
        for (int k = 0; k < 3; ++k) {
            // Each stripe is cut down to where a 20 pixel wide picture can have its centre, 208 to
            // 658. Stripe 0 covers 198 to 353 and allows 208 to 353; stripe 1 allows all of 354 to
            // 509; stripe 2 covers 510 to 665 and allows 510 to 658.
            EXPECT_GE(xs[static_cast<size_t>(k)], std::max(198 + 156 * k, 208)) << "seed " << seed << " stripe " << k;
            EXPECT_LE(xs[static_cast<size_t>(k)], std::min(198 + 156 * k + 155, 658)) << "seed " << seed << " stripe " << k;
        }
    }
}

// More items than the panel has pixels: every stripe is one pixel, the later ones pressed
// against the panel's right edge; nothing divides by zero.
TEST_F(DisguiseTest, MoreItemsThanPanelPixelsAreStillDealt) {
    std::string text = "slot:s,k0\n";
    // 471 is one more than the panel's 470 pixels, so the whole-number division 470 / 471 gives 0,
    // a width no random offset can be taken from. Only k0 fills the slot; the other 470 items are
    // decoys.
    for (int i = 0; i < 471; ++i) text += Obj(10 + i, 10, 5, 5, "k" + std::to_string(i), 0, "earring");
    StartLevel(kDressPath, text);
    ASSERT_EQ(game.items.size(), 471u);
    for (const SDisguiseItem& item : game.items) {
        EXPECT_GE(item.panelX, 208);
        EXPECT_LE(item.panelX, 658);
    }
}

struct SEmptyCase {
    const char* what;
    const char* text;  // null: no file at all
    // How many slots the game must hold after Start; slot lines count even when nothing can fill
    // them.
    size_t slots;
};

class DisguiseWithoutItems : public DisguiseTest, public ::testing::WithParamInterface<SEmptyCase> {};

// A level without items plays without a fault, and its skip button still ends it, so the level's
// next task can fire.
TEST_P(DisguiseWithoutItems, StartsAndIsEndedByTheSkipButton) {
    const SEmptyCase& c = GetParam();
    testsupport::LogCapture log;
    // The text may be null, which must not be turned into a std::string, so the file is written
    // here and not through StartLevel. SetUp writes no level at this path, so a null text really
    // means a missing file.
    if (c.text) data.Write(kDressPath, c.text);
    game.Start(kDressPath);
    EXPECT_TRUE(game.active);
    EXPECT_TRUE(game.items.empty());
    EXPECT_EQ(game.slots.size(), c.slots);
    // A full press, move and release beginning inside the panel, with no item there to pick up.
    game.OnMouseDown(TIntPoint(400, 700));
    game.OnMouseMove(TIntPoint(300, 300));
    game.OnMouseUp(TIntPoint(300, 300));
    // Without a level file there is no back line either, so the pixel stays 0 instead of showing
    // the background colour.
    EXPECT_TRUE(disguisetest::Near(testsupport::PixelAt(Render(), 400, 300), c.text ? disguisetest::kBack : 0u));
    ChargeSkip();
    ASSERT_TRUE(game.skipButton.button.enabled);
    EXPECT_FALSE(game.won);
    // The press lands on the skip button, which the check above found enabled after its 90
    // seconds. Winning is not yet the end: the game is expected to be inactive only after the two
    // seconds of updates that follow.
    game.OnMouseDown(TIntPoint(790, 114));
    EXPECT_TRUE(game.won);
    EXPECT_EQ(Sounds(), std::vector<std::string>({disguisetest::kWin}));
    Run(0.5f, 4);
    EXPECT_FALSE(game.active);
    EXPECT_GE(log.Count(kDressPath), 1) << "the data fault is logged";
}

// In the last case both items share the slot's key, yet neither has a picture file: SetUp skips
// the ghost because its width is 0, and writes nothing under the other name.
INSTANTIATE_TEST_SUITE_P(
    Levels, DisguiseWithoutItems,
    ::testing::Values(SEmptyCase{"no file", nullptr, 0}, SEmptyCase{"an empty file", "back:t/back\n", 0},
                      SEmptyCase{"slots that no item fills", "back:t/back\nslot:a,hat\nslot:b,coat\n", 2},
                      SEmptyCase{"items without pictures",
                                 "back:t/back\nslot:a,ghost\nobj:5,5,5,5,ghost,1,t/ghost\nobj:5,5,5,5,ghost,1,t/nothing\n", 1}),
    testsupport::NamedBy<&SEmptyCase::what>());

TEST_F(DisguiseTest, AnItemWithoutAPanelPictureIsLeftOutAndTheOthersPlay) {
    testsupport::LogCapture log;
    // The item without a picture comes first, so finding the hat at index 0 shows that it leaves
    // no gap in the list.
    StartLevel(kDressPath, "slot:a,hat\n" + Obj(5, 5, 5, 5, "ghost", 0, "ghost") + Obj(300, 150, 40, 40, "hat", 0, "hat"));
    ASSERT_EQ(game.items.size(), 1u);
    EXPECT_EQ(game.items[0].key, "hat");
    EXPECT_EQ(log.Count("item 't/ghost' has no panel picture"), 1);
}

TEST_F(DisguiseTest, TheKindAndTheTutorialLevelsComeFromTheParameter) {
    // The cases pin down that the search covers the whole path and is case-sensitive: a folder
    // called disguise makes a gadget file the dressing kind, while a capital D does not count.
    // That same folder case shows the gadget tutorial flag is set independently of the kind.
    struct {
        const char* path;
        bool disguise, tutorialDisguise, tutorialGadget;
    } cases[] = {{"a/disguise_test.cfg", true, false, false},  {"a/gadget_test.cfg", false, false, false},
                 {"a/disguise_1_1.cfg", true, true, false},    {"a/gadget_2_1.cfg", false, false, true},
                 {"disguise/gadget_2_1.cfg", true, false, true}, {"a/Disguise_1_1.cfg", false, false, false}};
    for (const auto& c : cases) {
        StartLevel(c.path, kDress);
        EXPECT_EQ(game.disguiseMode, c.disguise) << c.path;
        EXPECT_EQ(game.tutorialDisguise, c.tutorialDisguise) << c.path;
        EXPECT_EQ(game.tutorialGadget, c.tutorialGadget) << c.path;
        ASSERT_TRUE(game.modeLabel);
        EXPECT_EQ(game.modeLabel->GetText(), c.disguise ? "Dress up" : "Pack") << c.path;
    }
}

// ------------------------------------------------------------------ Release

TEST_F(DisguiseTest, ReleaseIsHarmlessTwiceAndBeforeAnyStart) {
    game.Release();
    StartLevel(kDressPath, kDress + Obj(300, 500, 20, 20, "torch", 0, "torch"));
    ASSERT_TRUE(At(Item("torch")).placedAnim);
    // This reference keeps the animation within reach after Release has emptied the items. It is
    // set playing first, since otherwise finding it stopped would prove nothing.
    TAnimatedSpriteRef anim = At(Item("torch")).placedAnim;
    anim->Play("DoAnim");
    game.Release();
    EXPECT_FALSE(anim->IsPlaying()) << "its animation ended";
    EXPECT_TRUE(game.items.empty());
    EXPECT_TRUE(game.slots.empty());
    EXPECT_FALSE(game.skipLabel);
    EXPECT_FALSE(game.modeLabel);
    game.Release();
    // Updating and drawing a released game must cope with empty items and absent labels.
    game.Update(0.1f);
    Render();
    game.Start(kDressPath);
    EXPECT_EQ(game.items.size(), 5u) << "a fresh game after a release";
}

// A press whose release never came (the pause menu took it, then the level ended): the held
// item must not carry over, neither past Release nor into the next Start.
TEST_F(DisguiseTest, TheDragEndsWithReleaseAndWithANewStart) {
    // The first round releases the game while the coat is held; the second goes straight to the
    // next Start, which then has to drop the hold by itself.
    for (bool releaseFirst : {true, false}) {
        StartLevel(kDressPath, kDress);
        const int coat = Item("coat");
        game.OnMouseDown(GrabPoint(coat));
        game.OnMouseMove(TIntPoint(500, 300));
        game.Update(0.016f);
        ASSERT_TRUE(game.IsHolding());
        if (releaseFirst) {
            game.Release();
            EXPECT_FALSE(game.IsHolding());
            // The late move and release reach a game that has no items left, so a held index that
            // survived would point past the end of the list.
            game.OnMouseMove(TIntPoint(100, 100));
            game.Update(0.016f);
            game.OnMouseUp(TIntPoint(100, 100));
        }
        // The new level has two items where the old one had four, so an old index could be out of
        // range or mean a different item.
        StartLevel(kDressPath, Obj(300, 150, 40, 40, "hat", 1, "hat") + Obj(300, 420, 60, 80, "coat", 0, "coat"));
        EXPECT_FALSE(game.IsHolding());
        EXPECT_EQ(game.heldIndex, -1);
        EXPECT_EQ(game.grabOffset, TIntPoint());
        EXPECT_EQ(game.dragDelta, TVec2());
        EXPECT_EQ(game.lastPushLength, 0.0f);
        std::vector<TIntPoint> before;
        for (const SDisguiseItem& item : game.items) before.emplace_back(item.panelX, item.panelY);
        // The pointer moves and lets go as if the drag were still going on. No item may shift or
        // leave the panel, because none was picked up in this level.
        game.OnMouseMove(TIntPoint(600, 200));
        game.Update(0.016f);
        game.OnMouseUp(TIntPoint(300, 420));
        for (size_t i = 0; i < game.items.size(); ++i) {
            EXPECT_EQ(TIntPoint(game.items[i].panelX, game.items[i].panelY), before[i]) << "release first " << releaseFirst;
            EXPECT_TRUE(game.items[i].inPanel);
        }
    }
}

// ------------------------------------------------------------------ the registry

TEST_F(DisguiseTest, StartUpRegistersItAfterThePhoneAsALargeGame) {
    TQEMiniGameManager registry;
    RegisterMiniGames(registry);
    ASSERT_GE(registry.GetGameCount(), 2);
    EXPECT_EQ(registry.GameAt(0)->name, "Phone");
    EXPECT_EQ(registry.GameAt(1)->name, "Disguise");
    // The cast checks the registered object's actual type, which the name alone does not prove,
    // and gives access to its fields below.
    TKAZ_MiniGameDisguise* dress = dynamic_cast<TKAZ_MiniGameDisguise*>(registry.GameAt(1));
    ASSERT_NE(dress, nullptr);
    EXPECT_FALSE(TQEMiniGameManager::IsSmallGame("Disguise"));

    // The file is written directly because StartLevel would start the fixture's own game, not the
    // one in this registry.
    data.Write(kDressPath, kDress);
    // The part after the equals sign reaches the game as its level path, as the levelFile check
    // shows.
    registry.Start(std::string("Disguise=") + kDressPath, false);
    EXPECT_TRUE(dress->active);
    EXPECT_EQ(dress->levelFile, kDressPath);
    EXPECT_EQ(dress->items.size(), 4u);
    registry.Reset();
    EXPECT_TRUE(dress->items.empty()) << "released with the level";
}

}  // namespace

// The bag in the game window: stepped with the HUD's open flag, drawn over the room and the
// small games, first to take a left press, the right button's way to send an item back, and a
// held item that a miss in the room returns.
#include "GameWindowFixture.h"
#include "frame/CursorManager.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"

using namespace gamewindowtest;

namespace {

const uint32_t kPanel = 0xFF804000u;
const uint32_t kItem = 0xFFFFFFFFu;
const TIntPoint kSlot0(190, 718);

class GameWindowBag : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        data.Write("assets/interface/inv_panel.png", testpng::Solid(720, 120, kPanel));
        data.Write("items/box.png", testpng::Solid(60, 60, kItem));
        gGameContext.gameInterface = &hud;
        hud.Load(0);
        hud.Load(1);
        gGameContext.inventory = &bag;
        TQECursorManager::SetInstance(&cursors);
        bag.Load();
        LoadRooms();
        window = OpenGameWindow();
        ASSERT_NE(window, nullptr);
        ShowFully(window);
        ASSERT_TRUE(bag.AddItem("box,items/box.png"));
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        gGameContext.gameInterface = nullptr;
        gGameContext.inventory = nullptr;
        TQECursorManager::SetInstance(nullptr);
    }
    // Opened the way the OpenInventory command opens it, and slid fully up.
    void OpenBag() {
        hud.SetBagOpen(true, 10000);
        for (int i = 0; i < 40; ++i) Step(window, 16);
        ASSERT_EQ(bag.hidden, 0.0f);
    }

    TQEGameInterface hud;
    TQEGameInventory bag;
    TQECursorManager cursors;
    TQEGameWindow* window = nullptr;
};

}  // namespace

TEST_F(GameWindowBag, TheStepSlidesTheBagAndTheBagLiesOverTheRoomAndTheSmallGames) {
    Step(window, 16);
    EXPECT_FLOAT_EQ(bag.hidden, 1.0f) << "closed, it stays down";
    TTextureRef picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 450, 700), kOpaqueBlack) << "the scene under it";

    ASSERT_NO_FATAL_FAILURE(OpenBag());
    picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 450, 700), kPanel);
    EXPECT_EQ(TexturePixel(picture, kSlot0.x, kSlot0.y), kItem);
    EXPECT_EQ(TexturePixel(picture, 900, 700), kOpaqueBlack) << "the HUD's side lies over it";

    // A small game lies under the bag; while any game shows the bag is not drawn at all.
    StartGame("Lock", true);
    picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 450, 700), kOpaqueBlack);
}

TEST_F(GameWindowBag, APressTheBagTakesReachesNothingElse) {
    ASSERT_NO_FATAL_FAILURE(OpenBag());
    EXPECT_FALSE(window->HandleLeftButtonDown(kSlot0));
    ASSERT_TRUE(bag.GetSelectedItem());
    EXPECT_EQ(cursors.currentCursor, 4);
    EXPECT_EQ(rooms.wrongClickCount, 0) << "the rooms never saw it";
    EXPECT_EQ(gGameContext.GetStat("NumofClicks"), "0");

    // The held item follows the pointer through the window.
    window->HandleMouseMotion(TIntPoint(300, 200));
    EXPECT_EQ(bag.pointerX, 300);
    EXPECT_EQ(bag.pointerY, 200);
    EXPECT_EQ(cursors.currentCursor, 4) << "the room keeps the holding cursor";
}

// Outside the panel the bag refuses the press: it goes on to the room, where it matches no
// object, and the held item goes back.
TEST_F(GameWindowBag, AMissInTheRoomSendsTheHeldItemBack) {
    ASSERT_NO_FATAL_FAILURE(OpenBag());
    ASSERT_FALSE(window->HandleLeftButtonDown(kSlot0));
    window->HandleMouseMotion(TIntPoint(400, 300));
    EXPECT_FALSE(window->HandleLeftButtonDown(TIntPoint(400, 300)));
    EXPECT_EQ(rooms.wrongClickCount, 1);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 1.0f);
    for (int i = 0; i < 25; ++i) Step(window, 16);
    EXPECT_FALSE(bag.GetSelectedItem());
    EXPECT_EQ(cursors.currentCursor, 0);
}

TEST_F(GameWindowBag, TheRightButtonSendsTheHeldItemBack) {
    ASSERT_NO_FATAL_FAILURE(OpenBag());
    ASSERT_FALSE(window->HandleLeftButtonDown(kSlot0));
    EXPECT_FALSE(window->HandleOtherMouseEvent(TIntPoint(400, 300), 1));
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 1.0f);
}

// A small game shows over the open bag: its presses, on the bag's place too (where the games'
// skip buttons are), belong to the game.
TEST_F(GameWindowBag, DuringASmallGameThePressOnTheBagsPlaceReachesTheGame) {
    ASSERT_NO_FATAL_FAILURE(OpenBag());
    StartGame("Lock", true);
    log.clear();
    EXPECT_FALSE(window->HandleLeftButtonDown(kSlot0));
    EXPECT_EQ((std::vector<std::string>{"Lock:down(190,718)"}), log);
    EXPECT_FALSE(bag.GetSelectedItem());
}

// Level five of the repository's data played by hand: the loading screen loads it, synthetic
// pointer events through the window manager on a hand-driven clock click the wardrobe, whose
// task starts the dressing level over the room; a piece dragged onto the dummy too early plays
// its dialog and falls back, then every piece is dragged to its place, the game is won and fades
// out. The case's task starts the gadget level, which is skipped after its 90 s. The pair of
// gloves dropped in the room, listed without a count, is found; the door then ends the level,
// on to level six.
#include <string>
#include <vector>

#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/WindowSnapshot.h"
#include "hud/GameInterface.h"
#include "hud/TaskListState.h"
#include "minigames/MiniGameDisguise.h"
#include "play/DialogPlayer.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/PauseMenuRequest.h"
#include "tests/scenarios/DisguiseGrabPoint.h"
#include "tests/scenarios/ScenarioSupport.h"
#include "tests/support/Pixels.h"

namespace {

using roomstest::PlayWorld;
using scenariotest::PlayedLevel;

// The room's objects (tools/make_disguise_art.py, data/levels/level5/objects.cfg).
const TIntPoint kWardrobe(180, 330);
const TIntPoint kCase(450, 640);
const TIntPoint kDoor(660, 400);
const TIntPoint kRoomWall(450, 200);
const TIntPoint kGloves[2] = {{330, 560}, {570, 545}};
// The game's skip button, and the dressing level's picture away from its places.
const TIntPoint kSkip(790, 114);
const TIntPoint kMirror(800, 400);
const TIntPoint kMenuButton(926, 745);

int sPauseRequests = 0;
void CountPauseRequest() { ++sPauseRequests; }

class DisguisePlayThrough : public PlayedLevel {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        RegisterMiniGames(gGameContext.miniGames);
        gProfileManager.Current().tutorial = 0;
        std::srand(5);
    }
    void TearDown() override {
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        gProfileManager.Current().tutorial = 1;
        gGameContext.SetLevelName("level1");
    }

    TKAZ_MiniGameDisguise* Dress() { return MiniGame<TKAZ_MiniGameDisguise>("Disguise"); }
    int Item(const char* key, int nth = 0) {
        const std::vector<SDisguiseItem>& items = Dress()->items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].key == key && nth-- == 0) return static_cast<int>(i);
        ADD_FAILURE() << "no item " << key;
        return -1;
    }
    // A point where the item's picture is hit and no item drawn above it is.
    TIntPoint GrabPoint(int index) { return scenariotest::DisguiseGrabPoint(Dress()->items, index); }
    // The player drags the item to `to` and lets go there, a frame between each step.
    void Drag(int index, const TIntPoint& to) {
        const TIntPoint grab = GrabPoint(index);
        Send(kEventMotion, grab);
        Send(kEventLeftDown, grab);
        Idle();
        ASSERT_EQ(Dress()->heldIndex, index);
        const TIntPoint half((grab.x + to.x) / 2, (grab.y + to.y) / 2);
        Send(kEventMotion, half);
        Idle();
        Send(kEventMotion, to);
        Idle();
        Send(kEventLeftUp, to);
        Idle();
    }
    void DragToPlace(int index) {
        const SDisguiseItem& item = Dress()->items[static_cast<size_t>(index)];
        Drag(index, TIntPoint(item.targetX, item.targetY));
    }
    // The task's click starts the game, which fades in over the room.
    void StartFrom(const TIntPoint& object, const char* task, const char* levelFile) {
        ASSERT_EQ(TaskState(task), kTaskActive);
        Click(object);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 10));
        EXPECT_EQ(TaskState(task), kTaskDone);
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Disguise");
        ASSERT_TRUE(Dress() && Dress()->active);
        EXPECT_EQ(Dress()->levelFile, levelFile);
    }
    void WaitForTheEnd() {
        ASSERT_TRUE(Dress()->won);
        ASSERT_TRUE(RunUntil([&] { return !Dress()->active; }, 100, 25)) << "2 s after the win";
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 8));
    }
};

TEST_F(DisguisePlayThrough, LevelFiveDressesTheDummyPacksTheCaseAndGoesOnToLevelSix) {
    testsupport::LogCapture log;
    gGameContext.SetLevelName("level5");
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
    ASSERT_EQ(RoomName(), "dressing_room");
    ASSERT_EQ(gGameContext.levelLogic.GetTaskCount(), 4);
    EXPECT_EQ(log.Count("levels/"), 0) << "the sample data is clean";
    EXPECT_EQ(log.Count("cannot"), 0);
    EXPECT_EQ(TaskState("pack_case"), kTaskWaiting) << "the case waits for the wardrobe";

    // The gloves' row gives no count, with both still to find and with one.
    TQEGameInterfaceStateTask& list = *hud.GetTaskState();
    const int gloves = gGameContext.levelLogic.FindTask("find_gloves");
    ASSERT_TRUE(RunUntil([&] { return list.FindRow(gloves) >= 0; }, 100, 5));
    const STaskRow& glovesRow = list.rows[static_cast<size_t>(list.FindRow(gloves))];
    EXPECT_EQ(list.BuildRowText(glovesRow), "Find the gloves");
    const int correct = gGameContext.GetStat("CorrectClicks").ToInt();
    Click(kGloves[0]);
    EXPECT_EQ(gGameContext.GetStat("CorrectClicks").ToInt(), correct + 1);
    EXPECT_EQ(list.BuildRowText(glovesRow), "Find the gloves");

    // ---------------------------------------------------------------- the dressing level
    ASSERT_NO_FATAL_FAILURE(StartFrom(kWardrobe, "open_wardrobe", "assets/levels/minigames/disguise_1_1.cfg"));
    TKAZ_MiniGameDisguise* dress = Dress();
    EXPECT_TRUE(dress->disguiseMode);
    ASSERT_EQ(dress->items.size(), 6u);
    ASSERT_EQ(dress->slots.size(), 5u);
    EXPECT_EQ(dress->items.back().key, "umbrella");
    // Its files are clean too.
    for (const std::string& line : log.Lines())
        if (line.find("minigames/") != std::string::npos) ADD_FAILURE() << line;
    // It covers the room and the HUD: the dressing room's wallpaper over the HUD's side.
    const uint32_t cover = testsupport::PixelAt(TakeWindowSnapshot(Game()), 900, 650);
    EXPECT_EQ(cover, testsupport::PixelAt(dress->backImage, 900, 650));
    // A press on the room's objects reaches nothing under the game.
    EXPECT_EQ(TaskState("pack_case"), kTaskActive);
    Click(kCase);
    Idle();
    EXPECT_EQ(TaskState("pack_case"), kTaskActive);

    // The spectacles before the hat: their own dialog, and back into the tray.
    const int glasses = Item("glasses");
    ASSERT_NO_FATAL_FAILURE(DragToPlace(glasses));
    EXPECT_TRUE(dress->items[static_cast<size_t>(glasses)].inPanel);
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(dialog.active);
    EXPECT_EQ(dialog.GetFileName(), "assets/levels/dialogs/dialog_glasses_early.cfg");
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 120));
    Click(kMirror);
    ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 120));
    EXPECT_TRUE(dress->active) << "the dialog's click did not end the game";

    for (int index : {Item("hat"), Item("glasses"), Item("coat"), Item("earring", 0), Item("earring", 1)}) {
        ASSERT_NO_FATAL_FAILURE(DragToPlace(index));
        EXPECT_FALSE(dress->items[static_cast<size_t>(index)].inPanel) << dress->items[static_cast<size_t>(index)].key.Str();
        EXPECT_FALSE(dialog.active);
    }
    for (const SDisguiseSlot& slot : dress->slots) EXPECT_EQ(slot.placedKey, slot.expectedKey);
    EXPECT_TRUE(dress->items.back().inPanel) << "the umbrella stays";
    ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());
    EXPECT_TRUE(dress->snapshot);
    ASSERT_TRUE(RunUntil([&] { return TaskState("pack_case") == kTaskActive; }, 100, 10));

    // ---------------------------------------------------------------- the gadget level
    ASSERT_NO_FATAL_FAILURE(StartFrom(kCase, "pack_case", "assets/levels/minigames/gadget_2_1.cfg"));
    EXPECT_FALSE(dress->disguiseMode);
    ASSERT_EQ(dress->items.size(), 5u);
    EXPECT_FALSE(dress->won) << "a fresh game";
    // The notebook first, by hand; the rest by the skip button once it has charged.
    ASSERT_NO_FATAL_FAILURE(DragToPlace(Item("notebook")));
    EXPECT_FALSE(dress->items[static_cast<size_t>(Item("notebook"))].inPanel);
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++frames % 100 == 0 && !dress->skipButton.button.enabled) Click(kSkip);
        return dress->skipButton.button.enabled;
    }, 100, 1000));
    EXPECT_FALSE(dress->won) << "no press skipped it while it charged";
    Click(kSkip);
    for (const SDisguiseItem& item : dress->items) EXPECT_EQ(item.inPanel, item.key == "teacup") << item.key.Str();
    ASSERT_NO_FATAL_FAILURE(WaitForTheEnd());

    // ---------------------------------------------------------------- the door
    for (int i = 0; i < 5; ++i) Idle();
    EXPECT_EQ(TaskState("leave"), kTaskWaiting) << "a glove is still to find";
    Click(kGloves[1]);
    ASSERT_TRUE(RunUntil([&] { return TaskState("find_gloves") == kTaskDone; }, 16, 3));
    ASSERT_TRUE(RunUntil([&] { return TaskState("leave") == kTaskActive; }, 100, 10));
    Click(kDoor);
    ASSERT_TRUE(RunUntil([&] { return gProfileManager.Current().GetLevelName() == "level6"; }, 100, 20));
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
}

// A press on the room's wall while the game shows is the game's: a wrong click of the level,
// and the level logic waits.
TEST_F(DisguisePlayThrough, TheGameTakesThePressesWhileItShows) {
    gGameContext.SetLevelName("level5");
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
    ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
    ASSERT_NO_FATAL_FAILURE(StartFrom(kWardrobe, "open_wardrobe", "assets/levels/minigames/disguise_1_1.cfg"));
    const int clicks = gGameContext.GetStat("NumofClicks").ToInt();
    const int wrong = gGameContext.GetStat("IncorrectClicks").ToInt();
    Click(kRoomWall);
    EXPECT_EQ(gGameContext.GetStat("NumofClicks").ToInt(), clicks + 1);
    EXPECT_EQ(gGameContext.GetStat("IncorrectClicks").ToInt(), wrong + 1);
    // The HUD's menu button, which the game draws itself, still asks for the pause menu.
    sPauseRequests = 0;
    SetPauseMenuOpener(&CountPauseRequest);
    Click(kMenuButton);
    SetPauseMenuOpener(nullptr);
    EXPECT_EQ(sPauseRequests, 1);
}

}  // namespace

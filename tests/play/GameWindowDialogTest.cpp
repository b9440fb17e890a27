// A dialog in the game window: started by a task, it holds the rooms and the level logic until
// its last block has faded, takes the presses meanwhile, and is drawn under the HUD's panel
// unless a large mini-game is shown.
#include "GameWindowFixture.h"

#include "frame/CursorManager.h"
#include "platform/audio/TSoundManager.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "tests/play/DialogTestSupport.h"

using namespace gamewindowtest;

namespace {

class GameWindowDialog : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TTexture::ClearCache();
        ASSERT_TRUE(dialogtest::WriteDialogData(data)) << "sox could not write the test sounds";
        TPlatform::Instance()->LoadTextTable();
        gGameContext.dialogPlayer.Init();
    }
    void TearDown() override {
        GameWindowTest::TearDown();  // ends the level, which releases the dialog player
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
    }

    // The test level's objects and tasks, read and linked as the loader does, then its rooms.
    void LoadLevel(const std::string& logic) {
        data.Write("levels/test/objects.cfg", "cup\n200,300,0\n\n1,1\nMouseClick=find_cup\nLocation=hall\n-\n");
        data.Write("levels/test/logic.cfg", logic);
        gGameContext.sceneObjects.LoadObjects("test");
        gGameContext.levelLogic.Load("test");
        gGameContext.levelLogic.LinkSceneObjects();
        LoadRooms();
    }
    int TaskState(const char* name) const {
        const int i = gGameContext.levelLogic.FindTask(name);
        return i < 0 ? -1 : gGameContext.levelLogic.tasks[static_cast<size_t>(i)].state;
    }
    int Clicks() const { return gGameContext.GetStat("NumofClicks").ToInt(); }
    int Darkness() const { return rooms.GetCurrentRoom() ? rooms.GetCurrentRoom()->darkness : -1; }

    TQEDialogPlayer& Player() { return gGameContext.dialogPlayer; }
};

const TIntPoint kCup(200, 300);

}  // namespace

TEST_F(GameWindowDialog, ATaskDialogHoldsTheSceneAndTheLogicUntilItsLastBlockHasFaded) {
    data.Write("d/talk.cfg", "t1;0;p/left.png\nt2;1;p/right.png\n-\nt3;1;p/right.png\n\n-\n");
    LoadLevel("talk\n\nStartDialog:d/talk.cfg\n\n\n-\n"
              "after\ntalk\nSetDarkness:hall=2\n\n\n-\n"
              "find_cup\n\nFind\n\n\n-\n");
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    Step(window, 16);

    // The task fired and started its dialog at its first block, fading in.
    ASSERT_TRUE(Player().active);
    EXPECT_EQ(Player().GetFileName(), "d/talk.cfg");
    EXPECT_EQ(Player().currentBlock, 0);
    EXPECT_LT(Player().fade, 1.0f);
    EXPECT_EQ(TaskState("talk"), kTaskDone);

    // The same logic pass made the task after it active; from now on the logic waits and the
    // rooms refuse presses, through every frame of the dialog.
    EXPECT_EQ(TaskState("after"), kTaskActive);
    int frames = 0;
    while (Player().active && frames < 400) {
        window->HandleLeftButtonDown(kCup);  // also moves the dialog on once a block is shown
        EXPECT_EQ(Clicks(), 0);
        EXPECT_EQ(TaskState("after"), kTaskActive) << "frame " << frames;
        EXPECT_EQ(Darkness(), 0);
        Step(window, 16);
        ++frames;
    }
    ASSERT_FALSE(Player().active);
    EXPECT_GT(frames, 4 * 40) << "two blocks, each in, shown and out";
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("cup")->active);
    EXPECT_EQ(Darkness(), 0) << "the rooms stepped before the dialog ended in that frame";

    // The logic runs again from the next frame; the press counts again.
    Step(window, 16);
    Step(window, 16);
    EXPECT_EQ(TaskState("after"), kTaskDone);
    EXPECT_EQ(Darkness(), 2);
    window->HandleLeftButtonDown(kCup);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("cup")->active) << "taken";
}

TEST_F(GameWindowDialog, APointerMoveDuringADialogShowsTheNormalCursor) {
    data.Write("d/talk.cfg", "t1;0;p/left.png\n\n-\n");
    LoadLevel("talk\n\nStartDialog:d/talk.cfg\n\n\n-\nfind_cup\n\nFind\n\n\n-\n");
    TQECursorManager cursors;
    TQECursorManager::SetInstance(&cursors);
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    Step(window, 16);
    ASSERT_TRUE(Player().active);
    // The frozen rooms leave the cursor alone; the dialog puts the normal one up.
    cursors.SetCursor(6);
    window->HandleMouseMotion(kCup);
    EXPECT_EQ(cursors.currentCursor, 0);
    TQECursorManager::SetInstance(nullptr);
}

TEST_F(GameWindowDialog, TheDialogLiesUnderTheHudPanelUnlessALargeGameIsShown) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    // An upper portrait on the right: its right edge at 845, in the HUD's panel past 816.
    data.Write("d/right.cfg", "t1;1;p/right.png\n\n-\n");
    Player().StartDialog("d/right.cfg", 0, true, false);

    struct {
        const char* game;
        uint32_t inPanel;
    } cases[] = {{nullptr, kOpaqueBlack}, {"Lock", kOpaqueBlack}, {"Disguise", dialogtest::kPortraitRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game ? c.game : "no game");
        gGameContext.miniGames.Reset();
        if (c.game) StartGame(c.game, true);
        const TTextureRef picture = Render(window);
        EXPECT_EQ(TexturePixel(picture, 760, 50), dialogtest::kPortraitRight) << "left of the panel";
        EXPECT_EQ(TexturePixel(picture, 830, 50), c.inPanel);
        if (c.game) {
            // The game's green square lies under the dialog's dimming either way.
            const uint32_t square = TexturePixel(picture, 25, 25);
            EXPECT_NEAR(Channel(square, 8), 128, 2) << std::hex << square;
        }
    }
}

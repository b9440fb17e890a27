// What play asks of the HUD and tells it: the loader's HUD steps and the level's end, the game
// window's step, picture and input, the room manager's hand-back and its penalty in the task
// list only, the phone taking the scene's presses, and the level logic's HUD commands.
#include <gtest/gtest.h>

#include "GameWindowFixture.h"
#include "hud/CameraState.h"
#include "hud/GameInterface.h"
#include "hud/TaskListState.h"
#include "play/GameRoom.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using gamewindowtest::kBlue;
using gamewindowtest::TexturePixel;
using logictest::Block;

// A state that counts its updates, put in the camera and phone slots.
class CountingState : public TQEGameInterfaceState {
public:
    // Counted separately from updates, so a test can tell how many times one rendered picture
    // passed through the state.
    void Draw(float) override { ++draws; }
    void Load() override {}
    void Update(float) override { ++updates; }
    bool OnMouseDown(const TIntPoint&) override { return false; }
    bool OnMouseMove(const TIntPoint&) override { return false; }
    void Release() override {}
    int draws = 0, updates = 0;
};

void FillSlots(TQEGameInterface& hud) {
    hud.states[kHudCamera].reset(new CountingState);
    hud.states[kHudPhone].reset(new CountingState);
}

// ---------------------------------------------------------------- loader and rooms

class HudInPlay : public roomstest::PlayWorld {
protected:
    // Writes a level with one room, "hall", and one object, "cup" at (100, 100), which belongs to
    // the task "find". The folder is named level1 because the base set-up makes that the current
    // level, and LoadStep is given no name of its own.
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("levels/level1/level.cfg", "hall\n\n\n\n\n-\n");
        data.Write("levels/level1/objects.cfg", "cup\n100,100,0\n\n1,1\nMouseClick=find\nLocation=hall\n-\n");
        data.Write("levels/level1/logic.cfg", Block("find", "", "Find"));
    }
    // Presses n times at (500, 500), well away from the cup. The clock moves 100 ms before each
    // press, so neighbouring presses stay far inside the 1000 ms that the base set-up allows
    // between counted wrong clicks.
    void WrongClicks(int n) {
        for (int i = 0; i < n; ++i) {
            time.Advance(100);
            rooms.OnMouseDown(TIntPoint(500, 500));
        }
    }
};

TEST_F(HudInPlay, TheLoaderLoadsTheHudAndTheLevelsEndReleasesIt) {
    testsupport::LogCapture quiet;  // the test data has no HUD pictures
    // Cleared first, so that the true value seen after step 0 must come from the loader.
    hud.bagEnabled = false;
    gGameContext.LoadStep();  // step 0
    EXPECT_TRUE(hud.bagEnabled);
    EXPECT_FALSE(hud.GetTaskState());
    gGameContext.LoadStep();
    gGameContext.LoadStep();  // step 2
    ASSERT_TRUE(hud.GetTaskState());
    EXPECT_TRUE(hud.menuCaption);
    // LoadStep returns true once loading has finished, so the empty loop runs all the remaining
    // steps.
    while (!gGameContext.LoadStep()) {
    }
    EXPECT_EQ(hud.GetTaskState()->rows.size(), 1u) << "the loader's last step lists the active tasks";

    gGameContext.ResetLevel();
    EXPECT_FALSE(hud.menuCaption);
    EXPECT_TRUE(hud.GetTaskState()->rows.empty());
}

TEST_F(HudInPlay, LoadingTheRoomsGivesTheHudBackUnlockedWithTheBagClosed) {
    testsupport::LogCapture quiet;
    hud.Load(0);
    hud.Load(1);
    FillSlots(hud);
    // SetMode both asks for the phone and locks the HUD, which gives LoadLevel a lock to undo.
    hud.SetMode(kHudPhone);
    // Ten updates of 0.1 s give the HUD one second to finish the change of state.
    for (int i = 0; i < 10; ++i) hud.Update(0.1f);
    ASSERT_EQ(hud.currentState, kHudPhone);
    hud.bagOpen = true;
    rooms.LoadLevel("level1");
    EXPECT_FALSE(hud.locked);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_TRUE(hud.buttons[kHudTaskListButton].enabled && hud.buttons[kHudCameraButton].enabled);
    for (int i = 0; i < 10; ++i) hud.Update(0.1f);
    EXPECT_EQ(hud.currentState, kHudTaskList);
}

// Wrong clicks are counted in either state, but the penalty also needs the task list. The four
// clicks with the camera already reach the limit of 4, so a single further click, 100 ms later
// with the task list shown, is enough to start it.
TEST_F(HudInPlay, QuickWrongClicksArePunishedOnlyWhileTheTaskListShows) {
    rooms.LoadLevel("level1");
    hud.currentState = kHudCamera;
    WrongClicks(4);
    EXPECT_EQ(rooms.wrongClickCount, 4);
    EXPECT_FALSE(rooms.IsInPenalty()) << "not with the camera";
    hud.currentState = kHudTaskList;
    WrongClicks(1);
    EXPECT_TRUE(rooms.IsInPenalty());
}

TEST_F(HudInPlay, WhileThePhoneShowsTheScenesPressesDoNothing) {
    // Objects and tasks are both loaded before LinkSceneObjects, which has to find the two sides
    // in place to join them.
    gGameContext.sceneObjects.LoadObjects("level1");
    gGameContext.levelLogic.Load("level1");
    gGameContext.levelLogic.LinkSceneObjects();
    rooms.LoadLevel("level1");
    hud.currentState = kHudPhone;
    // This is the cup's own position, so without the phone the press would hit it. Neither the
    // click count nor the cup may change.
    rooms.OnMouseDown(TIntPoint(100, 100));
    EXPECT_EQ(gGameContext.GetStat("NumofClicks"), "0");
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("cup")->active);
    // The same press is repeated with the task list shown. The count going from 0 to 1 proves that
    // the phone, and not the chosen point, stopped the first one.
    hud.currentState = kHudTaskList;
    rooms.OnMouseDown(TIntPoint(100, 100));
    EXPECT_EQ(gGameContext.GetStat("NumofClicks"), "1");
}

// ---------------------------------------------------------------- game window

class GameWindowWithHud : public gamewindowtest::GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        gGameContext.gameInterface = &hud;
        hud.Load(0);
        hud.Load(1);
    }
    void TearDown() override {
        // The base tear-down runs while the HUD is still attached. The global pointer is cleared
        // afterwards, before the hud member it points to is destroyed.
        GameWindowTest::TearDown();
        gGameContext.gameInterface = nullptr;
    }
    // Declared before hud, so it is built first and destroyed last, and covers the HUD's whole
    // life.
    testsupport::LogCapture quiet;  // the test data has no HUD pictures
    TQEGameInterface hud;
};

TEST_F(GameWindowWithHud, TheWindowStepsTheHudAndOffersItPressesAndMoves) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    hud.bagEnabled = true;
    Step(window, 100);
    EXPECT_GT(hud.bagFade, 0.0f) << "stepped";

    // The hint's hit area is its stored size without its picture: the bag area takes presses.
    window->HandleLeftButtonDown(TIntPoint(951, 650));
    EXPECT_TRUE(hud.bagOpen);
    window->HandleMouseMotion(TIntPoint(951, 650));
    EXPECT_TRUE(hud.bagHovered);
    window->HandleMouseMotion(TIntPoint(400, 300));
    EXPECT_FALSE(hud.bagHovered);
}

TEST_F(GameWindowWithHud, WithThePhoneShownTheRoomKeepsThePointerForItsSpotlight) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    hud.currentState = kHudPhone;
    // Presses are held back from the scene while the phone shows, but moves must still reach the
    // room.
    window->HandleMouseMotion(TIntPoint(123, 456));
    EXPECT_EQ(rooms.GetCurrentRoom()->pointerPos, TIntPoint(123, 456));
}

TEST_F(GameWindowWithHud, ThePanelIsTheHudsAndItIsDrawnAgainOverASmallGame) {
    // A panel picture, drawn with its top-left corner at (816, 0).
    data.Write("assets/interface/int_00.png", testpng::Solid(208, 768, kBlue));
    // SetUp already ran hud.Load(1) before this picture existed. The cache is emptied and the step
    // repeated so that the panel is looked up again.
    TTexture::ClearCache();
    hud.Load(1);
    // The test keeps its own shared pointer, so it can read the counter while the HUD uses the
    // state.
    boost::shared_ptr<CountingState> shown(new CountingState);
    hud.states[kHudTaskList] = shown;
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    TTextureRef picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 816, 0), kBlue);
    // The picture is 208 by 768, so from (816, 0) it ends at x = 816 + 208 - 1 = 1023 and y = 767.
    // The two pixels checked are its opposite corners.
    EXPECT_EQ(TexturePixel(picture, 1023, 767), kBlue);
    EXPECT_EQ(shown->draws, 1);

    StartGame("Lock", true);
    Render(window);
    // The count is cumulative: one draw from the first render plus two from this one makes 3. The
    // large game below adds one more, making 4.
    EXPECT_EQ(shown->draws, 3) << "over the small game, then in its own place";
    StartGame("Disguise", true);
    Render(window);
    EXPECT_EQ(shown->draws, 4) << "a large game lies over the HUD";
}

// ---------------------------------------------------------------- level logic commands

class HudCommands : public logictest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gGameContext.gameInterface = &hud;
        hud.Load(0);
        hud.Load(1);
        FillSlots(hud);
    }
    void TearDown() override {
        gGameContext.gameInterface = nullptr;
        LevelFixture::TearDown();
    }
    // Gives the HUD one second in steps of 0.1 s, so that a requested change of state can complete
    // before it is checked.
    void Settle() {
        for (int i = 0; i < 10; ++i) hud.Update(0.1f);
    }
    testsupport::LogCapture quiet;  // no HUD pictures in the default data folder
    TQEGameInterface hud;
};

TEST_F(HudCommands, SwitchInterfaceAsksForAStateAndIsRefusedWhileLocked) {
    // The second argument of Block names the task that must be done first. The chain therefore
    // runs one command per frame: phone, task, bugs, camera.
    LoadTasks(Block("phone", "", "SwitchInterface:Phone") + Block("task", "phone", "SwitchInterface:Task") +
              Block("bugs", "task", "SwitchInterface:Bugs") + Block("camera", "bugs", "SwitchInterface:Camera"));
    Frames(1);
    Settle();
    EXPECT_EQ(hud.currentState, kHudPhone);
    Frames(1);
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList);
    Frames(1);
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList) << "\"Bugs\" does nothing";
    // The task list is already showing, so this call is here for its lock.
    hud.SetMode(kHudTaskList);
    Frames(1);
    Settle();
    // A refused command still completes its task, so tasks that wait for it are not held up.
    EXPECT_EQ(Task("camera").state, kTaskDone);
    EXPECT_EQ(hud.currentState, kHudTaskList) << "locked";
}

TEST_F(HudCommands, ShowImageShowsAndHidesOverlays) {
    LoadTasks(Block("show", "", "ShowImage:1,assets/map,400,300") + Block("hide", "show", "ShowImage:0"));
    Frames(1);
    ASSERT_EQ(hud.overlays.size(), 1u);
    EXPECT_EQ(hud.overlays[0].name, "assets/map");
    EXPECT_EQ(hud.overlays[0].x, 400);
    EXPECT_EQ(hud.overlays[0].y, 300);
    EXPECT_TRUE(hud.overlayShown);
    Frames(1);
    // Hiding is judged by the flag, not by the overlay list being empty.
    EXPECT_FALSE(hud.overlayShown);
}

TEST_F(HudCommands, OpenInventoryOpensOrClosesTheBag) {
    LoadTasks(Block("open", "", "OpenInventory:1,3000") + Block("close", "open", "OpenInventory:0,0"));
    Frames(1);
    EXPECT_TRUE(hud.bagOpen);
    Frames(1);
    EXPECT_FALSE(hud.bagOpen);
}

TEST_F(HudCommands, CaseVisibleShowsTheBagIconOnceItsItemsAreFound) {
    AddObject("case", {"gate"});
    LoadTasks(Block("gate", "", "CaseVisible"));
    Frames(1);
    EXPECT_FALSE(hud.bagEnabled);
    // Marks the object as found directly, without a click. Until then the task stays active and
    // the icon stays hidden.
    Object("case").active = false;
    Frames(1);
    EXPECT_TRUE(hud.bagEnabled);
    EXPECT_EQ(Task("gate").state, kTaskDone);
}

TEST_F(HudCommands, AFoundItemFliesToItsTasksRow) {
    AddObject("cup", {"find"});
    // A second object keeps "find" unfinished after the cup is clicked.
    AddObject("spoon", {"find"});
    LoadTasks(Block("other", "", "Find") + Block("find", "", "Find"));
    hud.Update(0.0f);
    const TIntPoint row = hud.GetTaskState()->GetTaskScreenPos(Logic().FindTask("find"));
    // "find" is second in the list, after "other", and its row is expected at y = 36 + 98 = 134.
    ASSERT_EQ(row, TIntPoint(920, 36 + 98));
    EXPECT_EQ(Logic().OnObjectClicked(&Object("cup")), kClickCorrect);
    EXPECT_EQ(Object("cup").flyTarget, row);
}

TEST_F(HudCommands, ACallWaitsUntilTheHudShowsItsPhone) {
    LoadTasks(Block("call", "", "StartGame:Phone=5550123"));
    // Several frames show that the command keeps waiting and neither completes nor gives up while
    // the phone is away.
    Frames(5);
    EXPECT_EQ(Task("call").state, kTaskActive);
    hud.SetState(kHudPhone);
    Settle();
    Frames(1);
    EXPECT_EQ(Task("call").state, kTaskDone);
}

TEST_F(HudCommands, InTheCameraOnlyPhotoTasksAreJudged) {
    AddObject("statue", {"photo", "find"}, false);
    AddObject("rock", {"find"});
    LoadTasks(Block("photo", "", "Shot") + Block("find", "", "Find"));
    hud.currentState = kHudCamera;
    EXPECT_EQ(Logic().OnObjectClicked(&Object("statue")), kClickCorrect);
    EXPECT_EQ(Object("statue").flyTarget, TIntPoint()) << "a photo flies nowhere";
    Frames(1);
    EXPECT_EQ(Task("photo").state, kTaskDone);
    EXPECT_EQ(Task("find").state, kTaskActive);
}

// With the HUD's own camera: SwitchInterface shows it with the photo task's objects listed, a
// click in it photographs an object into its slot, and the task fires once both are taken.
TEST_F(HudCommands, APhotoTaskIsCompletedByPhotosInTheCamera) {
    TQEGameInterfaceStateCamera::CreateShared(hud.states[kHudCamera]);
    TQEGameInterfaceStateCamera& camera = *hud.GetCameraState();
    camera.Load();
    AddObject("statue", {"photo"}, false);
    AddObject("bust", {"photo"}, false);
    LoadTasks(Block("camera", "", "SwitchInterface:Camera") + Block("photo", "camera", "Shot"));
    // This frame completes "camera", which "photo" waits for, so the photo task is active by the
    // time the slots are checked.
    Frames(1);
    Settle();
    ASSERT_EQ(hud.currentState, kHudCamera);
    // The slots follow the order in which the objects were added: 0 is the statue, 1 the bust.
    EXPECT_EQ(camera.photos[0].state, SCameraPhoto::kWaiting);
    EXPECT_EQ(camera.photos[1].state, SCameraPhoto::kWaiting);

    EXPECT_EQ(Logic().OnObjectClicked(&Object("statue")), kClickCorrect);
    EXPECT_TRUE(Object("statue").visible) << "photographed, not taken";
    Frames(1);
    EXPECT_EQ(Task("photo").state, kTaskActive) << "the bust is still to photograph";
    hud.Update(0.1f);
    EXPECT_EQ(camera.photos[0].state, SCameraPhoto::kTaken);
    EXPECT_TRUE(camera.photos[0].image);
    EXPECT_EQ(camera.photos[1].state, SCameraPhoto::kWaiting);

    EXPECT_EQ(Logic().OnObjectClicked(&Object("bust")), kClickCorrect);
    Frames(1);
    EXPECT_EQ(Task("photo").state, kTaskDone);
    // Three calls make 3 s, more than the 1.43 + 0.5 = 1.93 s that the last photo needs.
    for (int i = 0; i < 3; ++i) Settle();  // 1.43 s to land, 0.5 s to fade
    EXPECT_EQ(camera.photos[0].state, SCameraPhoto::kEmpty) << "landed and faded out";
    EXPECT_EQ(camera.photos[1].state, SCameraPhoto::kEmpty);
}

}  // namespace

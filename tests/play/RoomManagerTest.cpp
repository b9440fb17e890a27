// The room manager on a hand-driven clock: rooms from a level file, the 600 ms cross-fade, the
// click penalty with its cursor and pointer handling, the freeze while a mini-game shows, and
// levels without rooms.
#include <string>
#include <vector>

#include "play/GameRoom.h"
#include "platform/video/TRenderer.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

// Two full rooms and a close-up of the first; no sound.
const char* kThreeRooms =
    "hall\nassets/hall\n\n\n\n\n"
    "street\nassets/street\n\n\n\n\n"
    "desk\nassets/desk\nhall\n\n\n\n";

class RoomManagerRun : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("assets/hall.png", testpng::Solid(16, 16, 0xFF000000u));
        data.Write("assets/street.png", testpng::Solid(16, 16, 0xFFFFFFFFu));
        cursors->customCursor = true;
        cursors->position = TVec2(100, 200);
    }
    void Load(const char* levelFile) {
        if (levelFile) data.Write("levels/test/level.cfg", levelFile);
        rooms.LoadLevel("test");
    }
    // Update steps of 20 ms until `ms` have passed.
    void Run(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            time.Advance(20);
            rooms.Update(0.02f);
        }
    }
    void WrongClick() { rooms.OnMouseDown(TIntPoint(300, 300)); }  // no object there
    TSharedString Stat(const char* key) { return gGameContext.GetStat(key); }
};

TEST_F(RoomManagerRun, LevelStartsInItsFirstRoom) {
    Load(kThreeRooms);
    ASSERT_EQ(rooms.GetRoomCount(), 3);
    EXPECT_EQ(rooms.currentRoom, 0);
    EXPECT_EQ(rooms.targetRoom, 0);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
    ASSERT_NE(rooms.GetCurrentRoom(), nullptr);
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "hall");
    EXPECT_EQ(rooms.FindRoom("desk")->name, "desk");
    EXPECT_EQ(rooms.FindRoom("attic"), nullptr);
}

TEST_F(RoomManagerRun, SwitchCrossFadesFor600Ms) {
    Load(kThreeRooms);
    const uint32_t start = time.Now();
    rooms.SwitchRoomByName("street", false);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching) << "leaving a full room goes through 1 to 2";
    EXPECT_EQ(rooms.currentRoom, 0);
    EXPECT_EQ(rooms.targetRoom, 1);
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "street") << "the target counts as current during a switch";
    EXPECT_EQ(Stat("SceneChanges"), "1");

    EXPECT_FLOAT_EQ(rooms.GetSwitchAlpha(start), 0.0f);
    EXPECT_FLOAT_EQ(rooms.GetSwitchAlpha(start + 300), 0.5f);
    Run(600);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching) << "600 ms are not yet more than 600";
    Run(20);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
    EXPECT_EQ(rooms.currentRoom, 1);
}

TEST_F(RoomManagerRun, CrossFadeDrawsTheNewRoomOverTheOldAtTheFadeAlpha) {
    Load(kThreeRooms);
    TTextureRef target = TTexture::CreateRenderTexture(64, 64, true);
    auto centre = [&]() {
        TRenderer* r = TRenderer::Instance();
        EXPECT_TRUE(r->BeginRenderTarget(target, true));
        rooms.Draw();
        std::vector<TPackedColor> px;
        r->ReadPixels(TIntRect(8, 8, 9, 9), px);
        r->EndRenderTarget();
        return px.empty() ? -1 : static_cast<int>(px[0].R());
    };
    EXPECT_NEAR(centre(), 0, 3) << "the black hall";
    rooms.SwitchRoom(1, false);
    time.Advance(300);
    EXPECT_NEAR(centre(), 128, 4) << "the white street at half";
}

TEST_F(RoomManagerRun, CrossFadeAlphaStaysWithinOneWhileFrozen) {
    Load(kThreeRooms);
    rooms.SwitchRoom(1, false);
    gGameContext.miniGames.fade = 1.0f;  // a mini-game opened during the switch
    Run(5000);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching) << "frozen";
    EXPECT_FLOAT_EQ(rooms.GetSwitchAlpha(time.Now()), 1.0f);
    gGameContext.miniGames.fade = 0.0f;
    Run(20);
    EXPECT_EQ(rooms.currentRoom, 1);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
}

TEST_F(RoomManagerRun, ImmediateAndSameRoomSwitchesNeitherFadeNorCount) {
    Load(kThreeRooms);
    rooms.SwitchRoom(0, false);  // already there
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
    rooms.SwitchRoomByName("desk", true);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
    EXPECT_EQ(rooms.currentRoom, 2);
    EXPECT_EQ(Stat("SceneChanges"), "0");
    // Leaving a close-up goes straight to the fade.
    rooms.SwitchRoomByName("hall", false);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching);
    rooms.SwitchRoom(7, false);  // no such room
    rooms.SwitchRoomByName("attic", false);
    EXPECT_EQ(rooms.targetRoom, 0);
}

// Wrong clicks at the given times (ms from the first), with frames of 20 ms between them.
struct SClickRun {
    std::vector<uint32_t> at;
    bool penalty;
};

TEST_F(RoomManagerRun, FourQuickWrongClicksStartThePenalty) {
    const SClickRun runs[] = {
        {{0, 900, 1800, 2700}, true},    // each within 1000 ms of the one before
        {{0, 900, 2000, 2100}, false},   // more than 1000 ms after the click at 900: count cleared
        {{0, 100, 200}, false},          // three are not enough
        {{0, 1000, 2000, 3000}, true},   // exactly 1000 ms apart still counts
    };
    for (const SClickRun& run : runs) {
        Load(kThreeRooms);
        const uint32_t start = time.Now();
        for (uint32_t at : run.at) {
            while (time.Now() - start < at) {
                time.Advance(20);
                rooms.Update(0.02f);
            }
            WrongClick();
        }
        EXPECT_EQ(rooms.IsInPenalty(), run.penalty) << "run starting " << run.at[0] << "," << run.at[1];
        rooms.UnloadRooms();
        time.Advance(5000);
    }
}

TEST_F(RoomManagerRun, ACorrectOrNeutralPressClearsTheCount) {
    Load(kThreeRooms);
    rooms.SwitchRoom(2, true);  // into the close-up
    WrongClick();               // inside its area: judged, wrong
    WrongClick();
    WrongClick();
    EXPECT_EQ(rooms.wrongClickCount, 3);
    rooms.OnMouseDown(TIntPoint(50, 300));  // outside it: leaves, not a wrong click
    EXPECT_EQ(rooms.wrongClickCount, 0);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching);
}

TEST_F(RoomManagerRun, PenaltyIgnoresPressesLocksTheCursorAndGivesThePointerBack) {
    Load(kThreeRooms);
    TPlatform* platform = TPlatform::Instance();
    for (int i = 0; i < 4; ++i) WrongClick();
    ASSERT_TRUE(rooms.IsInPenalty());
    EXPECT_EQ(Stat("IncorrectClicks"), "4");
    EXPECT_EQ(cursors->currentCursor, 8);
    EXPECT_TRUE(cursors->locked);
    EXPECT_EQ(platform->GetPointerMode(), 1) << "with the custom cursor the pointer goes relative";

    // The fifth press is ignored: the room never sees it.
    WrongClick();
    EXPECT_EQ(Stat("IncorrectClicks"), "4");
    EXPECT_EQ(Stat("NumofClicks"), "4");
    cursors->UpdatePosition(TVec2(600, 600));
    EXPECT_FLOAT_EQ(cursors->position.x, 100.0f) << "the custom cursor stands still";
    platform->WarpPointer(700, 500);  // the system pointer wanders meanwhile

    Run(2480);
    EXPECT_TRUE(rooms.IsInPenalty());
    Run(40);
    EXPECT_FALSE(rooms.IsInPenalty());
    EXPECT_FALSE(cursors->locked);
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_EQ(platform->GetPointerMode(), 0);
    EXPECT_FLOAT_EQ(platform->GetPointerPosition().x, 100.0f) << "back where the custom cursor froze";
    EXPECT_FLOAT_EQ(platform->GetPointerPosition().y, 200.0f);
    EXPECT_EQ(rooms.wrongClickCount, 0);
}

TEST_F(RoomManagerRun, PenaltyWithTheSystemCursorKeepsThePointerNormal) {
    cursors->customCursor = false;
    Load(kThreeRooms);
    TPlatform::Instance()->WarpPointer(700, 500);
    for (int i = 0; i < 4; ++i) WrongClick();
    ASSERT_TRUE(rooms.IsInPenalty());
    EXPECT_EQ(TPlatform::Instance()->GetPointerMode(), 0);
    Run(2600);
    EXPECT_FALSE(rooms.IsInPenalty());
    EXPECT_FLOAT_EQ(TPlatform::Instance()->GetPointerPosition().x, 700.0f);
}

TEST_F(RoomManagerRun, PenaltyEndsOnTimeWhileAMiniGameShows) {
    Load(kThreeRooms);
    for (int i = 0; i < 4; ++i) WrongClick();
    ASSERT_TRUE(rooms.IsInPenalty());
    // A timed task starts a mini-game during the penalty: the scene freezes, the penalty not.
    gGameContext.miniGames.fade = 1.0f;
    Run(2600);
    EXPECT_FALSE(rooms.IsInPenalty());
    EXPECT_FALSE(cursors->locked);
    EXPECT_EQ(TPlatform::Instance()->GetPointerMode(), 0);
    // Otherwise frozen: no presses while the game shows.
    WrongClick();
    EXPECT_EQ(Stat("IncorrectClicks"), "4");
}

TEST_F(RoomManagerRun, PointerIsWarpedOnlyWhenThePenaltyEnds) {
    Load(kThreeRooms);
    TPlatform* platform = TPlatform::Instance();
    platform->WarpPointer(700, 500);
    rooms.SwitchRoom(1, false);
    Run(700);
    ASSERT_EQ(rooms.currentRoom, 1);
    EXPECT_FLOAT_EQ(platform->GetPointerPosition().x, 700.0f) << "a switch's end leaves the pointer alone";
    rooms.SwitchRoom(0, true);
    EXPECT_FLOAT_EQ(platform->GetPointerPosition().x, 700.0f);
}

TEST_F(RoomManagerRun, PointerMovesFollowTheState) {
    Load(kThreeRooms);
    rooms.OnMouseMove(TIntPoint(40, 50));
    EXPECT_EQ(rooms.pointerPos, TIntPoint(40, 50));
    EXPECT_EQ(rooms.RoomAt(0)->pointerPos, TIntPoint(40, 50));
    rooms.SwitchRoom(1, false);
    rooms.OnMouseMove(TIntPoint(60, 70));
    EXPECT_EQ(rooms.RoomAt(0)->pointerPos, TIntPoint(60, 70)) << "the room being left follows";
    gGameContext.miniGames.fade = 0.5f;
    rooms.OnMouseMove(TIntPoint(80, 90));
    EXPECT_EQ(rooms.pointerPos, TIntPoint(60, 70)) << "frozen under a mini-game";
}

TEST_F(RoomManagerRun, LevelWithoutRoomsHasNoCurrentRoom) {
    const char* files[] = {nullptr /* no level.cfg */, ""};
    for (const char* file : files) {
        SCOPED_TRACE(file ? "empty level.cfg" : "missing level.cfg");
        rooms.UnloadRooms();
        if (file) data.Write("levels/test/level.cfg", file);
        Load(nullptr);
        EXPECT_EQ(rooms.GetRoomCount(), 0);
        EXPECT_EQ(rooms.currentRoom, -1);
        EXPECT_EQ(rooms.targetRoom, -1);
        EXPECT_EQ(rooms.GetCurrentRoom(), nullptr);
        // Nothing below may index the empty list.
        rooms.Draw();
        Run(100);
        rooms.OnMouseDown(TIntPoint(10, 10));
        rooms.OnMouseMove(TIntPoint(10, 10));
        rooms.SwitchRoom(0, false);
        rooms.SwitchRoomByName("hall", true);
        EXPECT_FALSE(rooms.ShowHint());
        int total = -1, inRoom = -1;
        rooms.CountPendingItems(0, total, inRoom);
        EXPECT_EQ(inRoom, 0);
        EXPECT_EQ(rooms.currentRoom, -1);
        EXPECT_EQ(Stat("NumofClicks"), "0");
    }
    // A level exit to a level that does not exist.
    rooms.LoadLevel("no_such_level");
    EXPECT_EQ(rooms.currentRoom, -1);
}

// The hint goes to the first active task, in list order, that has an active, visible object of
// its own in the current room; a "StartGame:Phone..." task met first means the phone is the
// hint, told by the calling dialog; with no object at all the hint dialog tells the player so.
// Objects: "cup" (task find_cup) in the hall at (200, 300), "pen" (find_pen) in the street.
struct SHintCase {
    const char* name;
    const char* logic;
    bool pointed;
    TIntPoint at;
    const char* dialog;  // the dialog started instead; "" for none
};

TEST_F(RoomManagerRun, HintPointsAtTheFirstEligibleObjectInTheRoom) {
    data.Write("levels/test/objects.cfg",
               "cup\n200,300,0\n\n1,1\nMouseClick=find_cup\nLocation=hall\n-\n"
               "pen\n400,500,0\n\n1,1\nMouseClick=find_pen\nLocation=street\n-\n");
    const SHintCase cases[] = {
        {"object in the room", "find_pen\n\nFind\n\n\n-\nfind_cup\n\nFind\n\n\n-\n", true, {200, 300}, ""},
        {"only in another room", "find_pen\n\nFind\n\n\n-\n", false, {0, 0},
         "assets/levels/dialogs/dialog_hint.cfg"},
        {"phone first", "call\n\nStartGame:Phone=123\n\n\n-\nfind_cup\n\nFind\n\n\n-\n", false, {0, 0},
         "assets/levels/dialogs/dialog_calling.cfg"},
        {"phone after", "find_cup\n\nFind\n\n\n-\ncall\n\nStartGame:Phone=123\n\n\n-\n", true, {200, 300}, ""},
    };
    for (const SHintCase& c : cases) {
        SCOPED_TRACE(c.name);
        rooms.UnloadRooms();
        data.Write("levels/test/logic.cfg", c.logic);
        gGameContext.sceneObjects.LoadObjects("test");
        gGameContext.levelLogic.Load("test");
        gGameContext.levelLogic.LinkSceneObjects();
        Load(kThreeRooms);
        gGameContext.dialogPlayer.fileName = TSharedString();
        EXPECT_EQ(rooms.ShowHint(), c.pointed);
        EXPECT_EQ(rooms.GetCurrentRoom()->hintAnimPos, c.at);
        EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), c.dialog);
        gGameContext.dialogPlayer.fileName = TSharedString();
        gGameContext.miniGames.fade = 1.0f;
        EXPECT_FALSE(rooms.ShowHint()) << "no hint while a mini-game shows";
        EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), "") << "nor its dialog";
        gGameContext.miniGames.fade = 0.0f;
    }
}

TEST_F(RoomManagerRun, UnloadGivesTheCursorBackEvenDuringThePenalty) {
    Load(kThreeRooms);
    for (int i = 0; i < 4; ++i) WrongClick();
    ASSERT_TRUE(rooms.IsInPenalty());
    rooms.UnloadRooms();  // the level ended during the penalty
    EXPECT_FALSE(cursors->locked);
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_EQ(TPlatform::Instance()->GetPointerMode(), 0);
    EXPECT_EQ(rooms.GetRoomCount(), 0);
    EXPECT_EQ(rooms.currentRoom, -1);
}

}  // namespace

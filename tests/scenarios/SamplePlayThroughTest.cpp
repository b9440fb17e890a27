// The repository's own sample levels played by hand: the loading screen loads level one, and
// synthetic pointer events through the window manager, on a hand-driven clock, click the
// sample objects where their pictures are opaque (objects are drawn centred on their
// position). Judged clicks, a room switch with its cross-fade, the click penalty, then the
// rest of level one's tasks until level two loads under the game window.
//
// Every idle event redraws the screen in software, so waits without a deadline to check go in
// 100 ms frames.
#include <string>
#include <vector>

#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "platform/video/TAnimatedSprite.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

// A copy: gtest takes its values by reference, and the class constant has no definition.
const int kLoaded = TQEGameContext::kLevelLoaded;

// Screen points on opaque pixels of the sample objects (see tools/make_level_art.py), and
// empty spots of the room backgrounds.
const TIntPoint kHallKey(225, 390);      // the key's shaft; the book lies under it
const TIntPoint kHallEmpty(450, 450);    // the wall between the table and the door
const TIntPoint kHallDoor(660, 410);     // door_to_garden, the closed door
const TIntPoint kHallBeetle(120, 700);   // the beetle's body
const TIntPoint kHallCoin(400, 650);     // coin1
const TIntPoint kHallDeskSpot(210, 500); // desk_spot: no picture, a 40 x 40 square
const TIntPoint kDeskCoin(500, 300);     // coin2 in the desk close-up
const TIntPoint kGardenEmpty(400, 200);  // sky
const TIntPoint kGardenSwitch(290, 440); // the lamp's switch
const TIntPoint kGardenCrate(300, 560);
const TIntPoint kGardenSparkle(600, 660);  // an effect: a 40 x 40 square
const TIntPoint kGardenDoor(720, 520);     // door_to_hall

class SamplePlayThrough : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        // The game's penalty cursor, so that the penalty's progress frame has somewhere to go.
        cursors->RegisterCursor(8, "assets/interface/cursor/penalty.xml", 13, 30);
    }

    void Send(int type, const TIntPoint& p) {
        TPlatformEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        TWindowManager::Instance()->DispatchEvent(e);
    }
    // A move there, then a press and a release, as a player's click arrives.
    void Click(const TIntPoint& p) {
        Send(kEventMotion, p);
        Send(kEventLeftDown, p);
        Send(kEventLeftUp, p);
    }
    void IdleFrames(int frames) {
        for (int i = 0; i < frames; ++i) Idle();
    }
    // Frames of `ms` until `done` holds, at most `limit`.
    template <typename F>
    bool RunUntil(F done, uint32_t ms = 100, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) Idle(ms);
        return done();
    }
    int Stat(const char* key) const { return gGameContext.GetStat(key).ToInt(); }
    int TaskState(const char* name) const {
        const int index = gGameContext.levelLogic.FindTask(name);
        EXPECT_GE(index, 0) << name;
        return index >= 0 ? gGameContext.levelLogic.tasks[static_cast<size_t>(index)].state : -1;
    }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
    TSharedString RoomName() const {
        TQEGameRoom* room = rooms.GetCurrentRoom();
        return room ? room->name : TSharedString("-");
    }
    // The game window fully faded in: it takes input now.
    bool GameShown() {
        TQEGameWindow* game = Game();
        return game && game->GetCurrentAlpha() == 1.0f && !game->snapshot;
    }
    bool SettledIn(const char* room) const {
        return rooms.state == TQEGameRoomManager::kStateNormal && RoomName() == room;
    }

    // Level one behind the real loading screen: one loader step per frame, 19 in all, then
    // the game window on top.
    void LoadLevelOne() {
        testsupport::LogCapture log;
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_NE(WindowCast<TKAZ_LoadingWindow>(Find("loading")), nullptr);
        std::vector<int> steps;  // loadStep whenever a frame changed it
        int framesLoading = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (gGameContext.loadStep != (steps.empty() ? 0 : steps.back())) steps.push_back(gGameContext.loadStep);
            if (gGameContext.loadStep < kLoaded) {
                if (!steps.empty()) ++framesLoading;
                EXPECT_EQ(Game(), nullptr) << "not before the level is loaded";
            }
            return Game() != nullptr;
        }));
        std::vector<int> expected;
        for (int s = 1; s <= kLoaded; ++s) expected.push_back(s);
        EXPECT_EQ(steps, expected) << "one step per frame, none skipped";
        EXPECT_EQ(framesLoading, 17) << "steps 1..17 each last one frame";
        // The hand-over: the loaded level under a game window that fades in from the loader's picture.
        EXPECT_EQ(gGameContext.loadStep, kLoaded);
        EXPECT_TRUE(Game()->snapshot);
        EXPECT_EQ(manager->TopModal(), Game());
        EXPECT_EQ(RoomName(), "hall");
        ASSERT_EQ(gGameContext.levelLogic.GetTaskCount(), 23);
        // The sample data is clean: no file read by the loader complains.
        EXPECT_EQ(log.Count("levels/"), 0);
        EXPECT_EQ(log.Count("cannot"), 0);
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
    }
};

// Clicks judged in the hall, the door to the garden and its cross-fade, and the penalty for
// quick wrong clicks in the garden.
TEST_F(SamplePlayThrough, ClicksRoomSwitchAndPenaltyInLevelOne) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());

    // A correct click counts at once; its task fires only in a later frame's logic pass.
    Click(kHallKey);
    EXPECT_EQ(Stat("NumofClicks"), 1);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 0);
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("key")->active) << "taken";
    EXPECT_EQ(TaskState("find_key"), kTaskActive) << "not during the click";
    Idle();
    EXPECT_EQ(TaskState("find_key"), kTaskDone);

    // A click on the bare wall is wrong.
    Idle();
    Click(kHallEmpty);
    EXPECT_EQ(Stat("NumofClicks"), 2);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 1);
    EXPECT_EQ(rooms.wrongClickCount, 1);

    // The door is neutral: no statistic moves, and the run of wrong clicks is broken.
    Idle();
    Click(kHallDoor);
    EXPECT_EQ(Stat("NumofClicks"), 2);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 1);
    EXPECT_EQ(rooms.wrongClickCount, 0);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal) << "the switch waits for the next logic pass";

    // The switch: the garden fades in over the hall for 600 ms.
    Idle();
    ASSERT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching);
    const int garden = rooms.FindRoomIndex("garden");
    EXPECT_EQ(rooms.targetRoom, garden);
    EXPECT_EQ(rooms.currentRoom, rooms.FindRoomIndex("hall"));
    EXPECT_EQ(RoomName(), "garden") << "the target counts as current during the switch";
    EXPECT_EQ(Stat("SceneChanges"), 1);
    const uint32_t start = rooms.switchStartTime;
    ASSERT_EQ(start, time.Now());
    Idle(300);
    EXPECT_FLOAT_EQ(rooms.GetSwitchAlpha(time.Now()), 0.5f);
    Click(kGardenEmpty);
    EXPECT_EQ(Stat("NumofClicks"), 2) << "no clicks during the cross-fade";
    Idle(300);
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching) << "600 ms are not over yet";
    EXPECT_FLOAT_EQ(rooms.GetSwitchAlpha(time.Now()), 1.0f);
    Idle();
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal);
    EXPECT_EQ(rooms.currentRoom, garden);
    EXPECT_EQ(RoomName(), "garden");

    // Four wrong clicks 100 ms apart lock the scene for 2500 ms under cursor 8.
    for (int i = 0; i < 4; ++i) {
        Idle(100);
        EXPECT_FALSE(rooms.IsInPenalty()) << "after " << i << " wrong clicks";
        Click(kGardenEmpty);
    }
    EXPECT_EQ(Stat("IncorrectClicks"), 5);
    ASSERT_TRUE(rooms.IsInPenalty());
    const uint32_t penaltyStart = time.Now();
    EXPECT_EQ(cursors->currentCursor, 8);
    EXPECT_TRUE(cursors->locked);

    // A fifth click, even on an object, is ignored.
    Idle();
    Click(kGardenSwitch);
    EXPECT_EQ(Stat("NumofClicks"), 6);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 5);
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("switch")->active);

    // Halfway the cursor shows the penalty's progress; it ends in the first frame past 2500 ms.
    Idle(1234);  // 1250 ms in
    TAnimatedSpriteRef penaltyCursor = TAnimatedSprite::Cast(cursors->slots[8].sprite);
    ASSERT_TRUE(penaltyCursor);
    EXPECT_EQ(penaltyCursor->GetCurrentFrame(), 1250 * 61 / 2500);
    Idle(1250);  // 2500 ms in
    EXPECT_TRUE(rooms.IsInPenalty());
    Idle();
    EXPECT_FALSE(rooms.IsInPenalty());
    EXPECT_EQ(time.Now() - penaltyStart, 2516u);
    EXPECT_NE(cursors->currentCursor, 8);
    EXPECT_FALSE(cursors->locked);
    EXPECT_EQ(rooms.wrongClickCount, 0);

    // Clicks count again.
    Click(kGardenSwitch);
    EXPECT_EQ(Stat("NumofClicks"), 7);
    EXPECT_EQ(Stat("CorrectClicks"), 2);
}

// Level one to its end by clicks alone, and level two loading under the closing game window.
TEST_F(SamplePlayThrough, LevelOneFinishedByClicksLoadsLevelTwo) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());

    // Hall: the key shows the crate in the garden (show_crate, then arm_crate, a frame each).
    Click(kHallKey);
    IdleFrames(3);
    EXPECT_EQ(TaskState("arm_crate"), kTaskDone);
    Click(kHallDoor);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("garden"); }));
    IdleFrames(2);  // dark_garden activates, then fires
    EXPECT_EQ(rooms.GetCurrentRoom()->darkness, TQEGameRoom::kDarkSpotlight) << "entering the garden darkens it";

    // Garden: the switch lights the lamp, and the end of the lamp's animation completes lamp_lit.
    Click(kGardenSwitch);
    Idle();
    EXPECT_EQ(TaskState("light_lamp"), kTaskDone);
    EXPECT_EQ(TaskState("lamp_lit"), kTaskActive) << "the lamp is still lighting";
    ASSERT_TRUE(RunUntil([&] { return TaskState("lamp_lit") == kTaskDone; }));
    IdleFrames(2);  // light_garden activates, then fires
    EXPECT_EQ(rooms.GetCurrentRoom()->darkness, TQEGameRoom::kDarkLit);
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("crate")->visible);
    Click(kGardenCrate);
    Click(kGardenSparkle);
    EXPECT_EQ(Stat("CorrectClicks"), 4);
    EXPECT_EQ(Stat("IncorrectClicks"), 0);
    Idle();
    EXPECT_EQ(TaskState("open_crate"), kTaskDone);
    // The sparkle waits for its 1500 ms start timer, counted in the logic's own frame time.
    ASSERT_TRUE(RunUntil([&] { return TaskState("find_sparkle") == kTaskDone; }));
    Click(kGardenDoor);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("hall"); }));

    // Hall: the beetle and the first coin; the second coin waits in the desk close-up.
    Click(kHallBeetle);
    Click(kHallCoin);
    Idle();
    EXPECT_EQ(TaskState("catch_bug"), kTaskDone);
    EXPECT_EQ(TaskState("find_coins"), kTaskActive) << "one coin is still on the desk";
    Click(kHallDeskSpot);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("desk"); }));
    Click(kDeskCoin);
    EXPECT_EQ(Stat("CorrectClicks"), 7);
    EXPECT_EQ(Stat("IncorrectClicks"), 0);
    EXPECT_EQ(Stat("SceneChanges"), 3);

    // find_coins fires, end_level a frame later: the level is over and names level two.
    ASSERT_TRUE(RunUntil([&] { return gGameContext.levelLogic.levelFinished; }, 16, 3));
    EXPECT_EQ(TaskState("end_level"), kTaskDone);
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
    EXPECT_EQ(gGameContext.GetLevelName(), "level2");
    TQEGameWindow* first = Game();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTargetAlpha(), 0.0f) << "fading out";

    // The loading screen under it loads level two and opens a new game window.
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }));
    EXPECT_EQ(manager->TopModal(), Find("loading"));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }));
    EXPECT_EQ(gGameContext.loadStep, kLoaded);
    EXPECT_EQ(RoomName(), "street");
    EXPECT_EQ(rooms.GetRoomCount(), 2);
    EXPECT_EQ(gGameContext.levelLogic.GetTaskCount(), 7);
    EXPECT_EQ(Stat("NumofClicks"), 0) << "a new level's statistics";
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished);
}

}  // namespace

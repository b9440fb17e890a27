// The repository's own sample levels played by hand: the loading screen loads level one, and
// synthetic pointer events through the window manager, on a hand-driven clock, click the
// sample objects where their pictures are opaque (objects are drawn centred on their
// position). Judged clicks, a room switch with its cross-fade, the click penalty, the HUD's
// task list, silhouette panel, hint and bag icon, level one's tutorial notes, then the rest of
// level one's tasks, the combination lock on the strongbox among them, until level two loads
// under the game window and opens with a dialog that holds the scene until it has been clicked
// through; in level two the bag, and the HUD's camera taking two photos. The telephone in the hall:
// a wrong number and the clockmaker's, dialled on the HUD's phone.
//
// Every idle event redraws the screen in software, so waits without a deadline to check go in
// 100 ms frames.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/AppCommands.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "hud/CameraState.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "hud/TaskListState.h"
#include "frame/GameMain.h"
#include "frame/WindowSnapshot.h"
#include "hud/PhoneState.h"
#include "minigames/MiniGameLock.h"
#include "minigames/MiniGamePhone.h"
#include "platform/files/TTextTable.h"
#include "platform/text/TTextLayout.h"
#include "play/DialogPlayer.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/PauseMenuRequest.h"
#include "play/TutorialWindow.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedSprite.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/Events.h"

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
const TIntPoint kHallCog(535, 600);        // on the cog's rim, beside its hub's hole
const TIntPoint kGardenSpring(470, 642);   // a coil of the spring
const TIntPoint kDeskClockHand(560, 600);  // the clock hand in the desk close-up
const TIntPoint kDeskOutside(60, 60);      // outside the close-up's frame: back to the hall
const TIntPoint kHallStrongbox(310, 590);  // the strongbox, under its padlock
// The combination lock (tools/make_lock_art.py): the wheels' buttons, the knob, the skip button.
TIntPoint LockUp(int wheel) { return TIntPoint(194 + 55 * wheel, 395); }
TIntPoint LockDown(int wheel) { return TIntPoint(194 + 55 * wheel, 475); }
const TIntPoint kLockKnob(280, 530);
const TIntPoint kLockSkip(406, 676);
// The telephone on the hall's wall (its dial), the paper of the note the phone game shows, and
// the HUD phone's keys (tools/make_phone_art.py).
const TIntPoint kHallTelephone(190, 262);
const TIntPoint kNotePaper(600, 250);
TIntPoint PhoneKey(char c) {
    if (c == '0') return TIntPoint(919, 276);
    const int k = c - '1';
    return TIntPoint(860 + 59 * (k % 3), 150 + 42 * (k / 3));
}
const TIntPoint kPhoneCall(876, 313);
const TIntPoint kPhoneKeyFace(843, 150);  // the ivory of key 1, beside its digit
// Level two: the street (the garden's picture) and the clock shop (the desk's).
const TIntPoint kStreetOilcan(150, 560);
const TIntPoint kStreetClock(470, 245);    // its face
const TIntPoint kStreetEmpty(400, 150);    // sky
const TIntPoint kStreetGear(560, 640);     // the gear
const TIntPoint kStreetShopWindow(300, 360);  // no picture: a 100 x 100 square
const TIntPoint kStreetDoor(720, 520);     // exit_door
const TIntPoint kShopKey(420, 380);
const TIntPoint kShopSpring(250, 300);
const TIntPoint kShopClock(560, 300);
const TIntPoint kShopOutside(60, 60);      // outside the close-up's frame: back to the street
const TIntPoint kShopWatch(300, 529);      // the pocket watch's face (tools/make_camera_art.py)
const TIntPoint kShopHourglass(600, 580);  // the hourglass's bottom board
const TIntPoint kShopDesk(400, 200);       // the desk, away from every object
const TIntPoint kBagSlot0(190, 718);       // the bag's first slot, shown
// The HUD: the hint button, a spot of the bag icon's area, and the middle of task-list row r.
const TIntPoint kHintButton(881, 517);
const TIntPoint kBagIcon(951, 650);
TIntPoint TaskRow(int r) { return TIntPoint(920, 80 + 36 * r + 18); }

class SamplePlayThrough : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        // The game's penalty cursor, so that the penalty's progress frame has somewhere to go.
        cursors->RegisterCursor(8, "assets/interface/cursor/penalty.xml", 13, 30);
        RegisterMiniGames(gGameContext.miniGames);
        // The tutorial notes, which hold the level's tasks while they show, have a test of
        // their own (TutorialNotesInLevelOne).
        gProfileManager.Current().tutorial = 0;
    }
    void TearDown() override {
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        gProfileManager.Current().tutorial = 1;
        // The next test starts its level afresh: the default record keeps no saved game of this
        // one (its room switches and autosaves wrote one once the introduction was over).
        gProfileManager.Current().ResetProgress();
    }

    void Send(int type, const TIntPoint& p) { testsupport::SendEvent(TWindowManager::Instance(), type, p.x, p.y); }
    void Click(const TIntPoint& p) { testsupport::SendClick(TWindowManager::Instance(), p.x, p.y); }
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
    TQEGameInterfaceStateTask& TaskList() { return *hud.GetTaskState(); }
    int TaskIndex(const char* name) const { return gGameContext.levelLogic.FindTask(name); }
    // The row of that task, or null.
    const STaskRow* Row(const char* name) {
        const int r = TaskList().FindRow(TaskIndex(name));
        return r < 0 ? nullptr : &TaskList().rows[static_cast<size_t>(r)];
    }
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
        ASSERT_EQ(gGameContext.levelLogic.GetTaskCount(), 32);
        // The sample data is clean: no file read by the loader complains.
        EXPECT_EQ(log.Count("levels/"), 0);
        EXPECT_EQ(log.Count("cannot"), 0);
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
        ASSERT_NO_FATAL_FAILURE(PassTheIntroduction());
    }
    // The level opens with the introduction: three clicks move its captions on and end it, and
    // the scene then fades out; clicks on it reach no room.
    void PassTheIntroduction() {
        TQEMiniGameManager& games = gGameContext.miniGames;
        ASSERT_TRUE(RunUntil([&] { return games.fade == 1.0f; }, 16, 60));
        ASSERT_EQ(games.GetCurrentName(), "Intro");
        for (int click = 0; click < 3; ++click) {
            Click(kHallEmpty);
            Idle();
        }
        ASSERT_TRUE(RunUntil([&] { return games.fade == 0.0f; }, 16, 60));
        ASSERT_EQ(Stat("NumofClicks"), 0);
    }

    // Level two behind the loading screen, as a player who goes on from level one meets it.
    void LoadLevelTwo() {
        gGameContext.SetLevelName("level2");
        // The end of the story goes back to the menu, whose music start-up would play.
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("PlayMenuMusic = function() end"));
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
        ASSERT_EQ(RoomName(), "street");
        ASSERT_NO_FATAL_FAILURE(PassTheTaxiRide());
        // The clockmaker's dialog first: a click on each of its blocks once it is shown.
        const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
        ASSERT_TRUE(dialog.active);
        for (int block = 0; block < dialog.GetBlockCount(); ++block) {
            ASSERT_TRUE(RunUntil([&] { return dialog.currentBlock == block && dialog.fade == 1.0f; }, 16, 120));
            Click(kStreetEmpty);
        }
        ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 60));
        ASSERT_EQ(Stat("NumofClicks"), 0);
    }
    // Level two opens with the taxi ride, which three clicks end, and the three-hours caption,
    // which ends itself after 4 s; the clockmaker's dialog waits for both.
    void PassTheTaxiRide() {
        TQEMiniGameManager& games = gGameContext.miniGames;
        ASSERT_TRUE(RunUntil([&] { return games.fade == 1.0f; }, 16, 60));
        ASSERT_EQ(games.GetCurrentName(), "Taxi");
        EXPECT_FALSE(gGameContext.dialogPlayer.active);
        for (int click = 0; click < 3; ++click) {
            Click(kStreetEmpty);
            Idle();
        }
        ASSERT_TRUE(RunUntil([&] { return games.GetCurrentName() == "ThreeHours"; }, 16, 120));
        ASSERT_TRUE(RunUntil([&] { return games.fade == 0.0f; }, 100, 60));
        ASSERT_EQ(Stat("NumofClicks"), 0);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.dialogPlayer.active; }, 16, 10));
    }
    // The lock as start-up registered it.
    TKAZ_MiniGameLock* Lock() {
        for (int i = 0; i < gGameContext.miniGames.GetGameCount(); ++i)
            if (gGameContext.miniGames.GameAt(i)->name == "Lock")
                return dynamic_cast<TKAZ_MiniGameLock*>(gGameContext.miniGames.GameAt(i));
        return nullptr;
    }
    // A click on the strongbox in the hall: its task starts the lock, which fades in over the
    // room and holds the HUD on its task list.
    void StartLockFromTheStrongbox() {
        ASSERT_EQ(TaskState("open_strongbox"), kTaskActive);
        const int correct = Stat("CorrectClicks");
        Click(kHallStrongbox);
        EXPECT_EQ(Stat("CorrectClicks"), correct + 1);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
        EXPECT_EQ(TaskState("open_strongbox"), kTaskDone);
        EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Lock");
        ASSERT_TRUE(Lock() && Lock()->active);
        EXPECT_TRUE(hud.locked) << "the HUD keeps its task list";
        EXPECT_TRUE(gGameContext.sceneObjects.FindObject("strongbox")->visible) << "it stays in the hall";
        // Over the room: the brass of the lock's body, left of its wheels.
        const uint32_t body = testsupport::PixelAt(TakeWindowSnapshot(Game()), 175, 500);
        EXPECT_NEAR(static_cast<int>((body >> 16) & 0xFF), 196, 3);
        EXPECT_NEAR(static_cast<int>((body >> 8) & 0xFF), 160, 3);
        EXPECT_NEAR(static_cast<int>(body & 0xFF), 70, 3);
    }
    // The lock has opened: it ends 2 s later and fades out; the HUD has its modes back.
    void WaitForTheLockToEnd() {
        ASSERT_TRUE(Lock()->IsOpened());
        ASSERT_TRUE(RunUntil([&] { return !Lock()->active; }, 100, 25));
        EXPECT_FALSE(hud.locked);
        ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f; }, 100, 8));
    }
    // The phone game as start-up registered it.
    TKAZ_MiniGamePhone* PhoneGame() {
        for (int i = 0; i < gGameContext.miniGames.GetGameCount(); ++i)
            if (gGameContext.miniGames.GameAt(i)->name == "Phone")
                return dynamic_cast<TKAZ_MiniGamePhone*>(gGameContext.miniGames.GameAt(i));
        return nullptr;
    }
    // The number typed on the HUD phone's keys, then the call key.
    void Dial(const std::string& number) {
        for (char c : number) {
            Click(PhoneKey(c));
            Idle();
        }
        Click(kPhoneCall);
    }
    // The bag slid fully up with its one item grown in.
    bool BagShown() const { return bag.open && bag.hidden == 0.0f && bag.GetItemCount() == 1 && bag.GetItem(0)->appear == 1.0f; }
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

// Level one's tutorial notes for a player who wants them: the question first, then a note for
// each first step, each holding the level's tasks until it has gone. The key's note stays for
// other objects, the task list's note goes by itself, the bag's note waits for the bag icon and
// the close-up's note for the way out of it.
class SampleTutorial : public SamplePlayThrough {
protected:
    void SetUp() override {
        SamplePlayThrough::SetUp();
        SetUserFolder(user.Path());
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        ASSERT_EQ(gProfileManager.Current().tutorial, 1) << "a new profile wants the notes";
    }
    void TearDown() override {
        SamplePlayThrough::TearDown();
        SetUserFolder(noProfiles.Path());
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }

    const TQETutorialWindow& Note() const { return gGameContext.tutorial; }
    // The note of that file fully shown.
    bool NoteShown(const char* file) const {
        return Note().shown && Note().opening && Note().alpha == 1.0f &&
               Note().GetFileName() == TSharedString("assets/levels/tutorial/") + file;
    }
    // The tutorial flag that the profiles file holds for Ann; -1 when there is none.
    static int SavedFlag() {
        TQEProfileManager saved;
        saved.LoadProfiles();
        return saved.SelectProfile("Ann") ? saved.Current().tutorial : -1;
    }

    testsupport::TempDir user;
    testsupport::TempDir noProfiles;
};

// The question at (408, 200): "yes" 74 to the right of its centre, "no" 130.
const TIntPoint kTutorialYes(482, 200);
const TIntPoint kTutorialNo(538, 200);

TEST_F(SampleTutorial, TutorialNotesInLevelOne) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_question.cfg"); }, 16, 60));
    EXPECT_TRUE(Note().isQuestion);
    EXPECT_EQ(TaskState("tut_click"), kTaskActive) << "it waits for the question to go";

    // Yes: the answer is saved at once, and the next note follows once the question has gone.
    Click(kTutorialYes);
    EXPECT_EQ(Stat("NumofClicks"), 0) << "the note took the press";
    EXPECT_EQ(SavedFlag(), 1);
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_click.cfg"); }, 16, 60));
    EXPECT_EQ(Note().type, 1) << "TYPE_CLICK_OBJ";
    EXPECT_EQ(Note().parameter, "key");
    EXPECT_TRUE(Note().noteImage) << "the key's picture";
    EXPECT_EQ(Note().arrowX, 245);
    EXPECT_FLOAT_EQ(Note().arrowAngle, 0.6f);

    // The beetle is judged and taken under the note, which waits for the key.
    Click(kHallBeetle);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    IdleFrames(3);
    EXPECT_TRUE(NoteShown("level1_click.cfg"));
    EXPECT_EQ(TaskState("catch_bug"), kTaskActive) << "no task fires while a note shows";
    Click(kHallKey);
    EXPECT_FALSE(Note().opening);
    ASSERT_TRUE(RunUntil([&] { return !Note().shown; }, 16, 30));
    IdleFrames(2);
    EXPECT_EQ(TaskState("catch_bug"), kTaskDone);
    EXPECT_EQ(TaskState("find_key"), kTaskDone);

    // The task list's note shows for five seconds and goes by itself.
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_tasks.cfg"); }, 16, 60));
    const uint32_t shownAt = Note().showTime;
    ASSERT_TRUE(RunUntil([&] { return !Note().opening; }, 100, 60));
    EXPECT_GT(time.Now() - shownAt, 5000u);
    EXPECT_LE(time.Now() - shownAt, 5100u);
    ASSERT_TRUE(RunUntil([&] { return !Note().shown; }, 16, 30));

    // The first coin shows the bag icon, and the bag's note points at it. A press on the note
    // goes through to the wall behind it; the icon closes the note and opens the bag.
    Click(kHallCoin);
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_case.cfg"); }, 16, 60));
    EXPECT_TRUE(hud.bagEnabled);
    Click(TIntPoint(408, 130));
    EXPECT_TRUE(Note().opening);
    EXPECT_EQ(Stat("IncorrectClicks"), 1) << "the wall was judged";
    Click(kBagIcon);
    EXPECT_TRUE(hud.bagOpen);
    EXPECT_FALSE(Note().opening);
    ASSERT_TRUE(RunUntil([&] { return !Note().shown; }, 16, 30));
    Click(kBagIcon);
    EXPECT_FALSE(hud.bagOpen);

    // The desk: its note waits for the way out, and a find in the close-up leaves it. It shows
    // with the switch into the close-up, so that no press can leave the desk before it shows:
    // outside a close-up nothing would ever close it.
    Click(kHallDeskSpot);
    Idle();
    ASSERT_EQ(rooms.state, TQEGameRoomManager::kStateSwitching);
    EXPECT_TRUE(Note().shown);
    EXPECT_EQ(Note().GetFileName(), "assets/levels/tutorial/level1_leave.cfg");
    ASSERT_TRUE(RunUntil([&] { return SettledIn("desk"); }));
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_leave.cfg"); }, 16, 60));
    Click(kDeskCoin);
    EXPECT_TRUE(Note().opening);
    Click(kShopOutside);  // outside the close-up's frame
    EXPECT_FALSE(Note().opening);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("hall"); }));
    EXPECT_FALSE(Note().shown);
    ASSERT_TRUE(RunUntil([&] { return TaskState("find_coins") == kTaskDone; }, 16, 10));
    EXPECT_EQ(SavedFlag(), 1);
}

TEST_F(SampleTutorial, NoToTheQuestionShowsNoFurtherNote) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());
    ASSERT_TRUE(RunUntil([&] { return NoteShown("level1_question.cfg"); }, 16, 60));
    Click(kTutorialNo);
    EXPECT_EQ(gProfileManager.Current().tutorial, 0);
    EXPECT_EQ(SavedFlag(), 0);
    ASSERT_TRUE(RunUntil([&] { return !Note().shown; }, 16, 30));

    // The tasks that show notes fire and show nothing; the level goes on at once.
    ASSERT_TRUE(RunUntil([&] { return TaskState("tut_click") == kTaskDone; }, 16, 5));
    Click(kHallKey);
    ASSERT_TRUE(RunUntil([&] { return TaskState("tut_tasks") == kTaskDone; }, 16, 5));
    IdleFrames(2);
    EXPECT_FALSE(Note().shown);
    EXPECT_EQ(TaskState("arm_crate"), kTaskDone);
}

// Level one to its end by clicks alone, and level two loading under the closing game window.
TEST_F(SamplePlayThrough, LevelOneFinishedByClicksLoadsLevelTwo) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());

    // Hall: the key shows the crate in the garden (show_crate, then arm_crate, a frame each).
    Click(kHallKey);
    Click(kHallCog);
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
    Click(kGardenSpring);
    EXPECT_EQ(Stat("CorrectClicks"), 6);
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
    Click(kDeskClockHand);
    EXPECT_EQ(Stat("CorrectClicks"), 10);
    EXPECT_EQ(Stat("IncorrectClicks"), 0);
    EXPECT_EQ(Stat("SceneChanges"), 3);

    // find_coins and find_parts fire, but the strongbox in the hall is still shut. The note on
    // the desk gives its combination.
    IdleFrames(3);
    EXPECT_EQ(TaskState("find_coins"), kTaskDone);
    EXPECT_EQ(TaskState("find_parts"), kTaskDone);
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished);
    const SSceneObject* note = gGameContext.sceneObjects.FindObject("lock_note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->visible);
    EXPECT_EQ(note->Location, "desk");
    Click(kDeskOutside);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("hall"); }));

    // The lock: the knob refuses the wheels at 0000; the note's digits, dialled on the wheels
    // (the 9 and the 7 downwards, past 0), open it. None of its presses is a click in the room.
    ASSERT_NO_FATAL_FAILURE(StartLockFromTheStrongbox());
    const int clicks = Stat("NumofClicks");
    Click(kLockKnob);
    EXPECT_FALSE(Lock()->IsOpened());
    const TIntPoint dial[] = {LockUp(0), LockUp(0), LockDown(1), LockDown(3), LockDown(3), LockDown(3)};
    for (const TIntPoint& p : dial) {
        Click(p);
        Idle();
    }
    const std::vector<int> shown(Lock()->digits, Lock()->digits + TKAZ_MiniGameLock::kWheels);
    EXPECT_EQ(shown, std::vector<int>(TKAZ_MiniGameLock::kCombination,
                                      TKAZ_MiniGameLock::kCombination + TKAZ_MiniGameLock::kWheels));
    EXPECT_EQ(shown, std::vector<int>({2, 9, 0, 7})) << "the note's digits";
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished);
    Click(kLockKnob);
    EXPECT_EQ(Stat("NumofClicks"), clicks);
    ASSERT_NO_FATAL_FAILURE(WaitForTheLockToEnd());

    // The level logic goes on once the lock has gone: end_level fires, the level is over and
    // names level two.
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
    EXPECT_EQ(gGameContext.levelLogic.GetTaskCount(), 20);
    EXPECT_EQ(Stat("NumofClicks"), 0) << "a new level's statistics";
    EXPECT_FALSE(gGameContext.levelLogic.levelFinished);

    // Level two opens with the taxi ride and the three-hours caption, then the clockmaker's
    // dialog, which holds the street until the player has clicked through both of its blocks.
    ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
    ASSERT_NO_FATAL_FAILURE(PassTheTaxiRide());
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(dialog.active);
    EXPECT_EQ(dialog.GetFileName(), "assets/levels/dialogs/level2_clockmaker.cfg");
    ASSERT_EQ(dialog.GetBlockCount(), 2);
    EXPECT_TRUE(dialog.BlockAt(0)->upper.portrait && dialog.BlockAt(0)->lower.portrait) << "two speakers";
    EXPECT_TRUE(gSoundChannels.IsChannelBusy(dialog.BlockAt(0)->upper.voiceChannel)) << "Velmora's voice";
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 60));
    EXPECT_EQ(dialog.GetUpperText()->GetText(), TPlatform::Instance()->TextTable()->GetString("dlg_l2_shop_1"));
    Click(kStreetGear);
    EXPECT_EQ(Stat("NumofClicks"), 0) << "the press only moves the dialog on";
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("gear")->active);
    ASSERT_TRUE(RunUntil([&] { return dialog.currentBlock == 1 && dialog.fade == 1.0f; }, 16, 120));
    EXPECT_TRUE(dialog.BlockAt(1)->upper.illustration) << "the clock in the middle of the scene";
    Click(kStreetGear);
    ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 60));
    EXPECT_EQ(Stat("NumofClicks"), 0);

    // The street answers clicks again.
    Click(kStreetGear);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    Idle();
    EXPECT_EQ(TaskState("find_gear"), kTaskDone);
}

// The HUD of level one: the task list's rows with their counts and sums, the eleventh task
// waiting for a free row, the hint and its recharge, the silhouette panel following the finds,
// and the bag icon that a task shows.
TEST_F(SamplePlayThrough, HudTaskListHintAndBagIconInLevelOne) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());
    EXPECT_EQ(hud.currentState, kHudTaskList);

    // Ten rows at most, in task order; the spark waits for a free row.
    ASSERT_EQ(TaskList().rows.size(), 10u);
    const char* listed[] = {"find_key", "find_coins", "find_parts", "bag_gate", "go_garden", "open_desk",
                            "take_letter", "shoot_statue", "light_lamp", "catch_bug"};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(TaskList().rows[static_cast<size_t>(r)].task, TaskIndex(listed[r])) << r;
    EXPECT_EQ(Row("find_sparkle"), nullptr);
    EXPECT_EQ(TaskList().BuildRowText(*Row("find_coins")), "Find the coins x2 $ 25.50");
    EXPECT_EQ(TaskList().BuildRowText(*Row("find_parts")), "Clock parts x3");
    EXPECT_EQ(TaskList().BuildRowText(*Row("find_key")), "Find the brass key") << "one item: no count";
    EXPECT_TRUE(RunUntil([&] { return Row("find_coins")->state == STaskRow::kShown; }, 100, 6)) << "grown in";

    // The hint points at the key, the first task's item in the hall, and then recharges.
    Click(kHintButton);
    EXPECT_EQ(Stat("HintsUsed"), 1);
    EXPECT_GT(Stat("FirstHintTime"), 0);
    EXPECT_EQ(rooms.GetCurrentRoom()->hintAnimPos, TIntPoint(215, 390));
    EXPECT_FALSE(hud.buttons[kHudHintButton].enabled);
    Idle(100);
    Click(kHintButton);
    EXPECT_EQ(Stat("HintsUsed"), 1) << "not while it recharges";

    // The clock parts' silhouettes: the panel opens on a click of their row, and finding the
    // cog closes it and opens it again with the two parts left.
    Click(TaskRow(2));
    const int parts = TaskIndex("find_parts");
    EXPECT_EQ(TaskList().openTask, parts);
    ASSERT_TRUE(RunUntil([&] { return TaskList().panelAlpha == 1.0f; }));
    EXPECT_EQ(Row("find_parts")->silhouettes.size(), 3u);
    Click(kHallCog);
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("cog")->active) << "found";
    ASSERT_TRUE(RunUntil([&] { return TaskList().panelAlpha < 1.0f; }, 16, 3)) << "it closes";
    ASSERT_TRUE(RunUntil([&] { return TaskList().panelAlpha == 1.0f; }));
    EXPECT_EQ(TaskList().openTask, parts);
    EXPECT_EQ(Row("find_parts")->silhouettes.size(), 2u);
    EXPECT_EQ(TaskList().BuildRowText(*Row("find_parts")), "Clock parts x2");
    EXPECT_FLOAT_EQ(TaskList().RowBrightness(*Row("find_parts")), 0.4f) << "both parts left lie in other rooms";

    // The key's row leaves and the rows below slide up; then a waiting task gets the free row.
    Click(kHallKey);
    ASSERT_TRUE(RunUntil([&] { return Row("find_key") == nullptr; }));
    EXPECT_EQ(TaskList().rows[0].task, TaskIndex("find_coins"));
    // The key made the crate's task active: it takes the free row, and the spark still waits.
    ASSERT_TRUE(RunUntil([&] { return Row("open_crate") != nullptr; }));
    EXPECT_EQ(Row("find_sparkle"), nullptr);
    EXPECT_EQ(TaskList().rows.size(), 10u);
    EXPECT_EQ(TaskList().rows[0].y, 0.0f) << "slid into the first place";

    // The bag icon shows once the first coin is found; its area then opens and closes the bag.
    EXPECT_FALSE(hud.bagEnabled) << "the case waits for the first coin";
    Click(kBagIcon);
    EXPECT_FALSE(hud.bagOpen);
    Click(kHallCoin);
    Idle();
    EXPECT_TRUE(hud.bagEnabled);
    Click(kBagIcon);
    EXPECT_TRUE(hud.bagOpen);
    Idle();
    EXPECT_TRUE(bag.open) << "the game window hands the HUD's flag to the bag";
    Click(kBagIcon);
    EXPECT_FALSE(hud.bagOpen);
    Idle();
    EXPECT_FALSE(bag.open);

    // The recharge runs on the game's frame time (at most 0.1 s a frame) toward a minute.
    const int left = hud.hintTimer;
    EXPECT_GT(left, 0);
    IdleFrames(5);
    EXPECT_EQ(hud.hintTimer, left - 5 * 16);
    EXPECT_FALSE(hud.buttons[kHudHintButton].enabled);
}

// The strongbox's lock without its combination: the skip button refuses presses for the first
// 90 s of the game's own time, then opens the lock, and the hall takes clicks again.
TEST_F(SamplePlayThrough, StrongboxLockIsSkippedAfterNinetySeconds) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());
    ASSERT_NO_FATAL_FAILURE(StartLockFromTheStrongbox());
    TKAZ_MiniGameLock* lock = Lock();
    const float charge = lock->skipButton.lockLeft;
    EXPECT_GT(charge, 89.0f) << "the lock started a moment ago";
    const uint32_t started = time.Now();
    Click(kLockSkip);
    EXPECT_FALSE(lock->IsOpened());

    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++frames % 50 == 0 && !lock->skipButton.button.enabled) Click(kLockSkip);
        return lock->skipButton.button.enabled;
    }, 100, 1000));
    EXPECT_FALSE(lock->IsOpened()) << "no press opened it while it charged";
    EXPECT_GE(time.Now() - started + 1, static_cast<uint32_t>(charge * 1000.0f)) << "a frame of the game is at most 0.1 s";
    EXPECT_EQ(lock->digits[0], 0);
    Click(kLockSkip);
    EXPECT_TRUE(lock->ShowsCombination());
    ASSERT_NO_FATAL_FAILURE(WaitForTheLockToEnd());

    const int correct = Stat("CorrectClicks");
    Click(kHallKey);
    EXPECT_EQ(Stat("CorrectClicks"), correct + 1) << "the hall takes clicks again";
    Click(kHallStrongbox);
    EXPECT_EQ(Stat("CorrectClicks"), correct + 1) << "the strongbox is open";
    IdleFrames(2);
    EXPECT_EQ(gGameContext.miniGames.fade, 0.0f) << "no second lock";
}

// Level two's bag items: each one taken in the scene goes into the bag, which slides up; it is
// picked up from its slot, sent back by a miss, and used on its clock, which fires the task.
// The mended shop clock brings the camera, and two photos are taken in the shop.
TEST_F(SamplePlayThrough, LevelTwoBagItemsAreUsedOnTheScene) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelTwo());
    EXPECT_FALSE(bag.open);

    // The oil can flies to the bag's next slot and arrives in the bag, which then opens.
    Click(kStreetOilcan);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(gGameContext.sceneObjects.FindObject("oilcan")->flyTarget, TIntPoint(190, 718 + bag.panelTexture->GetHeight()));
    ASSERT_TRUE(RunUntil([&] { return BagShown(); }, 16));
    EXPECT_EQ(bag.GetItem(0)->id, "oilcan");

    // Picked up: the press stays with the bag, and the item follows the pointer.
    Click(kBagSlot0);
    ASSERT_TRUE(bag.GetSelectedItem());
    EXPECT_EQ(cursors->currentCursor, 4);
    EXPECT_EQ(Stat("NumofClicks"), 1) << "the scene never saw the press";
    Send(kEventMotion, TIntPoint(300, 250));
    EXPECT_EQ(bag.pointerX, 300);

    // A miss in the street is a wrong click and sends the oil can back to its slot.
    Click(kStreetEmpty);
    EXPECT_EQ(Stat("IncorrectClicks"), 1);
    EXPECT_EQ(bag.GetItem(0)->returnTimer, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !bag.GetSelectedItem(); }, 16, 30));
    EXPECT_EQ(cursors->currentCursor, 0);

    // Picked up again and used on the street clock: the task fires, the empty bag closes.
    Click(kBagSlot0);
    ASSERT_TRUE(bag.GetSelectedItem());
    Click(kStreetClock);
    EXPECT_EQ(Stat("CorrectClicks"), 2);
    EXPECT_EQ(TaskState("oil_clock"), kTaskActive) << "fired in the next frame";
    Idle();
    EXPECT_EQ(TaskState("oil_clock"), kTaskDone);
    EXPECT_EQ(bag.GetItemCount(), 0);
    EXPECT_FALSE(bag.open);

    // The gear, and into the clock shop: the key, and the spring, whose picture in the bag is
    // an animation.
    Click(kStreetGear);
    Click(kStreetShopWindow);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("clock_shop"); }));
    Click(kShopKey);
    Click(kShopSpring);
    EXPECT_EQ(Stat("CorrectClicks"), 5);
    ASSERT_TRUE(RunUntil([&] { return BagShown(); }, 16));
    const TAnimatedSpriteRef spring = TAnimatedSprite::Cast(bag.GetItem(0)->sprite);
    ASSERT_TRUE(spring);
    EXPECT_TRUE(spring->IsPlaying());
    Click(kBagSlot0);
    ASSERT_TRUE(bag.GetSelectedItem());
    Click(kShopClock);
    Idle();
    EXPECT_EQ(TaskState("fix_shop_clock"), kTaskDone);
    EXPECT_FALSE(bag.open);

    // The mended clock brings the camera: the HUD switches to it while the clockmaker asks for
    // two photos, and his dialog holds the shop meanwhile.
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(RunUntil([&] { return dialog.active; }, 16, 3));
    EXPECT_EQ(hud.requestedState, kHudCamera);
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 120));
    Click(kShopDesk);
    ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 60));
    EXPECT_EQ(hud.currentState, kHudCamera);
    TQEGameInterfaceStateCamera& camera = *hud.GetCameraState();
    ASSERT_EQ(camera.photos[0].state, SCameraPhoto::kWaiting);
    ASSERT_EQ(camera.photos[1].state, SCameraPhoto::kWaiting);
    EXPECT_EQ(camera.photos[0].caption->GetText(), "Pocket watch");
    EXPECT_EQ(camera.photos[1].caption->GetText(), "Hourglass");
    EXPECT_EQ(camera.photos[2].state, SCameraPhoto::kEmpty);
    Send(kEventMotion, kShopWatch);
    EXPECT_EQ(cursors->currentCursor, 3) << "the camera cursor";

    // In the camera the close-up is not left: a press outside it is a wrong click.
    Click(kShopOutside);
    Idle();
    EXPECT_TRUE(SettledIn("clock_shop"));
    EXPECT_EQ(Stat("IncorrectClicks"), 2);

    // Each photo is cut from the shop as it looks, appears on its subject and flies to its slot.
    Click(kShopWatch);
    EXPECT_EQ(Stat("CorrectClicks"), 7);
    Idle();
    ASSERT_EQ(camera.photos[0].state, SCameraPhoto::kTaken);
    ASSERT_TRUE(camera.photos[0].image);
    EXPECT_EQ(testsupport::PixelAt(camera.photos[0].image, 44, 44),
              testsupport::PixelAt(camera.roomSnapshot, 300, 520));
    EXPECT_EQ(testsupport::PixelAt(camera.photos[0].image, 44, 44) >> 24, 255u);
    Click(kShopHourglass);
    EXPECT_EQ(Stat("CorrectClicks"), 8);
    ASSERT_TRUE(RunUntil([&] { return TaskState("photo_clocks") == kTaskDone; }, 16, 5));
    // The two land and fade out together; then the task list comes back.
    ASSERT_TRUE(RunUntil([&] { return camera.photos[1].state == SCameraPhoto::kFading; }));
    EXPECT_EQ(camera.photos[0].state, SCameraPhoto::kFading);
    EXPECT_EQ(hud.currentState, kHudCamera) << "while the photos show";
    ASSERT_TRUE(RunUntil([&] { return camera.photos[0].state == SCameraPhoto::kEmpty; }));
    ASSERT_TRUE(RunUntil([&] { return hud.currentState == kHudTaskList; }));
    EXPECT_TRUE(RunUntil([&] { return Row("photo_clocks") == nullptr; }, 16, 1))
        << "a done photo task's row leaves at the list's first update";

    // Back in the street the door shows again and ends the story.
    Click(kShopOutside);
    ASSERT_TRUE(RunUntil([&] { return SettledIn("street"); }));
    ASSERT_TRUE(RunUntil([&] { return gGameContext.sceneObjects.FindObject("exit_door")->visible; }, 16, 10));
    EXPECT_EQ(Stat("IncorrectClicks"), 2);
    Click(kStreetDoor);
    EXPECT_EQ(TaskState("the_end"), kTaskActive);
    // The door leads on to level three, the clockmaker's workshop, with an empty bag.
    ASSERT_TRUE(RunUntil([&] { return gGameContext.levelLogic.levelFinished; }, 16, 3));
    EXPECT_EQ(gGameContext.GetLevelName(), "level3");
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr && GameShown(); }));
    EXPECT_EQ(RoomName(), "workshop");
    EXPECT_EQ(bag.GetItemCount(), 0);
}

// The telephone on the hall's wall switches the HUD to its phone, and the call task starts the
// phone game: the note with the clockmaker's numbers over the room, the keypad over the note. A
// wrong number rings and plays the phone dialog; the shop's number ends the game and gives the HUD
// its task list back.
TEST_F(SamplePlayThrough, TelephoneCallsTheClockmakerInLevelOne) {
    ASSERT_NO_FATAL_FAILURE(LoadLevelOne());
    ASSERT_EQ(TaskState("use_telephone"), kTaskActive);
    EXPECT_EQ(TaskState("call_clockmaker"), kTaskWaiting);
    Click(kHallTelephone);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    ASSERT_TRUE(RunUntil([&] { return hud.currentState == kHudPhone; }, 100, 6));
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
    EXPECT_EQ(TaskState("call_clockmaker"), kTaskDone);
    EXPECT_EQ(gGameContext.miniGames.GetCurrentName(), "Phone");
    TKAZ_MiniGamePhone* game = PhoneGame();
    ASSERT_TRUE(game && game->active);
    EXPECT_EQ(game->acceptedNumbers, std::vector<TSharedString>({"24187", "3306"}));
    EXPECT_TRUE(hud.locked) << "the HUD stays on its phone";
    TQEGameInterfaceStatePhone* phone = hud.GetPhoneState();
    ASSERT_NE(phone, nullptr);

    // The note over the room, the keypad over it on the panel.
    const TTextureRef shot = TakeWindowSnapshot(Game());
    EXPECT_NEAR(testsupport::Red(testsupport::PixelAt(shot, kNotePaper.x, kNotePaper.y)), 248, 3);
    EXPECT_NEAR(testsupport::Red(testsupport::PixelAt(shot, kPhoneKeyFace.x, kPhoneKeyFace.y)), 242, 3);
    // The room takes no click while the game shows.
    const int clicks = Stat("NumofClicks");
    Click(kHallKey);
    EXPECT_EQ(Stat("NumofClicks"), clicks);
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("key")->active);

    // A wrong number: it rings, and when the ring is over the phone dialog plays.
    Dial("11");
    const uint32_t called = time.Now();
    EXPECT_EQ(hud.dialledNumber, "11");
    EXPECT_EQ(phone->GetNumber(), "11");
    const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
    ASSERT_TRUE(RunUntil([&] { return dialog.active; }, 100, 25));
    EXPECT_GE(time.Now() - called, 1600u) << "after the ring";
    EXPECT_EQ(dialog.GetFileName(), "assets/levels/dialogs/dialog_phone.cfg");
    EXPECT_EQ(hud.dialledNumber, "") << "judged once";
    EXPECT_EQ(phone->GetNumber(), "") << "cleared when the ring ended";
    EXPECT_TRUE(game->active);
    ASSERT_TRUE(RunUntil([&] { return dialog.fade == 1.0f; }, 16, 120));
    EXPECT_EQ(dialog.GetUpperText()->GetText(), TPlatform::Instance()->TextTable()->GetString("dlg_phone_1"));
    Click(kHallEmpty);
    ASSERT_TRUE(RunUntil([&] { return !dialog.active; }, 16, 60));
    EXPECT_EQ(Stat("NumofClicks"), clicks) << "neither the keypad nor the dialog is a click in the room";

    // The shop's number on the note: the game ends after the ring, without a dialog, and the
    // HUD goes back to its task list.
    Dial("24187");
    EXPECT_EQ(hud.dialledNumber, "24187");
    ASSERT_TRUE(RunUntil([&] { return !game->active; }, 100, 25));
    EXPECT_FALSE(dialog.active);
    EXPECT_FALSE(hud.locked);
    ASSERT_TRUE(RunUntil([&] { return gGameContext.miniGames.fade == 0.0f && hud.currentState == kHudTaskList; },
                         100, 8));
    Click(kHallKey);
    EXPECT_EQ(Stat("CorrectClicks"), 2) << "the hall takes clicks again";
    Click(kHallTelephone);
    EXPECT_EQ(Stat("CorrectClicks"), 2) << "the call is made";
    IdleFrames(3);
    EXPECT_EQ(hud.currentState, kHudTaskList);
}

// ------------------------------------------------------------------ the pause menu

// The game as it starts for the player: the game's script functions, the pause menu connected,
// "scripts/mainloop.lua" with the logos clicked away and the story started from the main menu,
// level one shown; a user folder of its own for what the menus save.
class SamplePauseMenu : public SamplePlayThrough {
protected:
    void SetUp() override {
        SamplePlayThrough::SetUp();
        SetUserFolder(user.Path());
        gProfileManager.LoadProfiles();
        gProfileManager.Current().tutorial = 0;
        TQESettings::Create();
        TQESettings::GetInstance()->ConnectPlayTime(&gGameContext.playTimeBase, &gGameContext.playTime);
        RegisterScriptFunctions();
        RegisterWindowTypes();
        SetPauseMenuOpener(&OpenPauseMenu);
    }
    void TearDown() override {
        SetPauseMenuOpener(nullptr);
        TQESettings::Destroy();
        SamplePlayThrough::TearDown();
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }

    void StartTheGame() {
        ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
        for (int logo = 0; logo < 2; ++logo) {
            ASSERT_TRUE(RunUntil([&] { return Shown("logo"); }));
            Click(TIntPoint(500, 400));
            ASSERT_TRUE(RunUntil([&] { return !Shown("logo"); }));
        }
        ASSERT_TRUE(RunUntil([&] { return Shown("mainmenu"); }));
        // The menu's "Play" for a player; without one the menu would ask for a player first, so
        // the level starts as "Play" starts it.
        if (gProfileManager.GetProfileCount() > 0)
            Click(kPlay);
        else
            ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
        ASSERT_EQ(RoomName(), "hall");
        ASSERT_NO_FATAL_FAILURE(PassTheIntroduction());
    }
    // Escape as the platform delivers it: the key, then its character.
    void PressEscape() {
        TPlatformEvent e;
        e.type = kEventKeyDown;
        e.code = kKeyEscape;
        manager->DispatchEvent(e);
        e.type = kEventCharacter;
        manager->DispatchEvent(e);
        e.type = kEventKeyUp;
        manager->DispatchEvent(e);
    }
    // A fade screen of that name on top of everything and fully shown.
    bool Shown(const char* name) {
        TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(Find(name));
        return screen && manager->TopModal() == screen && screen->GetCurrentAlpha() == 1.0f;
    }
    bool UserFileExists(const char* name) const { return std::filesystem::exists(user.Path() + "/" + name); }
    // The game started for a player with a profile of their own (the default record is never stored).
    void PlayAs(const char* name) {
        ASSERT_TRUE(gProfileManager.AddProfile(name));
        ASSERT_TRUE(gProfileManager.SelectProfile(name));
        gProfileManager.Current().tutorial = 0;
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
    }
    // The saved game's length in the profiles file for that player; 0 without one.
    uint32_t StoredStateLength(const char* name) const {
        std::ifstream in(user.Path() + "/profiles.dat", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<SPlayerProfile> records;
        ReadProfilesFile(bytes.str(), records);
        for (const SPlayerProfile& p : records)
            if (p.GetName() == name) return p.stateLength;
        return 0;
    }

    // The buttons of the pause menu and of the questions (data/scripts/*.lua).
    const TIntPoint kResume{512, 338}, kToMenu{512, 418}, kQuit{512, 498}, kYes{392, 454}, kNo{632, 454};
    const TIntPoint kMenuButton{926, 745};
    const TIntPoint kPlay{512, 384};  // the main menu's "Play"
    testsupport::TempDir user;
};

// Escape opens the pause menu over the game, which stands still under it, and Escape resumes;
// the HUD's menu button opens it too, and "Resume" lets the game go on.
TEST_F(SamplePauseMenu, EscapeAndTheMenuButtonOpenThePauseMenuWhichResumes) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    Click(kHintButton);
    const int recharge = hud.hintTimer;
    ASSERT_GT(recharge, 0);

    PressEscape();
    ASSERT_NE(Find("PauseWindow"), nullptr);
    EXPECT_TRUE(hud.paused);
    EXPECT_TRUE(gSoundChannels.IsChannelBusy(0)) << "the menu's sound";
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); })) << "the Escape that opened it did not close it";
    IdleFrames(20);
    EXPECT_EQ(hud.hintTimer, recharge) << "the game stands still under the menu";
    const int clicks = Stat("NumofClicks");
    Click(kHallKey);
    EXPECT_EQ(Stat("NumofClicks"), clicks) << "the scene takes no clicks";
    EXPECT_TRUE(gGameContext.sceneObjects.FindObject("key")->active);
    PressEscape();
    EXPECT_FALSE(hud.paused);
    ASSERT_TRUE(RunUntil([&] { return Find("PauseWindow") == nullptr && GameShown(); }));
    EXPECT_EQ(manager->TopModal(), Game());
    Idle();
    EXPECT_LT(hud.hintTimer, recharge) << "the recharge goes on";

    Click(kMenuButton);
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); }));
    EXPECT_TRUE(hud.paused);
    Click(kResume);
    EXPECT_FALSE(hud.paused);
    ASSERT_TRUE(RunUntil([&] { return Find("PauseWindow") == nullptr; }));
    Click(kHallKey);
    EXPECT_EQ(Stat("CorrectClicks"), 1) << "the game takes clicks again";
}

// "Quit" asks first and "No" goes back to the pause menu; "Main menu" asks too, and "Yes"
// saves the game into the player's profile, closes the game and fades the loading screen out to
// the main menu.
TEST_F(SamplePauseMenu, ThePauseMenuGoesBackToTheTitleScreen) {
    ASSERT_NO_FATAL_FAILURE(PlayAs("Ann"));
    PressEscape();
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); }));
    Click(kQuit);
    ASSERT_TRUE(RunUntil([&] { return Shown("YesNoQuitGame"); }));
    PressEscape();  // Escape answers no
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); }));
    Click(kQuit);
    ASSERT_TRUE(RunUntil([&] { return Shown("YesNoQuitGame"); }));
    Click(kNo);
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); }));
    EXPECT_FALSE(manager->IsQuitRequested());

    Click(kToMenu);
    ASSERT_TRUE(RunUntil([&] { return Shown("YesNoMenu"); }));
    Click(kYes);
    EXPECT_EQ(Find("YesNoMenu"), nullptr);
    EXPECT_GT(StoredStateLength("Ann"), 0u) << "the game saved";
    EXPECT_TRUE(WindowCast<TQELoadingWindow>(Find("loading"))->GetSnapshot()) << "the game's last picture";
    ASSERT_TRUE(RunUntil([&] { return Find("GameWindow") == nullptr; }, 16, 5)) << "closed without a fade";
    EXPECT_EQ(Find("PauseWindow"), nullptr);
    EXPECT_EQ(gGameContext.loadStep, 0);
    ASSERT_TRUE(RunUntil([&] { return Find("loading") == nullptr; }));
    EXPECT_EQ(manager->TopModal(), Find("mainmenu")) << "the main menu";
    EXPECT_EQ(gGameContext.loadStep, 0) << "no level loads on the way out";
    EXPECT_FALSE(manager->IsQuitRequested());
}

// "Quit" and "Yes" end the game with the settings and the profiles saved, the running level in
// the player's profile.
TEST_F(SamplePauseMenu, ThePauseMenuQuitsTheGameWithTheGameSaved) {
    ASSERT_NO_FATAL_FAILURE(PlayAs("Ann"));
    Click(kHallKey);
    Click(kMenuButton);
    ASSERT_TRUE(RunUntil([&] { return Shown("PauseWindow"); }));
    Click(kQuit);
    ASSERT_TRUE(RunUntil([&] { return Shown("YesNoQuitGame"); }));
    // While the question is open the pause menu stays as it is.
    OpenPauseMenu();
    EXPECT_EQ(manager->TopModal(), Find("YesNoQuitGame"));
    Click(kYes);
    EXPECT_TRUE(manager->IsQuitRequested());
    EXPECT_TRUE(UserFileExists("settings.cfg"));
    EXPECT_GT(StoredStateLength("Ann"), 0u) << "the running level in Ann's profile";
}

// The window's close button quits through QuitGame, the game saved as by the pause menu.
TEST_F(SamplePauseMenu, TheCloseButtonQuitsWithTheGameSaved) {
    ASSERT_NO_FATAL_FAILURE(PlayAs("Ann"));
    Click(kHallKey);
    Idle();
    HandleGameEvent(TPlatform::Instance(), TPlatformEvent{kEventCloseRequested, 0, 0, 0, 0});
    EXPECT_TRUE(manager->IsQuitRequested());
    EXPECT_TRUE(UserFileExists("settings.cfg"));
    EXPECT_GT(StoredStateLength("Ann"), 0u);
    EXPECT_EQ(TaskState("find_key"), kTaskDone);
}

}  // namespace

// The saved game on a level of the test's own, loaded by the staged loader as the loading
// screen loads it: what the running level writes into the profile, what comes back when the
// level loads again, and the saves and restores that must not happen.
#include <cstring>
#include <string>
#include <vector>

#include "frame/PlayerProfile.h"
#include "frame/ProfileManager.h"
#include "hud/TaskListState.h"
#include "minigames/MiniGameBase.h"
#include "play/GameRoom.h"
#include "play/SavedGame.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using logictest::Block;
typedef std::vector<uint8_t> TBytes;

// A state for the phone's slot, which its own state fills later.
class PlainState : public TQEGameInterfaceState {
public:
    void Draw(float) override {}
    void Load() override {}
    void Update(float) override {}
    bool OnMouseDown(const TIntPoint&) override { return false; }
    bool OnMouseMove(const TIntPoint&) override { return false; }
    void Release() override {}
};

// A mini-game that plays until told to end and notes the parameters it was started with.
class WaitingGame : public TQEMiniGameBase {
public:
    // Start and Update mimic a real game through the base's active flag. The text noted here is
    // what follows the "=" of the start line: "Lock=4321" arrives as "4321", so the tests can tell
    // which parameters a restore passed on.
    void Start(const TSharedString& parameter) override {
        active = true;
        starts.push_back(parameter);
    }
    // Setting endNow ends nothing by itself; the flag drops at the next Update. That gives a test
    // a game that is over while its window still fades.
    void Update(float) override {
        if (endNow) active = false;
    }
    std::vector<TSharedString> starts;
    bool endNow = false;
};

// The order matters: the record keeps darkness by room index, and a level without a saved game
// opens in "hall", the first room. Tests therefore save in "street", so that a restored room can
// be told from a fresh start.
const char kRooms[] =
    "hall\nassets/bg\n\n\n\n-\n"
    "street\nassets/bg\n\n\n\n-\n"
    "desk\nassets/bg\nhall\n\n\n-\n";
// The box names find_coins twice on purpose: a restore that merged equal links, or added the saved
// ones to the file's, would not end with the right number. The coin has to stay last, because one
// case below cuts the text at its name to get a level with one object fewer.
const char kObjects[] =
    "key\n100,100,0\nassets/key.png\n1.0,1.0\nMouseClick=find_key\nLocation=hall\n-\n"
    "lamp\n200,200,0\nassets/lamp.xml\n1.0,1.0\n\nLocation=street\n-\n"
    "box\n300,300,0\n\n1.0,1.0\nMouseClick=find_coins-find_key-find_coins\nLocation=street\n-\n"
    "coin\n400,400,0\n\n1.0,1.0\nMouseClick=find_coins\nLocation=desk\n-\n";
// Task indexes follow this order: find_key 0, find_coins 1, open_box 2, finish 3. Tests that write
// into tasks[0] and tasks[1] of a record, or ask the list for row 1, depend on it.
std::string Tasks() {
    return Block("find_key", "", "Find") + Block("find_coins", "", "Find") + Block("open_box", "find_key", "Find") +
           Block("finish", "open_box", "QuitLevel:level2");
}

class SavedGameLevel : public roomstest::PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("assets/key.png", testpng::Solid(16, 16, 0xFFFFFFFFu));
        data.Write("assets/lamp.png", testpng::Solid(32, 8, 0xFFFFFFFFu));
        // Four frames of 100 ms each make the frame easy to work out from the time: 250 ms into
        // "on" is frame 2. "DoAnim" runs once and "on" loops, so a restored lamp playing "on"
        // cannot be mistaken for a freshly loaded one.
        data.Write("assets/lamp.xml",
                   "<animation image=\"lamp.png\"><frames width=\"8\" height=\"8\" count=\"4\"/>"
                   "<sequence name=\"DoAnim\" frames=\"0-3\" ms=\"100\" loop=\"0\"/>"
                   "<sequence name=\"on\" frames=\"0-3\" ms=\"100\" loop=\"1\"/></animation>");
        std::string talk;
        for (int i = 0; i < 3; ++i) talk += "line" + std::to_string(i) + ";0;\n\n-\n";
        data.Write("dialogs/talk.cfg", talk);
        WriteLevel("level1", kRooms, kObjects, Tasks());
        // The profile belongs to the global manager and outlives a test. Without this reset, the
        // first Load would restore whatever the test before had saved.
        ResetProfileState();
        game.reset(new WaitingGame);
        gGameContext.miniGames.RegisterMiniGame("Lock", game);
    }
    // The level goes first, while the game it may have started is still registered. The registry
    // is global too, so it has to let go of this test's game before the next test registers its
    // own under the same name.
    void TearDown() override {
        gGameContext.ResetLevel();
        gGameContext.miniGames.games.clear();
        ResetProfileState();
        PlayWorld::TearDown();
    }

    static SPlayerProfile& Profile() { return gProfileManager.Current(); }
    // A length of 0 is what marks the profile as having no saved game; zeroing the bytes as well
    // keeps leftovers of a longer record from sitting behind a shorter one.
    static void ResetProfileState() {
        Profile().stateLength = 0;
        std::memset(Profile().state, 0, sizeof(Profile().state));
    }
    void WriteLevel(const std::string& name, const std::string& roomFile, const std::string& objects,
                    const std::string& logic) {
        data.Write("levels/" + name + "/level.cfg", roomFile);
        data.Write("levels/" + name + "/objects.cfg", objects);
        data.Write("levels/" + name + "/logic.cfg", logic);
    }
    // The level afresh through every loader step, the saved game of the profile at step 16.
    // The phone's slot is filled once the HUD has made its states. The loading's log lines go
    // to loadLog (the test data has no HUD pictures).
    void Load(const char* name = "level1") {
        testsupport::LogCapture log;
        gGameContext.ResetLevel();
        gGameContext.SetLevelName(name);
        // The slot is filled between two steps, well before step 16, because a saved game may name
        // the phone as the current HUD state and the restore then needs a state object there.
        while (!gGameContext.LoadStep())
            if (gGameContext.loadStep == 3) hud.states[kHudPhone].reset(new PlainState);
        loadLog = log.Lines();
    }
    int LoadLogCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : loadLog) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The HUD's state switch and the task list's rows settle.
    void SettleHud() {
        // Twenty updates of 0.1 s make two seconds, in small steps so that the switch and the row
        // animations pass through their phases as they would over ordinary frames.
        for (int i = 0; i < 20; ++i) hud.Update(0.1f);
    }
    // The running level's record, as a save now would write it.
    static TBytes Record() {
        // This goes past the profile, so a test can compare the running level with saved bytes
        // without changing them. Two equal records stand for two equal level states throughout
        // these tests.
        SSavedGame game;
        CollectSavedGame(game);
        TBytes bytes;
        EXPECT_TRUE(WriteSavedGame(game, bytes));
        return bytes;
    }
    static TBytes ProfileBytes() { return TBytes(Profile().state, Profile().state + Profile().stateLength); }
    // The bytes must fit the profile's state buffer, as nothing here checks their number.
    // Resetting first leaves zeros behind a shortened record, so its cut end is not followed by
    // the old bytes.
    static void SetProfileBytes(const TBytes& bytes) {
        ResetProfileState();
        std::memcpy(Profile().state, bytes.data(), bytes.size());
        Profile().stateLength = static_cast<uint32_t>(bytes.size());
    }
    // An unknown name fails the test but does not stop it: the first task is returned so that the
    // caller still has a valid reference. The level must therefore have at least one task.
    SLogicTask& Task(const char* name) {
        const int i = gGameContext.levelLogic.FindTask(name);
        EXPECT_GE(i, 0) << name;
        return gGameContext.levelLogic.tasks[static_cast<size_t>(i < 0 ? 0 : i)];
    }
    static SSceneObject& Object(const char* name) { return *gGameContext.sceneObjects.FindObject(name); }
    static TAnimatedSpriteRef Lamp() { return TAnimatedSprite::Cast(Object("lamp").sprite); }
    TSharedString RoomName() const {
        TQEGameRoom* room = rooms.GetCurrentRoom();
        return room ? room->name : TSharedString("-");
    }

    // Halfway through the level: every part of the record in use.
    void PlayHalfway() {
        // The states are set directly instead of by running tasks, so no follow-up task changes
        // the level behind the test's back. The values differ from a fresh level's, otherwise a
        // field that was not restored would go unnoticed.
        rooms.FindRoom("street")->darkness = TQEGameRoom::kDarkDimmed;
        rooms.FindRoom("desk")->darkness = TQEGameRoom::kDarkSpotlight;
        rooms.SwitchRoomByName("street", false);  // still cross-fading when saved
        Task("find_key").state = kTaskDone;
        Task("open_box").state = kTaskActive;
        Task("find_coins").counter = -1234;
        Object("key").visible = false;
        Object("key").active = false;
        Object("lamp").PlayAnim("on");
        // 250 ms at 100 ms a frame is two full frames and a half, hence frame 2. Stopping there
        // gives the record an animation that stands still in the middle, which must not start
        // again on loading.
        time.Advance(250);
        ASSERT_EQ(Lamp()->GetCurrentFrame(), 2);
        Lamp()->StopAnimation();
        // A link the level's commands add during play, to the file's three.
        gGameContext.sceneObjects.AddTaskToObject("box", "open_box", gGameContext.levelLogic.FindTask("open_box"));
        hud.SetState(kHudPhone);
        hud.bagEnabled = true;
        hud.ShowOverlay(true, "assets/interface/map", -5, 600);
        SettleHud();  // the found key's row leaves the list: it is marked completed
        hud.bagOpen = true;
        // One item carries the two optional offsets after its picture and the other leaves them
        // out, so both forms of the item text pass through the record.
        bag.AddItem("key,assets/items/key,-20,-20");
        bag.AddItem("coin,assets/coin.png");
        gGameContext.dialogPlayer.StartDialog("dialogs/talk.cfg", 1, true, true);
        gGameContext.miniGames.Start("Lock=4321", false);
    }

    boost::shared_ptr<WaitingGame> game;
    std::vector<std::string> loadLog;
};

TEST_F(SavedGameLevel, TheLevelInTheTestVectorsStateWritesItByteForByte) {
    WriteLevel("vector", "hall\nassets/bg\n\n\n\n-\nstreet\nassets/bg\n\n\n\n-\n",
               "thing\n100,100,0\n\n1.0,1.0\nMouseClick=task1\nLocation=hall\n-\n", Block("task1", "", "Find"));
    Load("vector");
    Task("task1").state = kTaskDone;
    Object("thing").visible = false;
    Object("thing").active = false;
    hud.bagEnabled = true;
    hud.bagOpen = false;
    // The buffer is filled with a value other than zero so that the loop at the end proves
    // something: the save has to clear the whole rest of the buffer behind its 46 bytes, not just
    // leave it alone.
    std::memset(Profile().state, 0xAA, sizeof(Profile().state));

    ASSERT_TRUE(SaveGameState(Profile()));
    const TBytes vector = {0x02, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 'h',  'a',  'l',  'l',  0x01,
                           0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 't',  'a',  's',
                           'k',  '1',  0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(ProfileBytes(), vector);
    for (size_t i = vector.size(); i < sizeof(Profile().state); ++i) ASSERT_EQ(Profile().state[i], 0) << i;
}

TEST_F(SavedGameLevel, AHalfwayLevelComesBackAsItWasSaved) {
    Load();
    PlayHalfway();
    ASSERT_TRUE(SaveGameState(Profile()));
    const TBytes saved = ProfileBytes();
    // The save and a record collected by hand must agree before anything is reloaded; otherwise a
    // difference found later could come from the saving as well as from the restoring.
    EXPECT_EQ(saved, Record());

    // The level ends (its window, then the main function at shut-down) and loads again.
    gGameContext.ResetLevel();
    // The second reset finds an already empty level. It must do no harm, and in particular must
    // not disturb the bytes in the profile, which the next Load reads.
    gGameContext.ResetLevel();
    Load();
    SettleHud();
    EXPECT_EQ(Record(), saved) << "the same record: the same state";

    EXPECT_EQ(RoomName(), "street");
    EXPECT_EQ(rooms.state, TQEGameRoomManager::kStateNormal) << "restored at once, no cross-fade";
    EXPECT_EQ(rooms.FindRoom("street")->darkness, TQEGameRoom::kDarkDimmed);
    EXPECT_EQ(Task("find_key").state, kTaskDone);
    EXPECT_EQ(Task("find_coins").counter, -1234);
    EXPECT_FALSE(Object("key").visible);
    EXPECT_EQ(Lamp()->GetSequenceName(), "on");
    EXPECT_EQ(Lamp()->GetCurrentFrame(), 2);
    EXPECT_FALSE(Lamp()->IsPlaying());
    // The file's three links once each, and the fourth from the save, resolved.
    const std::vector<STaskLink>& links = Object("box").MouseClick;
    // Three links come from the file and one was added in play. Appending the saved links to the
    // file's would give seven, and dropping repeats would give three.
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[3].taskName, "open_box");
    // The record holds links by task name alone, so the index has to be looked up again after
    // loading; an index of -1 would leave the link dead although its name came back.
    EXPECT_EQ(links[3].taskIndex, gGameContext.levelLogic.FindTask("open_box"));
    // The HUD: its state, the overlay, the bag flags and the task list without the key's row.
    EXPECT_EQ(hud.currentState, kHudPhone);
    ASSERT_EQ(hud.overlays.size(), 1u);
    EXPECT_EQ(hud.overlays[0].x, -5);
    EXPECT_TRUE(hud.bagOpen);
    TQEGameInterfaceStateTask& list = *hud.GetTaskState();
    EXPECT_EQ(list.listed[static_cast<size_t>(gGameContext.levelLogic.FindTask("find_key"))],
              TQEGameInterfaceStateTask::kCompleted);
    EXPECT_EQ(list.FindRow(gGameContext.levelLogic.FindTask("find_key")), -1);
    EXPECT_GE(list.FindRow(gGameContext.levelLogic.FindTask("open_box")), 0);
    ASSERT_EQ(bag.GetItemCount(), 2);
    EXPECT_EQ(bag.GetItem(0)->holdOffsetX, -20);
    // On the screen: the dialog's second block at once, and the game with its parameters.
    EXPECT_TRUE(gGameContext.dialogPlayer.active);
    EXPECT_EQ(gGameContext.dialogPlayer.currentBlock, 1);
    EXPECT_EQ(gGameContext.dialogPlayer.fade, 1.0f);
    EXPECT_EQ(gGameContext.miniGames.fade, 1.0f);
    // The first entry is from PlayHalfway and the second from the restore. The same game object
    // sees both because resetting the level leaves the registered games in place.
    EXPECT_EQ(game->starts, (std::vector<TSharedString>{"4321", "4321"}));
}

TEST_F(SavedGameLevel, APlayingAnimationGoesOnFromItsFrame) {
    Load();
    Object("lamp").PlayAnim("on");
    time.Advance(150);
    ASSERT_EQ(Lamp()->GetCurrentFrame(), 1);
    ASSERT_TRUE(SaveGameState(Profile()));
    Load();
    EXPECT_EQ(Object("lamp").lastAnim, "on");
    EXPECT_EQ(Lamp()->GetCurrentFrame(), 1);
    EXPECT_TRUE(Lamp()->IsPlaying());
    // At most 50 ms of frame 1 had passed when the game was saved, so 120 ms more crosses one
    // frame boundary and not two, whether or not the restore keeps that part: 120 and 170 both lie
    // between 100 and 200.
    time.Advance(120);
    EXPECT_EQ(Lamp()->GetCurrentFrame(), 2);
}

TEST_F(SavedGameLevel, AnEmptyStateRestoresNothing) {
    Load();
    EXPECT_EQ(LoadLogCount("saved game"), 0);
    const TBytes fresh = Record();
    EXPECT_EQ(RoomName(), "hall");
    testsupport::LogCapture log;
    EXPECT_FALSE(LoadGameState(Profile()));
    EXPECT_EQ(Record(), fresh);
    EXPECT_EQ(log.Count("saved game"), 0);
}

TEST_F(SavedGameLevel, NothingIsWrittenOnceTheLevelIsFinished) {
    Load();
    // This first save gives the profile a length above 0, so the 0 asserted after the finish shows
    // that ending the level dropped the old state.
    ASSERT_TRUE(SaveGameState(Profile()));
    // The level's end moves the profile on to level two, with no saved game.
    gGameContext.levelLogic.ExecuteTask(gGameContext.levelLogic.FindTask("finish"));
    ASSERT_TRUE(gGameContext.levelLogic.levelFinished);
    ASSERT_EQ(Profile().GetLevelName(), "level2");
    ASSERT_EQ(Profile().stateLength, 0u);

    // While the window fades out: the direct save, the autosave and a door clicked.
    EXPECT_FALSE(SaveGameState(Profile()));
    SaveGameNow();
    rooms.SwitchRoomByName("street", false);
    EXPECT_EQ(Profile().stateLength, 0u) << "level one's state must not go into level two";
}

TEST_F(SavedGameLevel, NothingIsWrittenWhileNoLevelIsLoaded) {
    Load();
    // Everything the level loaded is still in memory here; the loader's step alone is set back.
    // The save has to go by that step, not by whether rooms or tasks happen to exist.
    gGameContext.loadStep = 17;
    EXPECT_FALSE(SaveGameState(Profile()));
    EXPECT_EQ(Profile().stateLength, 0u);
}

TEST_F(SavedGameLevel, TheAutosaveWaitsForTheTaskListsFlags) {
    Load();
    // The list keeps one flag per task, indexed like the tasks. Emptying it puts the HUD in the
    // moment before its first update, and SettleHud then fills it again, after which the same
    // autosave goes through.
    hud.GetTaskState()->listed.clear();
    SaveGameNow();
    EXPECT_EQ(Profile().stateLength, 0u);
    SettleHud();
    SaveGameNow();
    EXPECT_GT(Profile().stateLength, 0u);
}

TEST_F(SavedGameLevel, AGameFadingOutAfterItsEndIsNotSaved) {
    Load();
    gGameContext.miniGames.Start("Lock=1234", false);
    gGameContext.miniGames.Update(0.1f);
    SSavedGame playing;
    CollectSavedGame(playing);
    EXPECT_TRUE(playing.miniGameShown);
    EXPECT_EQ(playing.miniGameText, "Lock=1234");

    // It has ended and acted on the level; it is still fading out.
    game->endNow = true;
    gGameContext.miniGames.Update(0.1f);
    // The fade is still above 0, so it cannot serve as the sign of a running game. The record has
    // to follow the game's active flag instead.
    ASSERT_GT(gGameContext.miniGames.fade, 0.0f);
    SSavedGame ended;
    CollectSavedGame(ended);
    EXPECT_FALSE(ended.miniGameShown) << "a restore would play the finished game again";
}

TEST_F(SavedGameLevel, AStateOverTheBufferKeepsThePreviousSave) {
    Load();
    ASSERT_TRUE(SaveGameState(Profile()));
    const TBytes previous = ProfileBytes();
    // 255 links of 256 bytes each: far over 16384 bytes.
    for (int i = 0; i < 255; ++i) Object("box").MouseClick.push_back(STaskLink(TSharedString(std::string(256, 'x'))));
    // A second, small change is made along with the oversized links. If the refused save had
    // written any part of the new state, the task's byte would differ from the previous record.
    Task("find_key").state = kTaskDone;

    testsupport::LogCapture log;
    EXPECT_FALSE(SaveGameState(Profile()));
    EXPECT_EQ(ProfileBytes(), previous);
    EXPECT_EQ(log.Count("more than 16384 bytes"), 1);
    SaveGameNow();
    EXPECT_EQ(ProfileBytes(), previous);
    EXPECT_EQ(log.Count("more than 16384 bytes"), 1) << "one line for the run of refusals";

    // Cutting back to three leaves the file's own links. The next save fits again, and its bytes
    // differ from the old ones because find_key is now done.
    Object("box").MouseClick.resize(3);
    EXPECT_TRUE(SaveGameState(Profile()));
    EXPECT_NE(ProfileBytes(), previous);
}

TEST_F(SavedGameLevel, ACutOrDamagedStateRestoresNothing) {
    Load();
    PlayHalfway();
    ASSERT_TRUE(SaveGameState(Profile()));
    const TBytes saved = ProfileBytes();
    ResetProfileState();
    Load();
    const TBytes fresh = Record();

    testsupport::LogCapture log;
    // The loop starts at 1 since a length of 0 means no saved game and is passed over without a
    // log line. Each cut is tried on the same running level, so one that changed something before
    // being refused would show in the comparison and in all later rounds.
    for (size_t size = 1; size < saved.size(); ++size) {
        SetProfileBytes(TBytes(saved.begin(), saved.begin() + static_cast<long>(size)));
        ASSERT_FALSE(LoadGameState(Profile())) << size;
        ASSERT_EQ(Record(), fresh) << "cut to " << size << " bytes";
        ASSERT_EQ(log.Count("starts afresh"), static_cast<int>(size)) << "one line each";
    }
    // A length past the buffer is no state either.
    Profile().stateLength = SPlayerProfile::kStateSize + 1;
    EXPECT_FALSE(LoadGameState(Profile()));
    EXPECT_EQ(Record(), fresh);
}

namespace {

struct SLevelChange {
    const char* what;
    std::string rooms, objects, logic;
    const char* logged;
};

}  // namespace

// The row's three texts replace the level's files after the save, and its last text is the reason
// expected in the log.
class SavedGameOtherLevel : public SavedGameLevel, public ::testing::WithParamInterface<SLevelChange> {};

TEST_P(SavedGameOtherLevel, RestoresNothingAndStartsAfresh) {
    Load();
    PlayHalfway();
    ASSERT_TRUE(SaveGameState(Profile()));
    const SLevelChange& c = GetParam();
    WriteLevel("level1", c.rooms, c.objects, c.logic);
    const TBytes saved = ProfileBytes();
    // The changed level is first loaded with no saved game to learn its fresh record. The old
    // bytes are put back afterwards, and the second load has to end in exactly that record.
    ResetProfileState();
    Load();
    const TBytes fresh = Record();

    SetProfileBytes(saved);
    Load();
    EXPECT_EQ(Record(), fresh);
    EXPECT_EQ(RoomName(), "hall");
    EXPECT_EQ(bag.GetItemCount(), 0);
    EXPECT_FALSE(gGameContext.dialogPlayer.active);
    EXPECT_EQ(gGameContext.miniGames.fade, 0.0f);
    EXPECT_EQ(LoadLogCount("starts afresh"), 1);
    EXPECT_EQ(LoadLogCount(c.logged), 1);
}

// The additions stand at the end of their files, so every old index would still fit. The restore
// must refuse on the count alone, before it applies anything.
INSTANTIATE_TEST_SUITE_P(
    Changes, SavedGameOtherLevel,
    ::testing::Values(
        SLevelChange{"a room more", std::string(kRooms) + "yard\nassets/bg\n\n\n\n-\n", kObjects, Tasks(),
                     "holds 3 room(s), the level 4"},
        SLevelChange{"a task more", kRooms, kObjects, Tasks() + Block("extra", "", "Find"),
                     "holds 4 task(s), the level 5"},
        SLevelChange{"an object more", kRooms,
                     std::string(kObjects) + "cup\n1,1,0\n\n1.0,1.0\n\nLocation=hall\n-\n", Tasks(),
                     "holds 4 scene object(s), the level 5"},
        SLevelChange{"an object fewer", kRooms, std::string(kObjects).substr(0, std::string(kObjects).rfind("coin\n")),
                     Tasks(), "holds 4 scene object(s), the level 3"}),
    testsupport::NamedBy<&SLevelChange::what>());

TEST_F(SavedGameLevel, RestoredTaskStatesStayWithinDone) {
    Load();
    SSavedGame damaged;
    CollectSavedGame(damaged);
    // The writer stores both values as they are, so this makes a well-formed record with values
    // out of range. The reading side has to deal with them: state 7 becomes done, and mark 1 is
    // dropped.
    damaged.tasks[0].state = 7;
    damaged.tasks[1].mark = 1;  // only "completed" is ever written
    TBytes bytes;
    ASSERT_TRUE(WriteSavedGame(damaged, bytes));
    SetProfileBytes(bytes);
    Load();
    EXPECT_EQ(Task("find_key").state, kTaskDone);
    EXPECT_GE(hud.GetTaskState()->FindRow(1), 0) << "listed afresh, with its row";
}

TEST_F(SavedGameLevel, ADialogPastBlock255ComesBackAtItsLowEightBits) {
    std::string talk;
    for (int i = 0; i < 300; ++i) talk += "line;0;\n\n-\n";
    data.Write("dialogs/long.cfg", talk);
    Load();
    gGameContext.dialogPlayer.StartDialog("dialogs/long.cfg", 299, false, false);
    ASSERT_TRUE(SaveGameState(Profile()));
    Load();
    EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), "dialogs/long.cfg");
    // 299 is 256 + 43, and the record has one byte for the block, so the dialog comes back at
    // block 43. The file needs its 300 blocks so that 299 is a valid start.
    EXPECT_EQ(gGameContext.dialogPlayer.currentBlock, 299 & 0xFF);
}

TEST_F(SavedGameLevel, OverlaysAreSavedOnlyWhileShown) {
    Load();
    hud.ShowOverlay(true, "assets/a", 1, 2);
    hud.ShowOverlay(true, "assets/b", 3, 4);
    SSavedGame shown;
    CollectSavedGame(shown);
    ASSERT_EQ(shown.overlays.size(), 2u);
    EXPECT_EQ(shown.overlays[1].image, "assets/b");

    hud.ShowOverlay(false, TSharedString(), 0, 0);
    ASSERT_EQ(hud.overlays.size(), 2u) << "the list stays while they fade";
    // The record has to follow overlayShown here, not the list's length; saving the two fading
    // entries would bring them back fully shown.
    ASSERT_TRUE(SaveGameState(Profile()));
    Load();
    EXPECT_TRUE(hud.overlays.empty());
    EXPECT_FALSE(hud.overlayShown);
}

}  // namespace

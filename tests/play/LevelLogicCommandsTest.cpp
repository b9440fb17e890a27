// What a task does when it fires: its fire sound and each command whose target exists.
#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "platform/audio/TSoundManager.h"
#include "platform/files/VirtualFs.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using logictest::Block;

// A mini-game that records how it was started.
class TRecordingGame : public TQEMiniGameBase {
public:
    // Does not call the base class, so it sets active itself. Each call appends its parameter,
    // which lets a test check how often the game was started as well as with what.
    void Start(const TSharedString& parameter) override {
        active = true;
        parameters.push_back(parameter);
    }
    std::vector<TSharedString> parameters;
};

// Each test gets a temporary data folder and starts without rooms; UseRooms adds them where a
// command needs them. LoadTasks sets up the tasks, and Frames runs the passes in which they fire.
class LevelLogicCommand : public logictest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetDataFolder(mData.Path());
    }
    void TearDown() override {
        // The context would otherwise keep a pointer to a member of this fixture, which is
        // destroyed after the test. A pointer to some other manager is left as it is.
        if (gGameContext.roomManager == &mRooms) gGameContext.roomManager = nullptr;
        mRooms.UnloadRooms();
        LevelFixture::TearDown();
        // Sounds, the audio mode and the data folder are global, so what one test changed is put
        // back before the next. The silent mode set by the sound tests would otherwise stay on.
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        SetDataFolder("data");
    }

    // Rooms "hall" and "garden" (full rooms, no pictures), made current in "hall".
    void UseRooms() {
        // Six lines a room: the name, four empty lines and the "-" that ends the block. The two
        // blocks give the two rooms asserted below.
        mData.Write("levels/lvl/level.cfg", "hall\n\n\n\n\n-\ngarden\n\n\n\n\n-\n");
        mRooms.LoadLevel("lvl");
        gGameContext.roomManager = &mRooms;
        // A failed ASSERT in a helper returns from the helper only; the calling test would still
        // run on.
        ASSERT_EQ(mRooms.GetRoomCount(), 2);
    }

    bool AnyEffectPlaying() const {
        for (int c = TQESoundChannels::kFirstSfx; c <= TQESoundChannels::kLastSfx; ++c)
            if (gSoundChannels.IsChannelBusy(c)) return true;
        return false;
    }

    testsupport::TempDir mData;
    TKAZ_GameRoomManager mRooms;
};

TEST_F(LevelLogicCommand, ShowAndHideObjectsByName) {
    AddObject("crate", {});
    AddObject("bug", {});
    Object("bug").visible = false;
    // "hide" and "bug" have no prerequisites and fire in the first pass; "show" waits for "hide",
    // which is why the crate is seen hidden before it comes back.
    LoadTasks(Block("hide", "", "SetUnvisible:crate") + Block("show", "hide", "SetVisible:crate") +
              Block("bug", "", "ShowBug:bug"));
    Frames(1);
    EXPECT_FALSE(Object("crate").visible);
    EXPECT_TRUE(Object("bug").visible);
    Frames(2);
    EXPECT_TRUE(Object("crate").visible);
}

TEST_F(LevelLogicCommand, UnknownObjectIsIgnoredWithALogLineNamingTheTask) {
    testsupport::LogCapture log;
    AddObject("crate", {});
    // Object names are matched with their case: the only object is "crate", so "Crate" finds
    // nothing.
    LoadTasks(Block("hide_it", "", "SetUnvisible:Crate") + Block("anim_it", "", "PlayAnim:lamp=on") +
              Block("trig_it", "", "SetTrigMClick:box=hide_it"));
    Frames(1);
    EXPECT_TRUE(Object("crate").visible);
    EXPECT_EQ(log.Count("task 'hide_it': no object named 'Crate'"), 1);
    EXPECT_EQ(log.Count("task 'anim_it': no object named 'lamp'"), 1);
    EXPECT_EQ(log.Count("task 'trig_it': no object named 'box'"), 1);
    // A command without a target still completes its task, so tasks waiting for it are not held
    // up.
    EXPECT_EQ(Task("hide_it").state, kTaskDone);
}

TEST_F(LevelLogicCommand, SetTrigMClickLinksAndActivatesTheObject) {
    AddObject("crate", {});
    Object("crate").active = false;
    LoadTasks(Block("arm", "", "SetTrigMClick:crate=open") + Block("open", "arm", ""));
    Frames(1);
    ASSERT_EQ(Object("crate").MouseClick.size(), 1u);
    EXPECT_EQ(Object("crate").MouseClick[0].taskName, "open");
    // "arm" is task 0 and "open" task 1, so the new link must carry index 1.
    EXPECT_EQ(Object("crate").MouseClick[0].taskIndex, 1);
    EXPECT_TRUE(Object("crate").active);

    // The new link is pending: "open" waits for the crate.
    Frames(3);
    EXPECT_EQ(Task("open").state, kTaskActive);
    // The click is judged at once, but the task is completed by the next pass, hence the Frames
    // call before its state is checked.
    EXPECT_EQ(Logic().OnObjectClicked(&Object("crate")), kClickCorrect);
    Frames(1);
    EXPECT_EQ(Task("open").state, kTaskDone);
}

// A task name that matches no task is logged; the object is still linked (unresolved, so no
// click matches it) and activated, as for a known task.
TEST_F(LevelLogicCommand, SetTrigMClickToAnUnknownTaskStillActivatesTheObject) {
    AddObject("crate", {});
    Object("crate").active = false;
    LoadTasks(Block("bad", "", "SetTrigMClick:crate=nothing"));
    testsupport::LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count("task 'bad': no task named 'nothing'"), 1);
    EXPECT_EQ(Task("bad").state, kTaskDone);
    ASSERT_EQ(Object("crate").MouseClick.size(), 1u);
    EXPECT_EQ(Object("crate").MouseClick[0].taskName, "nothing");
    EXPECT_EQ(Object("crate").MouseClick[0].taskIndex, -1);
    EXPECT_TRUE(Object("crate").active);
    EXPECT_EQ(Logic().OnObjectClicked(&Object("crate")), kClickWrong);
}

TEST_F(LevelLogicCommand, MissingFieldsAreIgnoredWithALogLineNamingTheTask) {
    UseRooms();
    LoadTasks(Block("dark", "", "SetDarkness:garden") + Block("img", "", "ShowImage:1,x.png") +
              Block("bag", "", "OpenInventory:1"));
    // The capture starts after loading, because the loader already complains about missing fields;
    // each count of 1 is then the line written when the task fires.
    testsupport::LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count("task 'dark'"), 1);
    EXPECT_EQ(log.Count("task 'img'"), 1);
    EXPECT_EQ(log.Count("task 'bag'"), 1);
    EXPECT_EQ(mRooms.FindRoom("garden")->darkness, 0);
    EXPECT_EQ(Task("dark").state, kTaskDone);
}

TEST_F(LevelLogicCommand, SetDarknessOfARoom) {
    UseRooms();
    testsupport::LogCapture log;
    LoadTasks(Block("dark", "", "SetDarkness:garden=2") + Block("none", "", "SetDarkness:cellar=1"));
    Frames(1);
    EXPECT_EQ(mRooms.FindRoom("garden")->darkness, 2);
    EXPECT_EQ(mRooms.FindRoom("hall")->darkness, 0);
    EXPECT_EQ(log.Count("task 'none': no room named 'cellar'"), 1);
}

TEST_F(LevelLogicCommand, SwitchRoomStartsTheCrossFade) {
    UseRooms();
    AddObject("door", {"go"}, false);
    LoadTasks(Block("go", "", "SwitchRoom:garden"));
    EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral);
    Frames(1);
    EXPECT_EQ(mRooms.targetRoom, mRooms.FindRoomIndex("garden"));
    EXPECT_EQ(mRooms.state, TQEGameRoomManager::kStateSwitching);
    EXPECT_EQ(Task("go").counter, 1);
}

// Only the switch is dropped: the door is re-armed and its task active again, so a bad room
// name in the data never leaves the level without a way on.
TEST_F(LevelLogicCommand, SwitchToAnUnknownRoomStillReArmsTheTask) {
    for (const char* command : {"SwitchRoom:cellar", "SwitchPlace:cellar"}) {
        SCOPED_TRACE(command);
        UseRooms();
        ResetAll();
        gGameContext.roomManager = &mRooms;
        testsupport::LogCapture log;
        AddObject("door", {"go"}, false);
        LoadTasks(Block("go", "", command) + Block("after", "go", ""));
        EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral);
        Frames(1);
        EXPECT_EQ(log.Count("task 'go': no room named 'cellar'"), 1);
        EXPECT_EQ(mRooms.targetRoom, mRooms.currentRoom) << "no switch";
        EXPECT_TRUE(Object("door").active) << "re-armed";
        EXPECT_EQ(Task("go").counter, 1);
        EXPECT_EQ(Task("after").state, kTaskActive) << "the level goes on";
        Frames(1);
        // Getting back to a usable door takes two passes: the first fires the task and counts it,
        // and after the second the task is active again.
        EXPECT_EQ(Task("go").state, kTaskActive);
        EXPECT_EQ(Logic().OnObjectClicked(&Object("door")), kClickNeutral) << "the door can be used again";
    }
}

TEST_F(LevelLogicCommand, StartGameStartsTheRegisteredGameWithItsParameters) {
    boost::shared_ptr<TRecordingGame> lock(new TRecordingGame);
    gGameContext.miniGames.RegisterMiniGame("Lock", lock);
    // The text before "=" names the game and the rest is its parameter: "Lock=1234" starts "Lock"
    // with "1234".
    LoadTasks(Block("open_lock", "", "StartGame:Lock=1234") + Block("none", "", "StartGame:None"));
    Frames(1);
    ASSERT_EQ(lock->parameters.size(), 1u);
    EXPECT_EQ(lock->parameters[0], "1234");
    EXPECT_EQ(gGameContext.miniGames.current, 0);
    EXPECT_EQ(Task("none").state, kTaskDone);  // named no game: nothing started
    EXPECT_EQ(lock->parameters.size(), 1u);
}

TEST_F(LevelLogicCommand, UseSetsItsCounterFromTheArgument) {
    LoadTasks(Block("use", "", "Use:250"));
    Frames(1);
    EXPECT_EQ(Task("use").state, kTaskDone);
    EXPECT_EQ(Task("use").counter, 250);
    // At 16 ms a frame, 15 frames make 240 ms and 16 make 256, so the wait of 250 ms is over after
    // the sixteenth.
    Frames(16);  // 256 ms
    EXPECT_EQ(Task("use").state, kTaskActive);
}

TEST_F(LevelLogicCommand, FireSoundPlaysOnlyWithAnArgument) {
    TSoundManager::Instance()->Shutdown();
    // In silent mode a started sound still marks its channel busy, which is what AnyEffectPlaying
    // looks at.
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    SetDataFolder(testsupport::SourceDataDir());
    // The task completes, but the empty argument after the colon keeps its fire sound from
    // playing.
    LoadTasks(Block("silent", "", "StartDialog:", "", "sounds/click.ogg"));
    Frames(1);
    EXPECT_EQ(Task("silent").state, kTaskDone);
    EXPECT_FALSE(AnyEffectPlaying());

    // No object is called "nothing", yet the sound plays: it depends on the argument being there,
    // not on the command finding its target.
    LoadTasks(Block("loud", "", "SetVisible:nothing", "", "sounds/click.ogg"));
    Frames(1);
    EXPECT_TRUE(AnyEffectPlaying());
}

TEST_F(LevelLogicCommand, ClickSoundPlaysOnAMatch) {
    TSoundManager::Instance()->Shutdown();
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    SetDataFolder(testsupport::SourceDataDir());
    AddObject("coin", {"find"});
    LoadTasks(Block("find", "", "", "sounds/click.ogg"));
    // No pass is run here: the click sound starts inside OnObjectClicked, not when the task fires.
    Logic().OnObjectClicked(&Object("coin"));
    EXPECT_TRUE(AnyEffectPlaying());
}

TEST_F(LevelLogicCommand, QuitLevelToTheNextLevel) {
    LoadTasks(Block("end", "", "QuitLevel:level2"));
    Frames(1);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(gGameContext.GetLevelName(), "level2");
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
    EXPECT_EQ(Logic().levelEnd, kLevelEndNextLevel);
}

// Without an argument the level name goes back to "level1" and the end leads to the menu, not to a
// next level.
TEST_F(LevelLogicCommand, QuitLevelAtTheEndOfTheStoryGoesBackToTheFirstLevel) {
    gGameContext.SetLevelName("level2");
    LoadTasks(Block("end", "", "QuitLevel"));
    Frames(1);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(gGameContext.GetLevelName(), "level1");
    EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
    EXPECT_EQ(Logic().levelEnd, kLevelEndMenu);
}

TEST_F(LevelLogicCommand, QuitLevelToAnUnsafeNameKeepsTheLevel) {
    testsupport::LogCapture log;
    gGameContext.SetLevelName("level2");
    LoadTasks(Block("end", "", "QuitLevel:../../etc"));
    Frames(1);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(gGameContext.GetLevelName(), "level2");
    // At least one line, not exactly one: the capture covers the loading too, where a name that
    // cannot be a folder is reported as well.
    EXPECT_GE(log.Count("task 'end'"), 1);
    EXPECT_EQ(Logic().levelEnd, kLevelEndMenu) << "back to the menu";
}

// A level's end is the player's progress: the current profile moves on with its saved game
// cleared, and the profiles are saved at once.
TEST_F(LevelLogicCommand, QuitLevelMovesTheCurrentProfileOnAndSavesIt) {
    testsupport::TempDir user;
    // Comes before LoadProfiles, so that the profiles are read from and written to the temporary
    // folder.
    SetUserFolder(user.Path());
    gProfileManager.LoadProfiles();
    ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
    ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
    struct Case { const char* command; const char* level; };
    for (const Case& c : {Case{"QuitLevel:level2", "level2"}, Case{"QuitLevel", "level1"}}) {
        // Each round starts with a saved game in "level3", so the new level name and the cleared
        // state are both changes made by QuitLevel.
        gProfileManager.Current().SetLevelName("level3");
        gProfileManager.Current().stateLength = 3;
        gProfileManager.Current().state[0] = 9;
        LoadTasks(Block("end", "", c.command));
        Frames(1);
        // A second manager reads the profiles back from disk, which shows that they were saved and
        // not only changed in memory.
        TQEProfileManager saved;
        saved.LoadProfiles();
        ASSERT_TRUE(saved.SelectProfile("Ann")) << c.command;
        EXPECT_EQ(saved.Current().GetLevelName(), c.level) << c.command;
        EXPECT_EQ(saved.Current().stateLength, 0u) << c.command;
        EXPECT_EQ(gProfileManager.Current().GetLevelName(), c.level) << c.command;
    }
    EXPECT_EQ(gProfileManager.Current().state[0], 0) << "the end of the story clears the buffer";
    // The user folder and the selected profile are global and would outlast the temporary folder.
    SetUserFolder("");
    gProfileManager.SelectProfile("");
}

}  // namespace

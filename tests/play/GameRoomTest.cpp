// Rooms: reading "level.cfg" blocks (the sample level and broken files), the click path with
// its statistics, leaving a close-up, the hover cursor and caption, and the ambience rotation.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Room(const std::string& name, const std::string& background, const std::string& parent = "",
                 const std::string& music = "", const std::string& ambience = "") {
    return name + "\n" + background + "\n" + parent + "\n" + music + "\n" + ambience + "\n-\n";
}
// The command is the third of six lines. An empty one gives a plain task, which a press on its
// linked object completes as a correct click.
std::string Task(const std::string& name, const std::string& command) { return name + "\n\n" + command + "\n\n\n-\n"; }
std::string Thing(const std::string& name, const std::string& pos, const std::string& links,
                  const std::string& props) {
    // Seven lines, with the third, the picture, left blank. Objects made this way have no texture
    // and are hit at their position, which is why the tests press exactly on the given
    // coordinates.
    return name + "\n" + pos + "\n\n1,1\n" + links + "\n" + props + "\n-\n";
}

// Most of what these tests touch is global: the game context, the sound and window managers, the
// caches and the data folder. It is therefore reset both before and after each test, and a new
// global used by rooms needs the same treatment here.
class GameRoomTest : public ::testing::Test {
protected:
    GameRoomTest() : time(50000) {}

    void SetUp() override {
        TPlatform::Instance()->Shutdown();
        SetDataFolder(data.Path());
        TSoundManager::Instance()->Shutdown();
        // The mode is set while the sound manager is shut down, so the sounds of the test go to
        // the silent backend.
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        gGameContext.ResetLevel();
        // The fixture owns the cursor manager and keeps the pointer to read currentCursor from it;
        // SetInstance only makes it the one that the rooms find.
        cursors = new TQECursorManager;
        TQECursorManager::SetInstance(cursors);
    }
    void TearDown() override {
        // The rooms are unloaded first, while the context still knows their manager. The pointer
        // is then cleared before the reset, because `rooms` dies with the fixture and the global
        // context would otherwise keep pointing at it.
        rooms.UnloadRooms();
        gGameContext.roomManager = nullptr;
        gGameContext.ResetLevel();
        // The instance is cleared before the delete so that nothing called later in the teardown
        // reaches a destroyed cursor manager.
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TWindowManager::DestroyInstance();
        gSoundChannels.StopAll();
        TPlatform::Instance()->Shutdown();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        SetDataFolder("data");
    }

    // Reads every block of a level file as the room manager does.
    std::vector<boost::shared_ptr<TQEGameRoom>> ReadRooms(const std::string& text) {
        data.Write("levels/lvl/level.cfg", text);
        std::vector<boost::shared_ptr<TQEGameRoom>> list;
        TQEGameRoomManager::ReadRooms("levels/lvl/level.cfg", list);
        // Releasing before the return means that callers can check what was parsed, such as names,
        // tracks and volumes, but not loaded pictures. The sample level's test needs the pictures,
        // so it reads the rooms itself and releases them at its end.
        for (auto& room : list) room->Release();
        return list;
    }

    // Rooms hall, garden and the close-up desk of hall; objects without pictures linked to tasks.
    void LoadPlayLevel() {
        // The caption over a way out is looked up as "exit_" followed by the room's name. Only the
        // garden has such a text here.
        data.Write("texts/texts.txt", "exit_garden = To the garden\n");
        TPlatform::Instance()->LoadTextTable("texts/texts.txt");
        data.Write("levels/lvl/level.cfg", Room("hall", "") + Room("garden", "") + Room("desk", "", "hall"));
        data.Write("levels/lvl/logic.cfg", Task("find", "") + Task("go", "SwitchRoom:garden") +
                                               Task("peek", "SwitchPlace:desk") + Task("use", "Use:1000") +
                                               Task("talk", "StartDialog:none.cfg") + Task("godesk", "SwitchRoom:desk") +
                                               Task("find2", ""));
        // Without HideByClick=0 an object goes away when it is taken, as the cup does; the doors
        // keep it so that they can be used again. The talker has two links joined by "-", and
        // their order decides its cursor.
        data.Write("levels/lvl/objects.cfg",
                   Thing("cup", "100,100,0", "MouseClick=find", "Location=hall") +
                       Thing("door", "300,300,0", "MouseClick=go", "Location=hall,HideByClick=0") +
                       Thing("spot", "500,500,0", "MouseClick=peek", "Location=hall,HideByClick=0") +
                       Thing("talker", "600,200,0", "MouseClick=use-talk", "Location=hall,HideByClick=0") +
                       Thing("deskdoor", "200,600,0", "MouseClick=godesk", "Location=hall,HideByClick=0") +
                       Thing("coin", "400,400,0", "MouseClick=find2", "Location=desk"));
        // The order matters: links are resolved from task names to indices, so objects and logic
        // must both be loaded before LinkSceneObjects. The manager is set first so that the
        // switching tasks find the rooms.
        gGameContext.roomManager = &rooms;
        gGameContext.sceneObjects.LoadObjects("lvl");
        gGameContext.levelLogic.Load("lvl");
        gGameContext.levelLogic.LinkSceneObjects();
        rooms.LoadLevel("lvl");
        ASSERT_EQ(rooms.GetRoomCount(), 3);
    }
    // The result is dereferenced unchecked, so the name must be that of a loaded room.
    TQEGameRoom& RoomNamed(const char* name) { return *rooms.FindRoom(name); }
    int Stat(const char* key) { return gGameContext.GetStat(key).ToInt(); }

    testsupport::TempDir data;
    TManualTime time;
    TKAZ_GameRoomManager rooms;
    TQECursorManager* cursors = nullptr;
};

TEST_F(GameRoomTest, TheSampleLevelHasTwoRoomsAndACloseUp) {
    // Replaces the temporary folder from SetUp, so the level that comes with the sources is read.
    SetDataFolder(testsupport::SourceDataDir());
    testsupport::LogCapture log;
    std::vector<boost::shared_ptr<TQEGameRoom>> list;
    TQEGameRoomManager::ReadRooms("levels/level1/level.cfg", list);
    ASSERT_EQ(list.size(), 3u);
    // The reader's complaints begin with the file's name and a line number, so a count of zero
    // means that the sample level was read without any.
    EXPECT_EQ(log.Count("level.cfg:"), 0);
    EXPECT_EQ(list[0]->name, "hall");
    EXPECT_FALSE(list[0]->isCloseUp);
    EXPECT_EQ(list[0]->musicFile, "assets/audio/bg/level1.ogg");
    ASSERT_EQ(list[0]->soundTracks.size(), 2u);
    EXPECT_EQ(list[0]->soundTracks[1].file, "assets/audio/snd_tracks/birds.ogg");
    EXPECT_EQ(list[0]->ambienceVolume, 60);
    ASSERT_TRUE(list[0]->background);
    EXPECT_EQ(list[0]->background->GetWidth(), 816);
    EXPECT_EQ(list[1]->name, "garden");
    EXPECT_TRUE(list[1]->musicFile.IsEmpty());
    EXPECT_EQ(list[2]->name, "desk");
    EXPECT_TRUE(list[2]->isCloseUp);
    EXPECT_EQ(list[2]->parentLocation, "hall");
    ASSERT_TRUE(list[2]->frameImage);
    EXPECT_EQ(list[2]->frameImage->GetWidth(), 816);
    EXPECT_TRUE(list[2]->closeImage && list[2]->spotMaskImage && list[2]->spotGlowImage && list[2]->darkImage);
    EXPECT_TRUE(list[2]->flashAnim && list[2]->flashAnim->GetAnimatedTexture());
    EXPECT_TRUE(list[2]->hintAnim && list[2]->hintAnim->GetAnimatedTexture());
    EXPECT_TRUE(list[2]->starsAnim && list[2]->starsAnim->GetAnimatedTexture());
    for (auto& room : list) room->Release();
}

TEST_F(GameRoomTest, TheSampleLevelPlaysItsRoomsWithLinkedObjects) {
    SetDataFolder(testsupport::SourceDataDir());
    gGameContext.roomManager = &rooms;
    gGameContext.sceneObjects.LoadObjects("level1");
    gGameContext.levelLogic.Load("level1");
    gGameContext.levelLogic.LinkSceneObjects();
    rooms.LoadLevel("level1");
    ASSERT_EQ(rooms.GetRoomCount(), 3);
    // An index of -1 marks a link whose name matches no task. One misspelt name in the sample
    // files is enough to fail here, and the message tells the object and the link.
    for (const SSceneObject& o : gGameContext.sceneObjects.objects) {
        for (const STaskLink& l : o.MouseClick) EXPECT_NE(l.taskIndex, -1) << o.name.CStr() << " " << l.taskName.CStr();
        for (const STaskLink& l : o.AnimEnd) EXPECT_NE(l.taskIndex, -1) << o.name.CStr() << " " << l.taskName.CStr();
    }
    TClock clock;
    gGameContext.sceneObjects.CreateFx(&clock);
    for (const char* name : {"hall", "garden", "desk"}) {
        TQEGameRoom& room = RoomNamed(name);
        // Nothing is compared in this loop: it takes each room through both kinds of darkness with
        // the flash and the hint running, and passes when the drawing gets through.
        room.darkness = TQEGameRoom::kDarkSpotlight;
        room.pointerPos = TIntPoint(400, 300);
        room.PlayFlashAnim();
        room.PlayHintAnim(200, 200);
        room.DrawWithAnims();
        room.darkness = TQEGameRoom::kDarkDimmed;
        room.Draw(0.5f);
    }
    // The key over the book in the hall: hovering it shows the normal cursor (a plain task), a
    // press takes it; the door to the garden is a way out with its caption.
    TQEGameRoom& hall = RoomNamed("hall");
    hall.OnMouseMove(TIntPoint(660, 410));
    EXPECT_EQ(cursors->currentCursor, 1);
    EXPECT_TRUE(hall.labelShown);
    // The press returns false because it was not a wrong one inside the scene; that the key was
    // really taken is shown by its being inactive and by the count.
    EXPECT_FALSE(hall.OnMouseDown(TIntPoint(215, 390)));
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("key")->active);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
}

TEST_F(GameRoomTest, BlocksReadAsWrittenAndBadLinesAreLoggedWithFileAndLine) {
    // A real picture is used for most of the blocks, so that the lines logged below come only from
    // the faults put there on purpose.
    data.Write("img/bg.png", testpng::Solid(16, 8, 0xFF102030u));
    testsupport::LogCapture log;
    const auto list = ReadRooms(Room("hall", "img/bg.png", "", "music.ogg", "a.ogg-b.ogg,60") +
                                Room("desk", "", "hall", "", "c.ogg") +
                                Room("loud", "img/bg.png", "", "", "a.ogg,loud,99") +
                                Room(std::string(2000, 'n'), "img/bg.png") +
                                "tail\nimg/bg.png\n");
    ASSERT_EQ(list.size(), 5u);
    const TQEGameRoom& hall = *list[0];
    EXPECT_EQ(hall.name, "hall");
    EXPECT_FALSE(hall.isCloseUp);
    // The level file gives bare file names. The reader puts the music folder or the ambience
    // folder in front, splits the tracks at "-" and takes the volume from behind the comma.
    EXPECT_EQ(hall.musicFile, "assets/audio/bg/music.ogg");
    ASSERT_EQ(hall.soundTracks.size(), 2u);
    EXPECT_EQ(hall.soundTracks[0].file, "assets/audio/snd_tracks/a.ogg");
    // The gap is in milliseconds, 10 s between two tracks, and a channel of -1 means that the
    // track is not playing.
    EXPECT_EQ(hall.soundTracks[0].gap, 10000);
    EXPECT_EQ(hall.soundTracks[0].remaining, 0);
    EXPECT_EQ(hall.soundTracks[0].channel, -1);
    EXPECT_EQ(hall.ambienceVolume, 60);
    EXPECT_EQ(hall.currentTrack, 0);

    const TQEGameRoom& desk = *list[1];
    EXPECT_TRUE(desk.isCloseUp);
    EXPECT_EQ(desk.parentLocation, "hall");
    EXPECT_TRUE(desk.musicFile.IsEmpty());
    EXPECT_EQ(desk.soundTracks.size(), 1u);
    EXPECT_EQ(desk.ambienceVolume, 100);
    EXPECT_FALSE(desk.background);
    EXPECT_EQ(log.Count("levels/lvl/level.cfg:8:"), 1) << "no background";

    // The field after the first comma is "loud", which is no number, so the volume stays at its
    // default of 100. The 99 behind it is not taken instead, and the track itself is kept.
    EXPECT_EQ(list[2]->ambienceVolume, 100);
    EXPECT_EQ(list[2]->soundTracks.size(), 1u);
    EXPECT_EQ(log.Count("levels/lvl/level.cfg:17:"), 1) << "a volume that is not a number";

    // Of the 2000 letters 1023 are kept. The rest must be dropped and not read as the next line,
    // or every later field would move down by one.
    EXPECT_EQ(list[3]->name.Length(), 1023);
    EXPECT_EQ(log.Count("levels/lvl/level.cfg:19:"), 1) << "an over-long line, its rest dropped";

    const TQEGameRoom& tail = *list[4];
    EXPECT_EQ(tail.name, "tail") << "the blocks stayed aligned";
    EXPECT_TRUE(tail.parentLocation.IsEmpty());
    EXPECT_EQ(log.Count("levels/lvl/level.cfg:25:"), 1) << "a block cut short by the end";

    // Names are kept exactly, case and blanks included.
    const auto named = ReadRooms(Room("Hall ", "") + Room("hall", ""));
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0]->name, "Hall ");
}

TEST_F(GameRoomTest, AByteOrderMarkBeforeTheFirstRoomIsSkipped) {
    testsupport::LogCapture log;
    // The backgrounds name a file that does not exist instead of being blank: a blank one is
    // logged against level.cfg, as the test above shows, and would spoil the count of zero.
    const auto list = ReadRooms("\xEF\xBB\xBF" + Room("hall", "img/none") + Room("desk", "img/none", "hall"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "hall") << "the first room is known by its name";
    EXPECT_EQ(list[1]->parentLocation, list[0]->name);
    EXPECT_EQ(log.Count("level.cfg:"), 0);
}

TEST_F(GameRoomTest, APressIsJudgedCountedAndTimed) {
    LoadPlayLevel();
    TQEGameRoom& hall = RoomNamed("hall");
    testsupport::LogCapture log;

    // True is returned only for a wrong press within the scene. False covers the others: a correct
    // one, a neutral one and one beside the scene, so it must not be read as "correct".
    EXPECT_TRUE(hall.OnMouseDown(TIntPoint(700, 700))) << "nothing there: wrong";
    EXPECT_EQ(Stat("NumofClicks"), 1);
    EXPECT_EQ(Stat("IncorrectClicks"), 1);
    EXPECT_GE(log.Count("audio/sfx/error.ogg"), 1) << "the error sound was asked for";
    // Even a wrong press stores its time, the 50000 the clock started with, though no interval has
    // been counted yet.
    EXPECT_EQ(gGameContext.lastClickTime, 50000);
    EXPECT_EQ(gGameContext.clickCount, 0);

    time.Advance(250);
    EXPECT_FALSE(hall.OnMouseDown(TIntPoint(100, 100))) << "the cup: correct";
    EXPECT_EQ(Stat("NumofClicks"), 2);
    EXPECT_EQ(Stat("CorrectClicks"), 1);
    EXPECT_EQ(gGameContext.clickCount, 1);
    // The interval runs from the wrong press at 50000 to this one at 50250, so 250 is added to the
    // total.
    EXPECT_EQ(gGameContext.clickIntervalTotal, 250u);
    EXPECT_FALSE(gGameContext.sceneObjects.FindObject("cup")->active);

    time.Advance(100);
    EXPECT_FALSE(hall.OnMouseDown(TIntPoint(300, 300))) << "the door: a room switch, neutral";
    // A press that only leads elsewhere adds nothing to the clicks and nothing to the timing: both
    // counts stay as the cup left them.
    EXPECT_EQ(Stat("NumofClicks"), 2);
    EXPECT_EQ(gGameContext.clickCount, 1);

    // The first press has already logged the error sound; without clearing, the zero below could
    // not hold.
    log.Clear();
    // At x = 900 the press is right of the scene, which ends at 816. It still raises
    // IncorrectClicks from 1 to 2, but no sound is asked for.
    EXPECT_FALSE(hall.OnMouseDown(TIntPoint(900, 100))) << "beside the scene: counted, silent";
    EXPECT_EQ(Stat("IncorrectClicks"), 2);
    EXPECT_EQ(log.Count("audio/sfx/error.ogg"), 0);
}

TEST_F(GameRoomTest, ACloseUpIsLeftOutsideItsAreaOrOnItsCloseButton) {
    LoadPlayLevel();
    const int hall = rooms.FindRoomIndex("hall");
    const int desk = rooms.FindRoomIndex("desk");
    // The pairs sit on the edges: 119 leaves and 120 stays, 705 stays and 706 leaves, and
    // downwards 677 stays and 678 leaves. The last point lies inside these edges and leaves only
    // because the close button is there.
    struct SCase {
        int x, y;
        bool leaves;
    } cases[] = {{119, 300, true}, {120, 300, false}, {705, 677, false}, {706, 300, true},
                 {300, 91, true},  {300, 678, true},  {690, 120, true}};
    for (const SCase& c : cases) {
        // Going to the hall and back to the desk gives each case the same start, whether or not
        // the case before it left the close-up.
        rooms.SwitchRoom(hall, true);
        rooms.SwitchRoom(desk, true);
        TQEGameRoom& room = RoomNamed("desk");
        const int clicks = Stat("NumofClicks");
        room.OnMouseMove(TIntPoint(c.x, c.y));  // (690, 120) hovers the close button
        room.OnMouseDown(TIntPoint(c.x, c.y));
        // Leaving sets the target to the close-up's parent, the hall; a press that stays leaves
        // the desk as the target.
        EXPECT_EQ(rooms.targetRoom, c.leaves ? hall : desk) << c.x << "," << c.y;
        // A press that leaves is not counted, while one on an empty spot inside is. The comparison
        // is with the value before the press, since the statistics add up over the cases.
        EXPECT_EQ(Stat("NumofClicks"), clicks + (c.leaves ? 0 : 1)) << c.x << "," << c.y;
    }
    // The close-up's own object is picked inside it.
    rooms.SwitchRoom(hall, true);
    rooms.SwitchRoom(desk, true);
    // The coin belongs to the desk, and none of the presses above hit it, so the count of correct
    // clicks is exactly 1.
    EXPECT_FALSE(RoomNamed("desk").OnMouseDown(TIntPoint(400, 400)));
    EXPECT_EQ(Stat("CorrectClicks"), 1);
}

TEST_F(GameRoomTest, HoverPicksTheCursorOfTheLastActiveTaskAndTheExitCaption) {
    LoadPlayLevel();
    TQEGameRoom& hall = RoomNamed("hall");
    struct SCase {
        int x, y;
        int cursor;
        bool caption;
    } cases[] = {
        {300, 300, 1, true},   // SwitchRoom to a full room
        {200, 600, 1, false},  // SwitchRoom to a close-up: no caption
        {500, 500, 2, false},  // SwitchPlace
        {600, 200, 6, false},  // Use, then StartDialog: the later link wins
        {700, 700, 0, false},  // nothing
    };
    for (const SCase& c : cases) {
        // Moving the pointer returns false whether or not something is hit; the outcome is read
        // from the cursor and the caption.
        EXPECT_FALSE(hall.OnMouseMove(TIntPoint(c.x, c.y)));
        EXPECT_EQ(cursors->currentCursor, c.cursor) << c.x << "," << c.y;
        EXPECT_EQ(hall.labelShown, c.caption) << c.x << "," << c.y;
    }
    hall.OnMouseMove(TIntPoint(300, 300));
    // The caption stands 30 to the right of and 24 above (300, 300), which is both the pointer's
    // place and the door's: 300 + 30 = 330 and 300 - 24 = 276.
    EXPECT_EQ(hall.labelPos.x, 330);
    EXPECT_EQ(hall.labelPos.y, 276);
    ASSERT_TRUE(hall.labelText);
    EXPECT_EQ(hall.labelText->GetText(), "To the garden");
    hall.Draw(1.0f);  // with the caption

    // Cursor 3 is one that none of the cases above sets, so finding it again shows that the move
    // did not touch the cursor, not even to put back 0.
    cursors->SetCursor(3);
    hall.OnMouseMove(TIntPoint(900, 300));
    EXPECT_EQ(cursors->currentCursor, 3) << "over the HUD the cursor is left alone";

    // A link whose task is not active, or that resolves to no task, chooses nothing.
    gGameContext.levelLogic.tasks[static_cast<size_t>(gGameContext.levelLogic.FindTask("peek"))].state = kTaskDone;
    // The level has seven tasks, so 99 lies past the end of the list. The hover code must check
    // the index before it looks up the task.
    gGameContext.sceneObjects.FindObject("door")->MouseClick[0].taskIndex = 99;
    // This spot gave cursor 2 while its task was active; with the task done, it counts as nothing.
    hall.OnMouseMove(TIntPoint(500, 500));
    EXPECT_EQ(cursors->currentCursor, 0);
    hall.OnMouseMove(TIntPoint(300, 300));
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_FALSE(hall.labelShown);
}

TEST_F(GameRoomTest, TheAmbienceRotatesRoundTheListAfterEachGap) {
    const auto list = ReadRooms(Room("hall", "", "", "", "a.ogg-b.ogg-c.ogg"));
    TQEGameRoom& room = *list[0];
    room.StartSoundTracks();
    // The test takes the starting track as it finds it and expects only that it is in the list;
    // all later checks are relative to it, modulo the three tracks.
    const int first = room.currentTrack;
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    // The files do not exist: no channel plays, so each gap of 10 s leads to the next track.
    room.UpdateSoundTracks(5.0f);
    EXPECT_EQ(room.currentTrack, first);
    // The gap itself is counted down, 10000 - 5000 = 5000, and the track stays current until
    // nothing is left.
    EXPECT_EQ(room.soundTracks[static_cast<size_t>(first)].gap, 5000);
    room.UpdateSoundTracks(5.0f);
    EXPECT_EQ(room.currentTrack, (first + 1) % 3);
    // The gap of the track just left is set back to its full 10 s, so it waits as long again on
    // the next round.
    EXPECT_EQ(room.soundTracks[static_cast<size_t>(first)].gap, 10000);
    // Two more full gaps lead from first + 1 over first + 2 to first + 3, which is the first track
    // again modulo 3.
    room.UpdateSoundTracks(10.0f);
    room.UpdateSoundTracks(10.0f);
    EXPECT_EQ(room.currentTrack, first) << "after the last track the first follows";

    // With three tracks the valid indices are 0 to 2, so using 7 directly would read past the
    // list; the update has to bring it back into range.
    room.currentTrack = 7;  // a stale index (another room's rotation) is never used as such
    room.UpdateSoundTracks(10.0f);
    EXPECT_GE(room.currentTrack, 0);
    EXPECT_LT(room.currentTrack, 3);
}

// The ambience plays at the room's share of the settings' music volume (75 % while there are no
// settings); a level's end takes it back to the music volume itself.
TEST_F(GameRoomTest, TheAmbienceFollowsTheSettingsMusicVolume) {
    // Writing a file creates the folder, which has to exist before sox can put the track there.
    data.Write("assets/audio/snd_tracks/.keep", "");
    const std::string track = data.Path() + "/assets/audio/snd_tracks/a.ogg";
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 -C 0 \"" + track + "\" synth 1 sine 440 2>/dev/null").c_str()), 0);
    const auto list = ReadRooms(Room("hall", "", "", "", "a.ogg,50"));
    TQEGameRoom& room = *list[0];
    gSoundChannels.SetAmbienceVolume(VolumeToGain(0.75f));
    room.StartSoundTracks();
    const int channel = room.soundTracks[0].channel;
    // The track must really be playing for this test: a missing file leaves the channel at -1, and
    // there would be no level to read.
    ASSERT_GE(channel, TQESoundChannels::kFirstAmbience);
    // The two shares are multiplied first and converted to a gain afterwards: 0.75 times 0.5 is
    // 0.375, and the level is the gain for 0.375, not half the gain for 0.75.
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(channel), VolumeToGain(0.75f * 0.5f));

    TQESettings::Create();
    // The setting is a percentage: 40 with the room's 50 gives 0.2. The new value reaches the
    // playing channel only through ApplyAmbienceLevel.
    TQESettings::GetInstance()->SetMusicVolume(40);
    room.ApplyAmbienceLevel();
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(channel), VolumeToGain(0.40f * 0.5f));
    gGameContext.levelLogic.Clear();
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(channel), VolumeToGain(0.40f));
    // From here on there are no settings, so the room falls back to 0.75, and clearing the logic
    // has no music volume to go back to: the level stays where the room put it.
    TQESettings::Destroy();

    room.ApplyAmbienceLevel();
    gGameContext.levelLogic.Clear();
    EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(channel), VolumeToGain(0.75f * 0.5f)) << "no settings: no change";
}

TEST_F(GameRoomTest, TheSpotlightStaysInTheSceneAndACloseUpLoopDrawsOnce) {
    const auto list = ReadRooms(Room("hall", "") + Room("a", "", "b") + Room("b", "", "a"));
    TQEGameRoom& hall = *list[0];
    hall.darkness = TQEGameRoom::kDarkSpotlight;
    // 900 is beyond the scene's width of 816. Drawing with the spotlight writes the limited
    // position back into pointerPos and leaves y as it is.
    hall.pointerPos = TIntPoint(900, 300);
    hall.Draw(1.0f);
    EXPECT_EQ(hall.pointerPos.x, 816);
    EXPECT_EQ(hall.pointerPos.y, 300);

    // Two close-ups that name each other as parents: drawing ends instead of recursing.
    gGameContext.roomManager = &rooms;
    data.Write("levels/loop/level.cfg", Room("a", "", "b") + Room("b", "", "a"));
    // A close-up finds its parent by name through the context's manager, so the loop exists only
    // for rooms loaded there and not for those in the list above.
    rooms.LoadLevel("loop");
    ASSERT_EQ(rooms.GetRoomCount(), 2);
    // There is nothing to compare: a drawing that followed the parents without end would use up
    // the stack, so coming back from both calls is the result.
    RoomNamed("a").Draw(1.0f);
    RoomNamed("a").DrawWithAnims();
}

}  // namespace

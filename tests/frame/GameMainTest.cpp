// The game's start-up and its event rules, headless: the engine settings, the screen bars, the
// cursor rules while no level runs, and a whole GameMain run ended by the quit message.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/AppCommands.h"
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "frame/SettingsFile.h"
#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Config.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/system/WinMain.h"
#include "platform/video/TRenderer.h"
#include "platform/core/Task.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "gui/FadeWindow.h"
#include "platform/script/LuaLiteral.h"
#include "play/GameContext.h"
#include "tests/support/Events.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Event;

}  // namespace

TEST(EngineSettings, ReadBackExactly) {
    // Starts from an empty table, so the values read below come from ConfigureEngineSettings and
    // not from an earlier test in the same process.
    ClearConfig();
    ConfigureEngineSettings();
    struct Case { const char* key; const char* value; };
    const Case cases[] = {
        {"utf8mode", "1"}, {"automergemask", "1"}, {"verbosedebug", "1"}, {"gamename", "Velmora. Brasswick"},
        {"publisher", "Nortavel"}, {"largevramusage", "1"}, {"hittestchildren", "1"},
        {"pfgamehandle", "Engine Skeleton Application"}, {"pfgamemodename1", "engine_gamemode1"},
        {"pfgamemodename2", "engine_gamemode2"}, {"pfgamemedalname1", "engine_medal1"},
        {"pfgamemedalname2", "engine_medal2"},
    };
    // The "<missing>" default tells a key that was not set apart from one set to another value.
    for (const Case& c : cases) EXPECT_EQ(GetConfig(c.key, "<missing>"), TSharedString(c.value)) << c.key;
    // Twelve letters: eight lower-case, then four upper-case.
    const std::string key = GetConfig("encryptionkey").Str();
    // An ASSERT, because the loops below index twelve characters and must not run on a shorter
    // key.
    ASSERT_EQ(key.size(), 12u);
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(key[i] >= 'a' && key[i] <= 'z') << key;
    for (size_t i = 8; i < 12; ++i) EXPECT_TRUE(key[i] >= 'A' && key[i] <= 'Z') << key;
}

TEST(ScreenBars, NeverCoverTheGameArea) {
    struct Case { int extra, leftTo, rightFrom, rightTo; };
    // With 256 extra pixels the game area starts at 128, so the left bar is 0..128 and the right
    // one 128 + 1024 = 1152 to 1024 + 256 = 1280. With no extra width both bars are empty: 0..0
    // and 1024..1024.
    const Case cases[] = {{0, 0, 1024, 1024}, {256, 128, 1152, 1280}};
    for (const Case& c : cases) {
        const TScreenBars bars = ComputeScreenBars(c.extra);
        EXPECT_EQ(bars.leftFrom, 0);
        EXPECT_EQ(bars.leftTo, c.leftTo);
        EXPECT_EQ(bars.rightFrom, c.rightFrom);
        EXPECT_EQ(bars.rightTo, c.rightTo);
        // The game area is extra / 2 .. extra / 2 + 1024.
        EXPECT_LE(bars.leftTo, c.extra / 2);
        EXPECT_GE(bars.rightFrom, c.extra / 2 + 1024);
    }
}

class GameEventRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a manager left by an earlier test, so no windows or modal screens of that test
        // take part in the event rules.
        TWindowManager::DestroyInstance();
        cursors = new TQECursorManager();
        TQECursorManager::SetInstance(cursors);
        TWindowManager::Instance()->AddOverlayWindow(cursors);
    }
    void TearDown() override {
        // The manager is destroyed before the cursor window, which it holds as an overlay but
        // which the fixture deletes itself. The instance pointer is cleared in between, so it does
        // not point to freed memory.
        TWindowManager::DestroyInstance();
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TPlatform::Instance()->Shutdown();
    }
    TQECursorManager* cursors = nullptr;
};

TEST_F(GameEventRules, PointerMovesAndPressesMoveTheCursorAndLeavingHidesIt) {
    TPlatform* platform = TPlatform::Instance();
    // A new cursor manager starts hidden, so the first motion has to show the cursor as well as
    // place it.
    EXPECT_TRUE(cursors->hidden);
    HandleGameEvent(platform, Event(kEventMotion, 100, 200));
    EXPECT_FALSE(cursors->hidden);
    EXPECT_EQ(cursors->position, TVec2(100, 200));
    HandleGameEvent(platform, Event(kEventLeftDown, 300, 400));
    EXPECT_EQ(cursors->position, TVec2(300, 400));
    // No level runs: leaving the window only hides the cursor.
    HandleGameEvent(platform, Event(kEventPointerLeft));
    EXPECT_TRUE(cursors->hidden);
    EXPECT_EQ(cursors->position, TVec2(300, 400));
}

TEST_F(GameEventRules, AfterWorkUpdatesThePlayTime) {
    // The play time is the base plus the current clock: 1000 + 5000 = 6000.
    TManualTime time(5000);
    gGameContext.playTimeBase = 1000;
    AfterEvent(TPlatform::Instance());
    EXPECT_EQ(gGameContext.playTime, 6000u);
    // The context is a global, so the base is put back to 0 for the tests that follow.
    gGameContext.playTimeBase = 0;
}

TEST(GameMainRun, StartsRunsTheStartScriptAndEndsOnTheQuitMessage) {
    testsupport::TempDir data, user;
    data.Write("texts/texts.txt", "gametitle = Test Title\n");
    // The script posts the quit message itself, so the main loop ends without a player or a frame
    // task.
    data.Write("scripts/mainloop.lua",
               "CreateWindow{ type='Window', name='start', w=1024, h=768 }\n"
               "started = true\n"
               "PostMessage(CreateNamedMessage(kQuitNow,'Quit'))\n");
    SetDataFolder(data.Path());
    SetUserFolder(user.Path());
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    TWindowManager::DestroyInstance();
    TPlatform* platform = TPlatform::Instance();
    platform->SetIdleWait(0);
    // Has to follow SetDataFolder, since the table is read from texts/texts.txt there. The
    // "gametitle" entry is what the caption check below expects.
    platform->LoadTextTable();

    EXPECT_EQ(GameMain(platform, ""), 0);
    EXPECT_EQ(platform->GetCaption(), TSharedString("Test Title"));
    EXPECT_FALSE(platform->IsPointerVisible());
    // GameMain leaves the cursor manager alive when it returns. The test can still inspect it, and
    // has to delete it below.
    ASSERT_NE(TQECursorManager::GetInstance(), nullptr);
    EXPECT_EQ(TQECursorManager::GetInstance()->currentCursor, 0);
    EXPECT_EQ(gGameContext.roomManager, nullptr) << "the room manager lives only in GameMain";
    // The window is created by its type name and put under no parent, so the test deletes it
    // itself.
    TWindow* fade = TWindowManager::Instance()->CreateWindowOfType("FadeWindow");
    EXPECT_NE(fade, nullptr) << "the game's window types are registered";
    delete fade;

    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    TQECursorManager::SetInstance(nullptr);
    platform->Shutdown();
    TRenderer::Instance()->Shutdown();  // the display the settings opened
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("");
    SetUserFolder("");
}

// Without a settings file, start-up gives every group the default volume: without it effects
// and music stayed at level 0, silent.
TEST(GameMainRun, StartUpGivesEverySoundGroupTheDefaultVolume) {
    testsupport::TempDir data, user;
    data.Write("scripts/mainloop.lua",
               "CreateWindow{ type='Window', name='start', w=1024, h=768 }\n"
               "PostMessage(CreateNamedMessage(kQuitNow,'Quit'))\n");
    SetDataFolder(data.Path());
    SetUserFolder(user.Path());
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    TWindowManager::DestroyInstance();
    TPlatform* platform = TPlatform::Instance();
    platform->SetIdleWait(0);
    // The sound channels are a global that outlives a run. Setting every group to 0 and muting it
    // means the levels checked below can only come from the start-up itself.
    gSoundChannels.SetSfxVolume(0.0f);
    gSoundChannels.SetMusicVolume(0.0f);
    gSoundChannels.SetAmbienceVolume(0.0f);
    gSoundChannels.SetMute(true);

    EXPECT_EQ(GameMain(platform, ""), 0);
    // The default volume is 0.75, and the curve turns it into a gain of about 0.917, so the
    // channel levels are compared with the gain and not with the volume.
    const float gain = VolumeToGain(0.75f);
    EXPECT_NEAR(gain, 0.917f, 0.001f);
    // Channel 0 follows the effects volume and channel 20 the music volume, as the restart test
    // further down also relies on. Several channels are probed, so a group left at level 0 shows
    // up by its number.
    for (int ch : {0, 19, 20, 24, 25, 29}) EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(ch), gain) << "channel " << ch;
    EXPECT_FALSE(gSoundChannels.IsMuted());
    EXPECT_EQ(TSoundManager::Instance()->GetMasterVolume(), 1.0f);

    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    TQECursorManager::SetInstance(nullptr);
    platform->Shutdown();
    TRenderer::Instance()->Shutdown();  // the display the settings opened
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("");
    SetUserFolder("");
}

// A start that cannot go on ends the program with a non-zero status and one line saying the
// game cannot start, instead of a run that looks played and quit.
TEST(WinMainRun, FailedStartsExitNonZeroWithOneClearLine) {
    struct Case {
        const char* name;
        const char* mainScript;  // null: no script in the data folder
        bool dataFolder;
        const char* videoDriver;
        const char* reason;  // in the one "cannot start" line
    };
    const Case cases[] = {
        {"no data folder", "", false, "dummy", "no data folder"},
        {"no display", "", true, "no-such-driver", "SDL could not start"},
        {"no main script", nullptr, true, "dummy", "is missing"},
        {"broken main script", "CreateWindow{ name = 'start' \n", true, "dummy", "failed"},
        {"main script failing", "error('no menu today')\n", true, "dummy", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data, user;
        data.Write("texts/texts.txt", "gametitle = Test Title\n");
        // Tests the pointer, not the text: null leaves the file out, while "" writes an empty
        // script. The two cases with "" fail before the script matters.
        if (c.mainScript) data.Write("scripts/mainloop.lua", c.mainScript);
        // Adding "/missing" names a folder that does not exist inside one that does. The user
        // folder stays valid in each case, so only the fault under test stops the start. The
        // quotes keep a path with spaces in one argument.
        std::string line = "--data \"" + (c.dataFolder ? data.Path() : data.Path() + "/missing") + "\" --user \"" +
                           user.Path() + "\" --windowed";
        // Set before WinMain, because SDL reads the variable when its video part starts. The last
        // argument, 1, replaces a value already set.
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TPlatform::Instance()->SetIdleWait(0);
        testsupport::LogCapture log;

        // WinMain takes a writable command line, hence the address of the string's first
        // character; a std::string keeps its text contiguous and ends it with a zero.
        EXPECT_NE(WinMain(nullptr, nullptr, &line[0], 1), 0);
        EXPECT_EQ(log.Count("cannot start"), 1);
        EXPECT_EQ(log.Count(c.reason), 1);
        // True for the first three cases, where no script text was run: the "cannot start" line
        // must be the whole log. The two scripts that do run and fail log the Lua error as well,
        // so there the number of lines is not checked.
        if (!c.mainScript || !*c.mainScript) {
            EXPECT_EQ(log.Lines().size(), 1u) << "nothing else was tried";
        } else {
            EXPECT_EQ(log.Count("Lua error in script file \"scripts/mainloop.lua\""), 1) << "it says where and why";
        }

        // The environment belongs to the whole process, so the dummy driver is put back for the
        // tests that come after.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Some of these starts fail early, so there may be no cursor manager; deleting a null
        // pointer does nothing.
        delete TQECursorManager::GetInstance();
        TQECursorManager::SetInstance(nullptr);
        EXPECT_EQ(gGameContext.roomManager, nullptr);
    }
    SetDataFolder("");
    SetUserFolder("");
}

TEST_F(GameEventRules, FaderStepsOnTheTopModalClockButNotOnCloseActivationOrFullScreen) {
    TManualTime time(1000);
    TPlatform* platform = TPlatform::Instance();
    // The fader's last step time is kept in a global. Stepping it at 0 gives the checks against 0
    // a known start.
    gSoundChannels.Update(0);
    HandleGameEvent(platform, Event(kEventMotion));
    EXPECT_EQ(gSoundChannels.GetLastFaderTime(), 0u) << "no modal window: no step";

    TWindow* screen = new TWindow();
    screen->SetName("screen");
    TWindowManager::Instance()->PushModal(screen);
    // Moves the clock on, so a step taken by mistake would leave a time other than 0 and be
    // noticed.
    time.Advance(250);
    // A modal window is now open, so it is the event type alone that keeps the fader from stepping
    // here.
    for (int type : {kEventCloseRequested, kEventActivation, kEventFullScreenToggle}) {
        HandleGameEvent(platform, Event(type));
        EXPECT_EQ(gSoundChannels.GetLastFaderTime(), 0u) << "event " << type;
    }
    // The clock moves 10 ms before each event, so the expected time is new every round and the
    // stamp of the previous event cannot satisfy the check. The time compared is the modal
    // window's own clock.
    for (int type : {kEventMotion, kEventLeftDown, kEventPointerLeft, kEventIdle}) {
        time.Advance(10);
        HandleGameEvent(platform, Event(type));
        EXPECT_EQ(gSoundChannels.GetLastFaderTime(), screen->GetClock()->Now()) << "event " << type;
    }
    // Puts the global back to 0, because the window whose clock it followed goes away with the
    // fixture.
    gSoundChannels.Update(0);
}

namespace {

// Plays the part of the player on a driven clock: 16 ms a frame, each logo dismissed once shown,
// the no-sound message answered, the story started from the main menu once it is shown (the level as "Play" opens it, also
// for no player), the run ended after `frames`; notes whether the level's game window came up.
class ScriptedPlayer : public TTask {
public:
    // The clock is kept by reference and must outlive the player. `frames` counts calls of Run:
    // 600 of them move the clock by 600 * 16 = 9600 ms.
    ScriptedPlayer(TManualTime& time, int frames) : mTime(time), mLeft(frames) {}
    void Run() override {
        mTime.Advance(16);
        ++mFrame;
        TWindowManager* manager = TWindowManager::Instance();
        // Null when no modal window is open or the top one is not a fade window, so each use below
        // tests it first.
        TGUI_FadeWindow* top = WindowCast<TGUI_FadeWindow>(manager->TopModal());
        // Without a sound device (the tests' silent sound) the menu tells so once: "OK".
        if (top && top->IsFullyShown() && (top->GetName() == "logo" || top->GetName() == "OkDialog"))
            manager->WindowScript()->DoLuaString(ScriptCallText("CloseFade", {top->GetName(), "CloseWindow()"}));
        // The menu can stay on top for some frames after the call, so mStarted keeps the story
        // from being started a second time.
        if (top && top->IsFullyShown() && top->GetName() == "mainmenu" && !mStarted) {
            mStarted = true;
            manager->WindowScript()->DoLuaString(
                "if GetNumUsers() > 0 then StartStory() else DoModal('scripts/loading.lua') end");
        }
        // Stays true once set, because the game window may already be gone when the test looks at
        // it after the run.
        if (TWindowManager::Instance()->GetRoot()->FindDescendant("GameWindow", -1)) sawGameWindow = true;
        // Reaches 0 exactly once and then goes negative, so one quit message is posted even if
        // more frames follow. A player made with 0 frames would skip past this and not end the
        // run.
        if (--mLeft == 0) {
            TMessage quit;
            quit.type = kQuitNow;
            quit.name = "Quit";
            TWindowManager::Instance()->PostMessage(quit);
        }
    }
    bool sawGameWindow = false;

private:
    TManualTime& mTime;
    int mLeft;
    int mFrame = 0;
    bool mStarted = false;
};

}  // namespace

// The shipped data folder: the start script, the first screen, the loading screen and the first
// level come up without a single complaint in the log (the forced silent sound aside).
TEST(GameMainRun, TheShippedDataStartsCleanly) {
    testsupport::TempDir user;
    SetDataFolder(testsupport::SourceDataDir());
    SetUserFolder(user.Path());
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    TWindowManager::DestroyInstance();
    TPlatform* platform = TPlatform::Instance();
    platform->SetIdleWait(0);
    platform->LoadTextTable();
    RegisterEngineScriptFunctions();  // EngineStart's part
    // Declared before the player, which holds a reference to it, and therefore destroyed after it.
    TManualTime time(1000);
    ScriptedPlayer player(time, 600);
    platform->AddFrameTask(&player);

    // Begins after the set-up above, so the lines judged below are those of the run itself.
    testsupport::LogCapture log;
    EXPECT_EQ(GameMain(platform, ""), 0);
    EXPECT_TRUE(player.sawGameWindow) << "level one opened from the main menu";
    // Each unexpected line becomes a failure of its own, so one run shows every complaint instead
    // of stopping at the first.
    for (const std::string& line : log.Lines())
        if (line.find("silent mode") == std::string::npos) ADD_FAILURE() << line;

    platform->RemoveFrameTask(&player);
    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    platform->Shutdown();
    TRenderer::Instance()->Shutdown();  // the display the settings opened
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("");
    SetUserFolder("");
}

namespace {

// A run of GameMain on a small data folder and a user folder kept between runs; a frame task
// plays the part of the player.
class StartAndQuit : public ::testing::Test {
protected:
    void SetUp() override {
        data.Write("texts/texts.txt", "gametitle = Test Title\ndefaultname = Player\n");
        // Unlike the script of the plain start test, this one posts no quit message: the run lasts
        // until the frame task quits the game. The toggle button stands in for the options'
        // "fullscreen" box.
        data.Write("scripts/mainloop.lua",
                   "CreateWindow{ type='Window', name='start', w=1024, h=768,\n"
                   "  { type='Button', name='fullscreen', x=0, y=0, w=10, h=10, toggle=true } }\n");
        SetDataFolder(data.Path());
        SetUserFolder(user.Path());
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    }
    void TearDown() override {
        SetDataFolder("");
        SetUserFolder("");
    }

    // One GameMain run; `play` runs on every idle fetch with the frame number until it returns
    // false, and then the game is quit as the player quits it.
    template <typename Play>
    void Run(Play play) {
        // Each run starts without the windows of the one before, as a new process would. The user
        // folder is a member of the fixture, so the files saved there are what carries over.
        TWindowManager::DestroyInstance();
        TPlatform* platform = TPlatform::Instance();
        platform->SetIdleWait(0);
        platform->LoadTextTable();
        struct TPlayer : TTask {
            explicit TPlayer(Play& p) : play(p) {}
            void Run() override {
                // The loop may fetch again after QuitGame and before it ends; this keeps `play`
                // from running on and the game from being quit twice.
                if (done) return;
                // `play` sees 0 first. Returning `frame < 2`, for example, gives it frames 0, 1
                // and 2, and the quit follows in the third call.
                if (!play(frame++)) {
                    done = true;
                    QuitGame();
                }
            }
            Play& play;
            int frame = 0;
            bool done = false;
        } player(play);
        platform->AddFrameTask(&player);
        EXPECT_EQ(GameMain(platform, ""), 0);
        EXPECT_TRUE(player.done) << "the run ended by the player's quit";
        // The task is a local object, so it has to leave the platform's list before this function
        // returns.
        platform->RemoveFrameTask(&player);
        TWindowManager::DestroyInstance();
        delete TQECursorManager::GetInstance();
        TQECursorManager::SetInstance(nullptr);
        platform->Shutdown();
        TRenderer::Instance()->Shutdown();  // the display the settings opened
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        gProfileManager.LoadProfiles();  // none left over for the next run's own load
    }

    static bool DisplayIsFullScreen() {
        int w = 0, h = 0;
        bool full = false;
        // An EXPECT, because an ASSERT returns without a value and does not compile in a function
        // returning bool. If the query fails, the result is the initial false.
        EXPECT_TRUE(TPlatform::Instance()->QueryDisplay(w, h, full));
        return full;
    }
    // Returns null when the window is not there or is not a button, so callers test the pointer
    // before reading its state.
    static TButton* FullScreenButton() {
        return WindowCast<TButton>(TWindowManager::Instance()->GetRoot()->FindDescendant("fullscreen", -1));
    }

    testsupport::TempDir data, user;
};

}  // namespace

// Alt+Enter flips the setting and the display, and sets the options' "fullscreen" box; quitting
// saves the settings, so the next start comes up in a window with the volumes the player chose.
TEST_F(StartAndQuit, AltEnterAndTheVolumesSurviveARestart) {
    Run([&](int frame) {
        TQESettings* settings = TQESettings::GetInstance();
        if (frame == 0) {
            EXPECT_TRUE(settings->fullScreen) << "a first start is in full screen";
            EXPECT_TRUE(DisplayIsFullScreen());
            // The settings hold volumes in percent, while the channels take a fraction: 40 here is
            // VolumeToGain(0.40f) in the second run.
            settings->SetSfxVolume(40);
            settings->SetMusicVolume(60);
            HandleGameEvent(TPlatform::Instance(), Event(kEventFullScreenToggle));
            EXPECT_FALSE(settings->fullScreen);
            EXPECT_FALSE(DisplayIsFullScreen());
            EXPECT_TRUE(FullScreenButton() && !FullScreenButton()->GetToggleState());
        }
        // Two more frames pass after the switch, so the loop runs on in the window before the game
        // is quit.
        return frame < 2;
    });
    ASSERT_EQ(TQESettings::GetInstance(), nullptr) << "the settings are gone with the run";

    // Silences the effects group between the runs, so the level found in the second run has to
    // come from the saved settings.
    gSoundChannels.SetSfxVolume(0.0f);
    Run([&](int frame) {
        TQESettings* settings = TQESettings::GetInstance();
        EXPECT_TRUE(settings->settingsInited);
        EXPECT_FALSE(settings->fullScreen);
        EXPECT_FALSE(DisplayIsFullScreen());
        EXPECT_EQ(settings->sfxVolume, 40);
        EXPECT_EQ(settings->musicVolume, 60);
        EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(0), VolumeToGain(0.40f));
        EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(20), VolumeToGain(0.60f));
        // Switches back to full screen, so the third run shows that this direction is saved too
        // and not just the change to a window.
        HandleGameEvent(TPlatform::Instance(), Event(kEventFullScreenToggle));
        EXPECT_TRUE(settings->fullScreen);
        EXPECT_TRUE(DisplayIsFullScreen());
        EXPECT_TRUE(FullScreenButton() && FullScreenButton()->GetToggleState());
        return false;
    });
    Run([&](int) {
        EXPECT_TRUE(TQESettings::GetInstance()->fullScreen);
        return false;
    });
}

// The play time goes on from the stored total, run after run.
TEST_F(StartAndQuit, ThePlayTimeAddsUpOverRuns) {
    gGameContext.playTimeBase = 0;
    TManualTime time(1000);
    // Six calls, frames 0 to 5, move the clock from 1000 to 1600. The total is brought up to date
    // after an event, so the saved value may lack the last 100 ms; that is why the check below
    // asks for at least 1500.
    Run([&](int frame) {
        time.Advance(100);
        return frame < 5;
    });
    std::ifstream in(user.Path() + "/settings.cfg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SSettingsFields saved;
    // A full field count shows that the file was read to its last field. An ASSERT, because the
    // second run is measured against saved.playTime.
    ASSERT_EQ(ReadSettingsFile(bytes, saved).fieldsRead, SSettingsReading::kFieldCount);
    EXPECT_GE(saved.playTime, 1500u) << "the time of the run";

    // Both globals are cleared, so the totals in the second run can only come from the settings
    // file. The clock is set back to 200, as a new process starts its own count.
    gGameContext.playTimeBase = 0;
    gGameContext.playTime = 0;
    time.Set(200);
    Run([&](int frame) {
        // The clock stands still in this run. With a stored total of 1500, frame 0 finds 1500 and
        // frame 1 finds 1500 + 200 = 1700, while the base stays at 1500.
        EXPECT_EQ(gGameContext.playTimeBase, saved.playTime);
        // Before the loop counted anything the total is the stored one already, never 0.
        EXPECT_EQ(gGameContext.playTime, saved.playTime + (frame == 0 ? 0 : 200)) << frame;
        return frame < 1;
    });
    gGameContext.playTimeBase = 0;
}

// The settings name a profile: the start selects it, its cursor option applies and the level it
// is in is the one the loading screen opens.
TEST(GameMainRun, TheNamedProfilesLevelOpensOnStart) {
    testsupport::TempDir user;
    SPlayerProfile ann;
    ann.Reset();
    ann.SetName("Ann");
    ann.SetLevelName("level2");
    ann.customCursor = 0;
    user.Write("profiles.dat", WriteProfilesFile({ann}));
    SSettingsFields fields;
    // The settings carry just the name; the level and the cursor option are in profiles.dat. The
    // two names must match for the profile to be found.
    fields.profileName = "Ann";
    fields.fullScreen = false;
    user.Write("settings.cfg", WriteSettingsFile(fields));
    SetDataFolder(testsupport::SourceDataDir());
    SetUserFolder(user.Path());
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    TWindowManager::DestroyInstance();
    TPlatform* platform = TPlatform::Instance();
    platform->SetIdleWait(0);
    platform->LoadTextTable();
    RegisterEngineScriptFunctions();
    TManualTime time(1000);
    struct TWatcher : TTask {
        void Run() override {
            // Takes the values once, at the first frame with a loaded level. The empty name serves
            // as the "not seen yet" mark, so later frames do not overwrite them.
            if (gGameContext.loadStep == TQEGameContext::kLevelLoaded && levelLoaded.IsEmpty()) {
                levelLoaded = gGameContext.GetStat("LevelName");
                customCursor = TQECursorManager::GetInstance()->customCursor;
            }
        }
        TSharedString levelLoaded;
        // Starts as true, so the check for false passes only if a level was loaded and the option
        // was off at that moment.
        bool customCursor = true;
    } watcher;
    ScriptedPlayer player(time, 600);
    // Both tasks are local objects and are taken off the platform's list again before the test
    // ends.
    platform->AddFrameTask(&player);
    platform->AddFrameTask(&watcher);

    EXPECT_EQ(GameMain(platform, ""), 0);
    EXPECT_TRUE(player.sawGameWindow);
    EXPECT_EQ(watcher.levelLoaded, "level2");
    EXPECT_FALSE(watcher.customCursor) << "Ann's option";
    EXPECT_EQ(gProfileManager.Current().GetName(), "Ann");

    platform->RemoveFrameTask(&player);
    platform->RemoveFrameTask(&watcher);
    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    TQECursorManager::SetInstance(nullptr);
    platform->Shutdown();
    TRenderer::Instance()->Shutdown();  // the display the settings opened
    TSoundManager::Instance()->Shutdown();
    gProfileManager.LoadProfiles();
    SetDataFolder("");
    SetUserFolder("");
}

namespace {

// The event rules with the game's script functions and a pause script of its own: which events
// open the pause menu, and the close button's QuitGame.
class GameEventPause : public GameEventRules {
protected:
    void SetUp() override {
        // The base comes first, because it replaces the window manager; the window class and the
        // script window below have to go to the new one.
        GameEventRules::SetUp();
        data.Write("scripts/pause.lua", "CreateWindow{ type='FadeWindow', name='PauseWindow', w=1024, h=768 }\n");
        SetDataFolder(data.Path());
        SetUserFolder(user.Path());
        // The pause script creates a window of type 'FadeWindow', so the name must be registered
        // before an event runs that script.
        TWindowManager::Instance()->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        RegisterScriptFunctions();
        Run("CreateWindow{ type='Window', name='screen', w=1024, h=768 }");
    }
    void TearDown() override {
        GameEventRules::TearDown();
        SetDataFolder("");
        SetUserFolder("");
    }
    bool Run(const char* lua) { return TWindowManager::Instance()->WindowScript()->DoLuaString(lua); }
    static TWindow* Find(const char* name) { return TWindowManager::Instance()->GetRoot()->FindDescendant(name, -1); }

    testsupport::TempDir data, user;
};

}  // namespace

TEST_F(GameEventPause, ActivationAndFullScreenOpenThePauseMenuOnlyDuringPlay) {
    TPlatform* platform = TPlatform::Instance();
    // The first round has just the plain 'screen' window. The same two events are sent again once
    // a window named "GameWindow" exists, so that window is the one difference between the rounds.
    for (int type : {kEventActivation, kEventFullScreenToggle}) {
        SCOPED_TRACE(type);
        HandleGameEvent(platform, Event(type));
        EXPECT_EQ(Find("PauseWindow"), nullptr) << "no game window: no pause menu";
    }
    // A plain window is enough: the rule goes by the name "GameWindow" and needs no real level.
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='GameWindow', w=1024, h=768 }"));
    for (int type : {kEventActivation, kEventFullScreenToggle}) {
        SCOPED_TRACE(type);
        HandleGameEvent(platform, Event(type));
        TWindow* pause = Find("PauseWindow");
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(TWindowManager::Instance()->TopModal(), pause);
        // The pause window is closed and flushed at once; otherwise the next round would find this
        // one and pass without a new menu being opened.
        TWindowManager::Instance()->CloseWindow(pause);
        TWindowManager::Instance()->FlushClosedWindows();
    }
    HandleGameEvent(platform, Event(kEventMotion));
    EXPECT_EQ(Find("PauseWindow"), nullptr) << "no other event opens it";
}

TEST_F(GameEventPause, TheCloseButtonQuitsThroughQuitGame) {
    // Quitting saves the settings, so they have to exist before the close event is handled.
    TQESettings::Create();
    TWindowManager* manager = TWindowManager::Instance();
    EXPECT_FALSE(manager->IsQuitRequested());
    HandleGameEvent(TPlatform::Instance(), Event(kEventCloseRequested));
    EXPECT_TRUE(manager->IsQuitRequested());
    EXPECT_TRUE(std::ifstream(user.Path() + "/settings.cfg").good()) << "the settings saved first";
    TQESettings::Destroy();
}

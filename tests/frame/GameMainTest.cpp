// The game's start-up and its event rules, headless: the engine settings, the screen bars, the
// cursor rules while no level runs, and a whole GameMain run ended by the quit message.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/EngineSettings.h"
#include "frame/GameMain.h"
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
#include "platform/windows/TMessage.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "tests/support/TestSupport.h"

namespace {

TPlatformEvent Event(int type, int x = 0, int y = 0) {
    TPlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.code = 0;
    e.modifiers = 0;
    return e;
}

}  // namespace

TEST(EngineSettings, ReadBackExactly) {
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
    for (const Case& c : cases) EXPECT_EQ(GetConfig(c.key, "<missing>"), TSharedString(c.value)) << c.key;
    // Twelve letters: eight lower-case, then four upper-case.
    const std::string key = GetConfig("encryptionkey").Str();
    ASSERT_EQ(key.size(), 12u);
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(key[i] >= 'a' && key[i] <= 'z') << key;
    for (size_t i = 8; i < 12; ++i) EXPECT_TRUE(key[i] >= 'A' && key[i] <= 'Z') << key;
}

TEST(ScreenBars, NeverCoverTheGameArea) {
    struct Case { int extra, leftTo, rightFrom, rightTo; };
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
        TWindowManager::DestroyInstance();
        cursors = new TQECursorManager();
        TQECursorManager::SetInstance(cursors);
        TWindowManager::Instance()->AddOverlayWindow(cursors);
    }
    void TearDown() override {
        TWindowManager::DestroyInstance();
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TPlatform::Instance()->Shutdown();
    }
    TQECursorManager* cursors = nullptr;
};

TEST_F(GameEventRules, PointerMovesAndPressesMoveTheCursorAndLeavingHidesIt) {
    TPlatform* platform = TPlatform::Instance();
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
    TManualTime time(5000);
    gGameContext.playTimeBase = 1000;
    AfterEvent(TPlatform::Instance());
    EXPECT_EQ(gGameContext.playTime, 6000u);
    gGameContext.playTimeBase = 0;
}

TEST(GameMainRun, StartsRunsTheStartScriptAndEndsOnTheQuitMessage) {
    testsupport::TempDir data, user;
    data.Write("texts/texts.txt", "gametitle = Test Title\n");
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
    platform->LoadTextTable();

    EXPECT_EQ(GameMain(platform, ""), 0);
    EXPECT_EQ(platform->GetCaption(), TSharedString("Test Title"));
    EXPECT_FALSE(platform->IsPointerVisible());
    ASSERT_NE(TQECursorManager::GetInstance(), nullptr);
    EXPECT_EQ(TQECursorManager::GetInstance()->currentCursor, 0);
    EXPECT_EQ(gGameContext.roomManager, nullptr) << "the room manager lives only in GameMain";
    TWindow* fade = TWindowManager::Instance()->CreateWindowOfType("FadeWindow");
    EXPECT_NE(fade, nullptr) << "the game's window types are registered";
    delete fade;

    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    TQECursorManager::SetInstance(nullptr);
    platform->Shutdown();
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("");
    SetUserFolder("");
}

// Until the settings file is read, start-up gives every group the default volume: without it
// effects and music stayed at level 0, silent.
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
    gSoundChannels.SetSfxVolume(0.0f);
    gSoundChannels.SetMusicVolume(0.0f);
    gSoundChannels.SetAmbienceVolume(0.0f);
    gSoundChannels.SetMute(true);

    EXPECT_EQ(GameMain(platform, ""), 0);
    const float gain = VolumeToGain(0.75f);
    EXPECT_NEAR(gain, 0.917f, 0.001f);
    for (int ch : {0, 19, 20, 24, 25, 29}) EXPECT_FLOAT_EQ(gSoundChannels.GetLevel(ch), gain) << "channel " << ch;
    EXPECT_FALSE(gSoundChannels.IsMuted());
    EXPECT_EQ(TSoundManager::Instance()->GetMasterVolume(), 1.0f);

    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    TQECursorManager::SetInstance(nullptr);
    platform->Shutdown();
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
        if (c.mainScript) data.Write("scripts/mainloop.lua", c.mainScript);
        std::string line = "--data \"" + (c.dataFolder ? data.Path() : data.Path() + "/missing") + "\" --user \"" +
                           user.Path() + "\" --windowed";
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TPlatform::Instance()->SetIdleWait(0);
        testsupport::LogCapture log;

        EXPECT_NE(WinMain(nullptr, nullptr, &line[0], 1), 0);
        EXPECT_EQ(log.Count("cannot start"), 1);
        EXPECT_EQ(log.Count(c.reason), 1);
        if (!c.mainScript || !*c.mainScript) {
            EXPECT_EQ(log.Lines().size(), 1u) << "nothing else was tried";
        } else {
            EXPECT_EQ(log.Count("Lua error in script file \"scripts/mainloop.lua\""), 1) << "it says where and why";
        }

        setenv("SDL_VIDEODRIVER", "dummy", 1);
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
    gSoundChannels.Update(0);
    HandleGameEvent(platform, Event(kEventMotion));
    EXPECT_EQ(gSoundChannels.GetLastFaderTime(), 0u) << "no modal window: no step";

    TWindow* screen = new TWindow();
    screen->SetName("screen");
    TWindowManager::Instance()->PushModal(screen);
    time.Advance(250);
    for (int type : {kEventCloseRequested, kEventActivation, kEventFullScreenToggle}) {
        HandleGameEvent(platform, Event(type));
        EXPECT_EQ(gSoundChannels.GetLastFaderTime(), 0u) << "event " << type;
    }
    for (int type : {kEventMotion, kEventLeftDown, kEventPointerLeft, kEventIdle}) {
        time.Advance(10);
        HandleGameEvent(platform, Event(type));
        EXPECT_EQ(gSoundChannels.GetLastFaderTime(), screen->GetClock()->Now()) << "event " << type;
    }
    gSoundChannels.Update(0);
}

namespace {

// Plays the part of the player on a driven clock: 16 ms a frame, the first screen dismissed
// after a second, the run ended after `frames`; notes whether the level's game window came up.
class ScriptedPlayer : public TTask {
public:
    ScriptedPlayer(TManualTime& time, int frames) : mTime(time), mLeft(frames) {}
    void Run() override {
        mTime.Advance(16);
        ++mFrame;
        if (mFrame == 60) TWindowManager::Instance()->WindowScript()->DoLuaString("CloseFade('firstscreen', 'CloseWindow()')");
        if (TWindowManager::Instance()->GetRoot()->FindDescendant("GameWindow", -1)) sawGameWindow = true;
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
    TManualTime time(1000);
    ScriptedPlayer player(time, 300);
    platform->AddFrameTask(&player);

    testsupport::LogCapture log;
    EXPECT_EQ(GameMain(platform, ""), 0);
    EXPECT_TRUE(player.sawGameWindow) << "level one opened behind the first screen";
    for (const std::string& line : log.Lines())
        if (line.find("silent mode") == std::string::npos) ADD_FAILURE() << line;

    platform->RemoveFrameTask(&player);
    TWindowManager::DestroyInstance();
    delete TQECursorManager::GetInstance();
    platform->Shutdown();
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("");
    SetUserFolder("");
}

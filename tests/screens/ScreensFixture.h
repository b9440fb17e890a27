/*
 * Rebuilds the engine's process-wide singletons around each test, since they outlive a single
 * case. SetUp points the folders at two temporary directories, restarts sound, platform and window
 * manager, and registers types and script functions before profiles, settings and cursors come up.
 * A test then drives the screens by hand: Send and Click dispatch input, Idle moves the manual
 * clock and dispatches one event, and Find, Shown and ReadUserFile look at the outcome. TearDown
 * undoes this and puts the shared flags, folder and audio mode back.
 */
#pragma once
// The menu screens on a window manager of their own: a data folder and a user folder for each
// test, the game's window types and script functions, the settings and the profiles, silent
// sound and a hand-driven clock.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "gui/FadeWindow.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindowManager.h"
#include "screens/MainMenu.h"
#include "screens/ScreenCommands.h"
#include "tests/support/Events.h"
#include "tests/support/TestSupport.h"

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(data.Path());
        SetUserFolder(user.Path());
        // LoadTextTable runs further down, so the table has to be in the data folder before it.
        data.Write("texts/texts.txt", "defaultname = Player\ngametitle = Test\n");
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TPlatform::Instance()->Shutdown();
        TPlatform::Instance()->LoadTextTable();
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        RegisterWindowTypes();
        RegisterEngineScriptFunctions();
        RegisterScriptFunctions();
        gProfileManager.LoadProfiles();
        TQESettings::Create();
        settings = TQESettings::GetInstance();
        settings->ConnectPlayTime(&playTimeBase, &playTime);
        cursors = new TQECursorManager;
        TQECursorManager::SetInstance(cursors);
        TKAZ_MainMenu::soundMessageShown = false;
    }
    void TearDown() override {
        // The windows go first, while the cursors and the settings they may use still exist.
        TWindowManager::DestroyInstance();
        SetScreenCommands(SScreenCommands());
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TQESettings::Destroy();
        // A test may have changed the user folder, so it is set again before the delete and the
        // reload. With profiles.dat gone, the global profile manager has no file of this test to
        // load.
        SetUserFolder(user.Path());
        std::filesystem::remove_all(user.Path() + "/profiles.dat");
        gProfileManager.LoadProfiles();
        SetUserFolder("");
        TKAZ_MainMenu::soundMessageShown = false;
        TPlatform::Instance()->Shutdown();
        TRenderer::Instance()->Shutdown();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
    }

    bool Run(const std::string& lua) { return manager->WindowScript()->DoLuaString(lua); }
    TWindow* Find(const char* name) { return manager->GetRoot()->FindDescendant(name, -1); }
    // One idle event after `ms` of engine time.
    void Idle(uint32_t ms = 16) {
        // The clock moves before the dispatch, so handlers of the event already see the new time.
        time.Advance(ms);
        TPlatformEvent idle;
        manager->DispatchEvent(idle);
    }
    void Idles(int n, uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) Idle(ms);
    }
    // Checks before each idle event and once more after the last, so a condition that already
    // holds costs no time. With the defaults it gives up after 400 events of 16 ms, 6400 ms of
    // engine time.
    template <typename F>
    bool IdleUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Idle();
        }
        return done();
    }
    void Send(int type, int x, int y, int code = 0) { testsupport::SendEvent(manager, type, x, y, code); }
    void Click(int x, int y) {
        Send(kEventMotion, x, y);
        Send(kEventLeftDown, x, y);
        Send(kEventLeftUp, x, y);
    }
    // A fade screen of that name on top and fully shown.
    bool Shown(const char* name) {
        // False when no such window exists, while it is still fading, or while another modal
        // window lies above it.
        TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(Find(name));
        return screen && manager->TopModal() == screen && screen->IsFullyShown();
    }
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::string ReadUserFile(const char* name) const {
        std::ifstream in(user.Path() + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempDir data;
    testsupport::TempDir user;
    TManualTime time{5000};
    TWindowManager* manager = nullptr;
    TQESettings* settings = nullptr;
    TQECursorManager* cursors = nullptr;
    // The settings are given the addresses of these two counters, so they live in the fixture and
    // not in SetUp.
    uint32_t playTimeBase = 0;
    uint32_t playTime = 0;
};

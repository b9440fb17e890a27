#pragma once
// The front end as the program sets it up, for scenarios that start from "scripts/mainloop.lua"
// on the repository's data folder: the profiles and settings in a user folder of the test's own,
// the window types, the script functions, the pause menu's opener and a sound device; screens
// looked up, clicked and typed into by their window names.
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "play/PauseMenuRequest.h"
#include "platform/files/VirtualFs.h"
#include "screens/ScreenCommands.h"
#include "tests/scenarios/ScenarioSupport.h"

namespace scenariotest {

class FrontEnd : public PlayedLevel {
protected:
    static bool ASoundDevice() { return true; }

    void SetUp() override {
        PlayedLevel::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        SetUserFolder(user.Path());
        TPlatform::Instance()->LoadTextTable();
        RegisterMiniGames(gGameContext.miniGames);
        gProfileManager.LoadProfiles();
        TQESettings::Create();
        TQESettings::GetInstance()->ConnectPlayTime(&gGameContext.playTimeBase, &gGameContext.playTime);
        RegisterWindowTypes();
        RegisterScriptFunctions();
        SetPauseMenuOpener(&OpenPauseMenu);
        SScreenCommands commands;
        commands.hasSoundDevice = &ASoundDevice;
        SetScreenCommands(commands);
    }
    void TearDown() override {
        SetPauseMenuOpener(nullptr);
        SetScreenCommands(SScreenCommands());
        PlayedLevel::TearDown();
        TQESettings::Destroy();
        gGameContext.miniGames.games.clear();
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }
    // The screen of that name is the top modal window and fully faded in.
    bool Shown(const char* name) {
        TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(Find(name));
        return screen && manager->TopModal() == screen && screen->IsFullyShown();
    }
    void ClickWindow(const char* name) {
        TWindow* w = Find(name);
        ASSERT_NE(w, nullptr) << name;
        const TIntPoint origin = w->GetScreenOrigin();
        Click(TIntPoint(origin.x + w->GetWidth() / 2, origin.y + w->GetHeight() / 2));
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) {
            TPlatformEvent e;
            e.type = kEventCharacter;
            e.code = static_cast<unsigned char>(*c);
            manager->DispatchEvent(e);
        }
        Idle();
    }
    template <typename F>
    bool Until(F done) {
        return IdleUntil(done, 2000);
    }
    testsupport::TempDir user;
};

}  // namespace scenariotest

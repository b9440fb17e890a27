#include "frame/AppCommands.h"

#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "frame/WindowSnapshot.h"
#include "play/GameContext.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

TWindow* FindWindowAnywhere(const char* name) {
    TWindowManager* manager = TWindowManager::Instance();
    return manager->GetRoot() ? manager->GetRoot()->FindDescendant(name, -1) : nullptr;
}

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

TQEGameWindow* FindGameWindow() { return WindowCast<TQEGameWindow>(FindWindowAnywhere("GameWindow")); }
TQELoadingWindow* FindLoadingWindow() { return WindowCast<TQELoadingWindow>(FindWindowAnywhere("loading")); }

}  // namespace

void QuitGame() {
    if (TQESettings* settings = TQESettings::GetInstance()) settings->SaveSettings();
    // Quitting from the menus saves no profiles.
    if (gGameContext.loadStep == TQEGameContext::kLevelLoaded) {
        // The running game into the current profile while "GameWindow" exists: comes with the
        // saved game.
        gProfileManager.SaveProfiles();
    }
    RunScript("PostMessage(CreateNamedMessage(kQuitNow,'Quit'));");
}

void SnapshotToGameWindow() {
    TQEGameWindow* game = FindGameWindow();
    if (!game)
        return;
    // The window shows the picture of itself while it fades out.
    game->SetSnapshot(TakeWindowSnapshot(game));
    RunScript("CloseFade('GameWindow','CloseWindow()');");
}

void SnapshotToLoadingWindow() {
    TQEGameWindow* game = FindGameWindow();
    TQELoadingWindow* loading = FindLoadingWindow();
    // The loading screen shows the game's last picture while it fades out to the menu.
    if (game && loading)
        loading->SetSnapshot(TakeWindowSnapshot(game));
    RunScript("CloseWindow('GameWindow');");
    RunScript("CloseFade('loading','CloseWindow()');PlayMenuMusic();");
}

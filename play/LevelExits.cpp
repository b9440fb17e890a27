/*
 * Carries out a level's end by looking up the play windows by name and closing them through window
 * scripts. Each exit looks its windows up afresh, so no pointer is kept between calls. The picture
 * of the game is handed over before a script runs, because the scripts start the closing.
 */
#include "play/LevelExits.h"

#include "frame/WindowSnapshot.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"

namespace {

TWindow* FindWindowAnywhere(const char* name) {
    TWindowManager* manager = TWindowManager::Instance();
    return manager->GetRoot() ? manager->GetRoot()->FindDescendant(name, -1) : nullptr;
}

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

TQEGameWindow* FindGameWindow() { return WindowCast<TQEGameWindow>(FindWindowAnywhere("GameWindow")); }
TQELoadingWindow* FindLoadingWindow() { return WindowCast<TQELoadingWindow>(FindWindowAnywhere("loading")); }

}  // namespace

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
    // Runs even when a window was not found: only the picture needs both of them.
    RunScript("CloseWindow('GameWindow');");
    RunScript("CloseFade('loading','CloseWindow()');PlayMenuMusic();");
}

void CarryOutLevelEnd(ELevelEnd end) {
    switch (end) {
    case kLevelEndNextLevel:
        SnapshotToGameWindow();
        break;
    case kLevelEndMenu:
        SnapshotToLoadingWindow();
        break;
    // The game window's step also calls this when no end is waiting, so kLevelEndNone must do
    // nothing.
    default:
        break;
    }
}

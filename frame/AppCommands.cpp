/*
 * Carries out game-wide commands by checking window and game state in C++ and then handing short
 * Lua texts to the window manager's script. Quitting and leaving a level both save before any
 * script runs, and leaving also copies the game's picture while its window is still there. Opening
 * the pause menu first goes through a list of refusals that only reads state. Windows are looked
 * up by name for each command, so no pointers to them are kept between calls.
 */
#include "frame/AppCommands.h"

#include "frame/CursorManager.h"
#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "frame/WindowSnapshot.h"
#include "hud/CameraState.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGameManager.h"
#include "platform/script/TScript.h"
#include "platform/system/SoundDevices.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"
#include "play/RoomManager.h"
#include "play/SavedGame.h"
#include "screens/MainMenu.h"

namespace {

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

// With no root window the result is null, the same as for a name that is not found, so callers
// need only one test.
TWindow* FindAnywhere(const char* name) {
    TWindowManager* manager = TWindowManager::Instance();
    return manager->GetRoot() ? manager->GetRoot()->FindDescendant(name, -1) : nullptr;
}

// Only this exact load step counts; at any other step QuitGame saves just the settings and
// RefreshCameraSnapshot does nothing.
bool LevelLoaded() { return gGameContext.loadStep == TQEGameContext::kLevelLoaded; }

// The story scenes hold the whole screen; the pause menu waits until they are over.
bool IsStoryScene(const TSharedString& name) {
    return name == "Intro" || name == "Taxi" || name == "FinalDemo" || name == "Final";
}

}  // namespace

void QuitGame() {
    if (TQESettings* settings = TQESettings::GetInstance()) settings->SaveSettings();
    // Quitting from the menus saves no profiles.
    if (LevelLoaded()) {
        // The running game goes into the current profile first, so that the SaveProfiles call
        // after it writes that state too.
        if (FindAnywhere("GameWindow")) SaveGameState(gProfileManager.Current());
        gProfileManager.SaveProfiles();
    }
    RunScript("PostMessage(CreateNamedMessage(kQuitNow,'Quit'));");
}

void ShowQuitGameWindow() { QuitGame(); }

void CloseGameToMenu() {
    SaveGameNow();
    // The loading screen lies under the game: it shows the game's last picture while it fades.
    TQEGameWindow* game = WindowCast<TQEGameWindow>(FindAnywhere("GameWindow"));
    TQELoadingWindow* loading = WindowCast<TQELoadingWindow>(FindAnywhere("loading"));
    // The picture must be taken before the scripts below close the game window. If either window
    // is absent only the picture is skipped; the closing still runs.
    if (game && loading)
        loading->SetSnapshot(TakeWindowSnapshot(game));
    RunScript("CloseWindow('YesNoMenu');");
    RunScript("CloseFade('PauseWindow','CloseWindow()','true');");
    RunScript("CloseFade('GameWindow','CloseWindow()','true');");
    RunScript("CloseFade('loading','CloseWindow()');PlayMenuMusic();");
}

EPauseRefusal PauseMenuRefusal() {
    TWindow* top = TWindowManager::Instance()->TopModal();
    // Only the top modal window is searched, because a "loading" window also lies under a running
    // game and a search from the root would find that one.
    if (top && top->FindDescendant("loading", -1)) return kPauseWhileLoading;
    if (gGameContext.roomManager && gGameContext.roomManager->IsInPenalty()) return kPauseDuringPenalty;
    if (FindAnywhere("PauseWindow")) return kPauseMenuOpen;
    if (FindAnywhere("YesNoQuitGame")) return kPauseQuitQuestionOpen;
    const TQEMiniGameManager& games = gGameContext.miniGames;
    // The name is read only while a mini-game is active; mini-games other than the four story
    // scenes do not hold back the menu.
    if (games.IsActive() && IsStoryScene(games.GetCurrentName())) return kPauseDuringStoryScene;
    return kPauseAllowed;
}

void OpenPauseMenu() {
    if (PauseMenuRefusal() != kPauseAllowed) return;
    RunScript("PlaySfx(mainMenuOpenSound);PauseGame(true);DoModal(\"scripts/pause.lua\");");
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(0);
}

void RefreshCameraSnapshot() {
    if (!LevelLoaded() || !gGameContext.gameInterface) return;
    if (TQEGameInterfaceStateCamera* camera = gGameContext.gameInterface->GetCameraState()) {
        camera->TakeSnapshot();
        camera->RenderRoom();
    }
}

bool HasSoundDevice() { return SoundDeviceCount() != 0; }

void ShowSoundMessage() {
    // The main menu's own Pause and Resume, whatever the scripts' globals hold now.
    TKAZ_MainMenu* menu = WindowCast<TKAZ_MainMenu>(FindAnywhere("mainmenu"));
    if (menu) menu->Pause();
    RunScript("DisplayDialog{'scripts/ok1.lua',body='soundmessage',title=''};");
    if (menu) menu->Resume();
}

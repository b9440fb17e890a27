#include "frame/ScriptFunctions.h"

#include "frame/AppCommands.h"
#include "frame/SoundChannels.h"
#include "gui/FadeWindow.h"
#include "hud/GameInterface.h"
#include "platform/script/ScriptBinding.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/SceneObjects.h"

namespace {

TWindow* FindAnywhere(const TSharedString& name) {
    return TWindowManager::Instance()->GetRoot()->FindDescendant(name, -1);
}

void PlaySfxFunction(const TSharedString& file) { gSoundChannels.PlaySfx(file); }

void QuitGameFunction() { QuitGame(); }

void PauseGameFunction(bool paused) {
    gGameContext.sceneObjects.SetPaused(paused);
    // The hint's recharge stands still too.
    if (gGameContext.gameInterface) gGameContext.gameInterface->paused = paused;
}

// The main menu's own "PlayMenuMusic"; the level exits call it, and the first screen plays the
// menu music with it until the main menu registers its bound version.
void PlayMenuMusicFunction() {
    gSoundChannels.PlayMusic("audio/bg/menu.ogg", true);
    gSoundChannels.PlayAmbience("audio/snd_tracks/menu.ogg", true);
}

bool IsMinigameFunction() { return FindAnywhere("GameWindow") && gGameContext.miniGames.IsActive(); }

}  // namespace

void ScriptCloseFade(const TSharedString& name, const TSharedString& script, const TSharedString& immediate) {
    TWindow* window = FindAnywhere(name);
    if (!window || !window->HasTypeTag(TGUI_FadeWindow::TypeTag())) return;
    TGUI_FadeWindow* fade = static_cast<TGUI_FadeWindow*>(window);
    if (immediate == "true")
        fade->CloseNow(script);
    else
        fade->CloseFade(script);
}

void RegisterScriptFunctions() {
    TScript& script = *TWindowManager::Instance()->WindowScript();
    RegisterScriptFunction(script, "CloseFade", &ScriptCloseFade);
    // "EnableButton": comes with the menu button.
    // "CloseGameToMenu": comes with the pause menu.
    RegisterScriptFunction(script, "PlaySfx", &PlaySfxFunction);
    RegisterScriptFunction(script, "QuitGame", &QuitGameFunction);
    RegisterScriptFunction(script, "ShowQuitGameWindow", &QuitGameFunction);
    // "SetName": comes with the name entry.
    RegisterScriptFunction(script, "PauseGame", &PauseGameFunction);
    RegisterScriptFunction(script, "IsMinigame", &IsMinigameFunction);
    RegisterScriptFunction(script, "PlayMenuMusic", &PlayMenuMusicFunction);
}

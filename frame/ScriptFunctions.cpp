/*
 * Gives scripts a set of global functions that act on windows, sound and the running game.
 * RegisterScriptFunctions binds the names on the window manager's script, so that script must
 * exist before it runs. The window actions search the tree afresh on each call and cast what they
 * find to the class they need, so a missing window leaves the call without effect.
 */
#include "frame/ScriptFunctions.h"

#include "frame/AppCommands.h"
#include "frame/SoundChannels.h"
#include "gui/CustomTextEdit.h"
#include "gui/FadeWindow.h"
#include "gui/MenuButton.h"
#include "hud/GameInterface.h"
#include "platform/files/TTextTable.h"
#include "platform/script/ScriptBinding.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/SceneObjects.h"

namespace {

// Gives null without a root window too, so callers must check the result.
TWindow* FindAnywhere(const TSharedString& name) {
    TWindowManager* manager = TWindowManager::Instance();
    return manager->GetRoot() ? manager->GetRoot()->FindDescendant(name, -1) : nullptr;
}

// Drops the channel number PlaySfx returns, so a script gets no result.
void PlaySfxFunction(const TSharedString& file) { gSoundChannels.PlaySfx(file); }

}  // namespace

void ScriptCloseFade(const TSharedString& name, const TSharedString& script, const TSharedString& immediate) {
    TGUI_FadeWindow* fade = WindowCast<TGUI_FadeWindow>(FindAnywhere(name));
    if (!fade) return;
    if (immediate == "true")
        fade->CloseNow(script);
    else
        fade->CloseFade(script);
}

void ScriptEnableButton(const TSharedString& name, bool enabled) {
    if (TGUI_MenuButton* button = WindowCast<TGUI_MenuButton>(FindAnywhere(name))) button->SetEnabled(enabled);
}

void ScriptSetName() {
    // Only the top modal window is searched; a field of the same name elsewhere stays untouched.
    TWindow* top = TWindowManager::Instance()->TopModal();
    if (!top) return;
    if (TCustomTextEdit* edit = WindowCast<TCustomTextEdit>(top->FindDescendant("nameedit", -1)))
        edit->SetText(TPlatform::Instance()->TextTable()->GetString("defaultname"));
}

void ScriptPauseGame(bool paused) {
    // The scene objects are part of the context, while the game interface may be absent and is
    // checked.
    gGameContext.sceneObjects.SetPaused(paused);
    // The hint's recharge stands still too.
    if (gGameContext.gameInterface) gGameContext.gameInterface->paused = paused;
}

// The window test comes first, so the mini-games are asked only while "GameWindow" is in the tree.
bool ScriptIsMinigame() { return FindAnywhere("GameWindow") && gGameContext.miniGames.IsActive(); }

void RegisterScriptFunctions() {
    TScript& script = *TWindowManager::Instance()->WindowScript();
    RegisterScriptFunction(script, "CloseFade", &ScriptCloseFade);
    RegisterScriptFunction(script, "EnableButton", &ScriptEnableButton);
    RegisterScriptFunction(script, "CloseGameToMenu", &CloseGameToMenu);
    RegisterScriptFunction(script, "PlaySfx", &PlaySfxFunction);
    RegisterScriptFunction(script, "QuitGame", &QuitGame);
    RegisterScriptFunction(script, "ShowQuitGameWindow", &ShowQuitGameWindow);
    RegisterScriptFunction(script, "SetName", &ScriptSetName);
    RegisterScriptFunction(script, "PauseGame", &ScriptPauseGame);
    RegisterScriptFunction(script, "IsMinigame", &ScriptIsMinigame);
}

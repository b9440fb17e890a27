#include "frame/AppCommands.h"

#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "play/GameContext.h"
#include "play/SavedGame.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

}  // namespace

void QuitGame() {
    if (TQESettings* settings = TQESettings::GetInstance()) settings->SaveSettings();
    // Quitting from the menus saves no profiles.
    if (gGameContext.loadStep == TQEGameContext::kLevelLoaded) {
        if (TWindowManager::Instance()->FindWindow("GameWindow")) SaveGameState(gProfileManager.Current());
        gProfileManager.SaveProfiles();
    }
    RunScript("PostMessage(CreateNamedMessage(kQuitNow,'Quit'));");
}

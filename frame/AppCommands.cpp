#include "frame/AppCommands.h"

#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "play/GameContext.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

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

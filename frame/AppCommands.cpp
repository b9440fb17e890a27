#include "frame/AppCommands.h"

#include "play/GameContext.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

}  // namespace

void QuitGame() {
    // Settings: TQESettings::SaveSettings once the settings object exists.
    if (gGameContext.loadStep == TQEGameContext::kLevelLoaded) {
        // Saved game: SPlayerProfile::SaveGameState on the current profile while "GameWindow"
        // exists, then TQEProfileManager::SaveProfiles, once profiles exist.
    }
    RunScript("PostMessage(CreateNamedMessage(kQuitNow,'Quit'));");
}

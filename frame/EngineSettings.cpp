/*
 * Writes the engine's settings as text pairs into its configuration store: text and rendering
 * switches, the game's names, the encryption key and the numbered mode and medal names.
 */
#include "frame/EngineSettings.h"

#include "platform/core/Config.h"

#ifndef GAME_ENCRYPTION_KEY
#define GAME_ENCRYPTION_KEY "placeholDKEY"
#endif

void ConfigureEngineSettings() {
    SetConfig("utf8mode", "1");
    SetConfig("automergemask", "1");
    SetConfig("verbosedebug", "1");
    SetConfig("gamename", "Velmora. Brasswick");
    SetConfig("publisher", "Nortavel");
    SetConfig("largevramusage", "1");
    SetConfig("hittestchildren", "1");
    // Comes from the build configuration; never logged.
    SetConfig("encryptionkey", GAME_ENCRYPTION_KEY);
    SetConfig("pfgamehandle", "Engine Skeleton Application");
    // Numbering starts at 1, so "pfgamemodename1" is paired with "engine_gamemode1"; the medals
    // follow the same pattern.
    for (int i = 1; i <= 2; ++i) SetConfig(TSharedString::Format("%s%d", "pfgamemodename", i), TSharedString::Format("engine_gamemode%d", i));
    for (int i = 1; i <= 2; ++i) SetConfig(TSharedString::Format("%s%d", "pfgamemedalname", i), TSharedString::Format("engine_medal%d", i));
}

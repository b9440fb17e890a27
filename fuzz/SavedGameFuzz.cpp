// The saved game: the input is the current profile's state (its first 16384 bytes, with the
// input's length as the state length), applied by the loader's last step onto a small level of
// the target's own ("levels/fuzzsave/", three rooms, four tasks, four objects, written once).
// Every mini-game and scene of the game is registered, as at start-up, so a record may start any
// of them with any parameter. The level is then stepped and drawn with whatever came back on the
// screen, saved again, and the new record must read back whole.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "fuzz/FuzzSupport.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "minigames/MiniGameFinalDemo.h"
#include "platform/core/Time.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/RoomManager.h"
#include "play/SavedGame.h"

namespace {

const char kRooms[] =
    "hall\nassets/locations/level1/hall.png\n\n\n\n-\n"
    "garden\nassets/locations/level1/garden.png\n\n\n\n-\n"
    "desk\nassets/locations/level1/desk.png\nhall\n\n\n-\n";
const char kObjects[] =
    "key\n215,390,0\nassets/locations/level1/key.png\n1.0,1.0\nMouseClick=find_key\nLocation=hall\n-\n"
    "lamp\n240,420,0\nassets/locations/level1/lamp.xml\n1.0,1.0\nAnimEnd=lamp_lit\nLocation=garden\n-\n"
    "crate\n300,560,0\nassets/locations/level1/crate.png\n1.0,1.0\nMouseClick=find_key-open_crate\nLocation=garden\n-\n"
    "sparkle\n600,660,0\nfx/sparkle.lua\n2.0,1.0\n\nLocation=desk\n-\n";
const char kTasks[] =
    "find_key\n\nFind\n\n\n-\n"
    "open_crate\nfind_key\nFind\n\n\n-\n"
    "lamp_lit\n\nFind\n\n\n-\n"
    "talk,Interface=0\n\nStartDialog:assets/levels/dialogs/level2_clockmaker.cfg\n\n\n-\n";

// The closing picture's button would quit the program.
void StayInGame() {}

TManualTime* gTime = nullptr;
TQEGameInterface* gHud = nullptr;
TKAZ_GameRoomManager* gRooms = nullptr;
TQEGameInventory* gBag = nullptr;
TTextureRef gTarget;

void Write(const std::string& relative, const char* text) {
    fuzzsupport::WriteDataFile(relative, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// The level goes before the platform does, as the game's main function ends it.
void EndLevel() {
    gGameContext.ResetLevel();
    gGameContext.miniGames.games.clear();
    gGameContext.gameInterface = nullptr;
    gGameContext.roomManager = nullptr;
    gGameContext.inventory = nullptr;
    gTarget.reset();
}

void DrawAll() {
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->BeginRenderTarget(gTarget, true)) return;
    gRooms->Draw();
    gGameContext.miniGames.DrawLayer(true);
    gGameContext.dialogPlayer.Draw();
    gBag->Draw();
    gHud->Draw();
    gGameContext.miniGames.DrawLayer(false);
    renderer->EndRenderTarget();
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        gTime->Advance(100);
        gHud->Update(0.1f);
        if (gGameContext.miniGames.fade > 0) gGameContext.miniGames.Update(0.1f);
        gRooms->Update(0.1f);
        gGameContext.sceneObjects.Update(0.1f);
        gBag->open = gHud->bagOpen;
        gBag->Update(0.1f);
        gGameContext.dialogPlayer.Update(0.1f);
        DrawAll();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    Write("levels/fuzzsave/level.cfg", kRooms);
    Write("levels/fuzzsave/objects.cfg", kObjects);
    Write("levels/fuzzsave/logic.cfg", kTasks);
    static TManualTime time(100000);
    static TQEGameInterface hud;
    static TKAZ_GameRoomManager rooms;
    static TQEGameInventory bag;
    gTime = &time;
    gHud = &hud;
    gRooms = &rooms;
    gBag = &bag;
    gGameContext.gameInterface = &hud;
    gGameContext.roomManager = &rooms;
    gGameContext.inventory = &bag;
    // The registry starts the first game of a name: this one stands before start-up's own.
    gGameContext.miniGames.RegisterMiniGame("FinalDemo", TKAZ_MiniGameFinalDemo::CreateShared(&StayInGame));
    RegisterMiniGames(gGameContext.miniGames);
    RegisterWindowTypes();
    gTarget = TTexture::CreateRenderTexture(1024, 768, true);
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SPlayerProfile& profile = gProfileManager.Current();
    std::memset(profile.state, 0, sizeof(profile.state));
    if (size > 0) std::memcpy(profile.state, data, std::min(size, sizeof(profile.state)));
    profile.stateLength = static_cast<uint32_t>(size);
    gTime->Set(100000);

    gGameContext.ResetLevel();
    gGameContext.SetLevelName("fuzzsave");
    while (!gGameContext.LoadStep()) {
    }
    DrawAll();
    Step(6);
    // A press reaches the shown mini-game before the room, as in the game window.
    const TIntPoint press(300, 560);
    gGameContext.miniGames.OnMouseMove(press);
    gGameContext.miniGames.OnMouseDown(press);
    gRooms->OnMouseDown(press);
    Step(2);

    // Whatever came back, the level saves a record that reads back whole.
    profile.stateLength = 0;
    if (SaveGameState(profile)) {
        SSavedGame again;
        if (profile.stateLength == 0 || ReadSavedGame(profile.state, profile.stateLength, again) != nullptr)
            __builtin_trap();
        if (!SavedGameMismatch(again).IsEmpty()) __builtin_trap();
    }
    gGameContext.ResetLevel();
    return 0;
}

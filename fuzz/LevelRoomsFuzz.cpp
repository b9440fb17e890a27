// The rooms file: the input is "levels/fuzz/level.cfg", loaded by the room manager's LoadLevel
// as the loader loads it, over the first sample level's scene objects; then every room is
// entered, drawn and stepped (its music and ambience on the silent sound device).
#include <algorithm>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"

namespace {

// The level goes before the platform does, as the game's main function ends it: effect sprites
// take their tasks off the platform's list when they die.
void EndLevel() {
    gGameContext.ResetLevel();
    gGameContext.roomManager = nullptr;
}

const int kMaxRooms = 16;

TManualTime* gTime = nullptr;
TKAZ_GameRoomManager* gRooms = nullptr;

void DrawInto(const TTextureRef& target) {
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->BeginRenderTarget(target, true)) return;
    gRooms->Draw();
    if (TQEGameRoom* room = gRooms->GetCurrentRoom()) room->DrawWithAnims();
    renderer->EndRenderTarget();
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        gTime->Advance(20);
        gRooms->Update(0.02f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    static TKAZ_GameRoomManager rooms;
    gTime = &time;
    gRooms = &rooms;
    gGameContext.roomManager = &rooms;
    gGameContext.sceneObjects.LoadObjects("level1");
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("levels/fuzz/level.cfg", data, size);
    gTime->Set(100000);
    gRooms->LoadLevel("fuzz");

    const TTextureRef target = TTexture::CreateRenderTexture(128, 96, true);
    DrawInto(target);
    Step(3);
    const int count = std::min(gRooms->GetRoomCount(), kMaxRooms);
    for (int i = 0; i < count; ++i) {
        gRooms->SwitchRoom(i, true);
        DrawInto(target);
        gRooms->OnMouseMove(TIntPoint(400, 300));
        if (TQEGameRoom* room = gRooms->GetCurrentRoom()) {
            // Long enough for an ambience track to end and the next to start.
            room->UpdateSoundTracks(15.0f);
            room->UpdateSoundTracks(15.0f);
        }
        Step(2);
    }
    gRooms->UnloadRooms();
    return 0;
}

// The objects file: the input is "levels/fuzz/objects.cfg", read by the scene objects'
// LoadObjects as the loader reads it (its pictures, animations and effects come from the game's
// data), linked to the first sample level's tasks, given its effects, then drawn, stepped and
// clicked room by room, and what the clicks hit is taken.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace {

// The level goes before the platform does, as the game's main function ends it: effect sprites
// take their tasks off the platform's list when they die.
void EndLevel() {
    gGameContext.ResetLevel();
}

const size_t kMaxRooms = 8;

TManualTime* gTime = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    gTime = &time;
    gGameContext.levelLogic.Load("level1");
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("levels/fuzz/objects.cfg", data, size);
    gTime->Set(100000);
    TQESceneObjects& objects = gGameContext.sceneObjects;
    objects.LoadObjects("fuzz");
    gGameContext.levelLogic.LinkSceneObjects();
    TClock clock;
    objects.CreateFx(&clock);

    std::vector<TSharedString> rooms;
    for (const SSceneObject& object : objects.objects)
        if (rooms.size() < kMaxRooms && std::find(rooms.begin(), rooms.end(), object.Location) == rooms.end())
            rooms.push_back(object.Location);

    const TTextureRef target = TTexture::CreateRenderTexture(256, 192, true);
    TRenderer* renderer = TRenderer::Instance();
    for (int frame = 0; frame < 4; ++frame) {
        for (const TSharedString& room : rooms) {
            if (renderer->BeginRenderTarget(target, true)) {
                objects.DrawAll(room, 1.0f);
                renderer->Begin2d();
                objects.DrawDoorObject(1.0f);
                renderer->End2d();
                renderer->EndRenderTarget();
            }
        }
        gTime->Advance(16);
        objects.Update(0.016f);
    }
    // What the logic does once tasks fire: objects re-armed and counted.
    const int taskCount = static_cast<int>(gGameContext.levelLogic.tasks.size());
    for (int task = 0; task < taskCount; ++task) {
        objects.ActivateTaskObjects(task);
        objects.CountTaskItems(task, "");
    }
    // Clicks over the scene; what they hit is taken as the logic takes a correct pick.
    for (const TSharedString& room : rooms)
        for (int y = 48; y < 768; y += 96)
            for (int x = 51; x < 816; x += 102)
                if (SSceneObject* picked = objects.PickObject(x, y, room)) {
                    picked->active = false;
                    picked->visible = !picked->HideByClick;
                    picked->takeProgress = 0.001f;
                    objects.StartTakeFx(picked);
                }
    for (int frame = 0; frame < 8; ++frame) {
        gTime->Advance(150);
        objects.Update(0.15f);
    }
    objects.Clear();
    return 0;
}

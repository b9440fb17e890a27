// The logic file: the input is "levels/fuzz/logic.cfg", read by the level logic's Load as the
// loader reads it, then linked to the first sample level's scene objects and queried by name.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "play/GameContext.h"

namespace {

// The level goes before the platform does, as the game's main function ends it: effect sprites
// take their tasks off the platform's list when they die.
void EndLevel() {
    gGameContext.sceneObjects.Clear();
}

const char* const kFile = "levels/fuzz/logic.cfg";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    gGameContext.sceneObjects.LoadObjects("level1");
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TQELevelLogic& logic = gGameContext.levelLogic;
    logic.Load("fuzz");
    logic.LinkSceneObjects();
    for (const SLogicTask& task : logic.tasks) {
        const int index = logic.FindTask(task.name);
        // The first task of a name is found, and never one after this one.
        if (!task.name.IsEmpty() && (index < 0 || &logic.tasks[static_cast<size_t>(index)] > &task))
            __builtin_trap();
        task.IsHintable();
        for (const STaskLink& link : task.prerequisites)
            if (link.taskIndex >= static_cast<int>(logic.tasks.size())) __builtin_trap();
    }
    logic.Clear();
    return 0;
}

#include "play/GameContext.h"

#include <chrono>

#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "play/LevelArt.h"
#include "play/RoomManager.h"
#include "play/SavedGame.h"

namespace {
// What a load call may spend in all, its own work and then the textures of pictures decoded
// meanwhile, so that the loading screen still draws its frames on time: a heavy step (the HUD's,
// the objects') leaves the textures to the empty steps around it.
const double kLoadCallMs = 14.0;
// What each of the last load calls may spend making place effects.
const double kPrepareFxMs = 14.0;

// The level's pictures and animations, decoded on the engine's worker threads meanwhile.
void StartLevelArt(const TSharedString& levelName) {
    const SLevelArt art = ListLevelArt(levelName);
    TTexture::Preload(art.pictures);
    TAnimatedTexture::Preload(art.animations);
}

struct SStatDefault {
    const char* key;
    const char* value;
};
// Every key the game writes or reads; a write to a key missing here would be lost.
const SStatDefault kStatDefaults[] = {
    {"LevelName", ""},       {"LevelTime", "0"},       {"AvgTimeBetwClicks", "0"}, {"CompletedYN", "N"},
    {"HintsUsed", "0"},      {"FirstHintTime", "0"},   {"NumofClicks", "0"},       {"CorrectClicks", "0"},
    {"IncorrectClicks", "0"}, {"SceneChanges", "0"},
};
}  // namespace

TQEGameContext::TQEGameContext() {
    RegisterStats();
}

TQEGameContext::~TQEGameContext() {
    stats.clear();
}

void TQEGameContext::RegisterStats() {
    stats.clear();
    for (const SStatDefault& d : kStatDefaults) {
        SStatEntry entry;
        entry.key = d.key;
        entry.value = d.value;
        entry.defaultValue = d.value;
        stats.push_back(entry);
    }
}

TSharedString TQEGameContext::GetLevelName() const { return gProfileManager.Current().GetLevelName(); }

void TQEGameContext::SetLevelName(const TSharedString& name) { gProfileManager.Current().SetLevelName(name); }

bool TQEGameContext::LoadStep() {
    if (loadStep >= kLevelLoaded) {
        loadStep = kLevelLoaded;
        return true;
    }
    const TSharedString levelName = GetLevelName();
    const auto start = std::chrono::steady_clock::now();
    // Once the objects' links are resolved (step 14), the calls up to the last make their place
    // effects, so that the game window's start does not make them all in one frame.
    if (loadStep > 14)
        sceneObjects.PrepareFx(kPrepareFxMs);
    switch (loadStep) {
    case 0:
        StartLevelArt(levelName);
        if (gameInterface)
            gameInterface->Load(0);
        break;
    case 2:
        if (gameInterface)
            gameInterface->Load(1);
        break;
    case 4:
        if (inventory)
            inventory->Load();
        break;
    case 6:
        dialogPlayer.Init();
        break;
    case 8:
        tutorial.Init();
        break;
    case 10:
        SetStat("LevelName", levelName);
        sceneObjects.LoadObjects(levelName);
        break;
    case 12:
        levelLogic.Load(levelName);
        break;
    case 14:
        gSoundChannels.StopAmbience();
        gSoundChannels.StopMusic();
        // Objects and tasks are both read: the objects' task links resolve before the first
        // room picks its hover cursor from them.
        levelLogic.LinkSceneObjects();
        if (roomManager)
            roomManager->LoadLevel(levelName);
        break;
    case 16:
        // The rest of the level is loaded: the saved game goes onto it.
        LoadGameState(gProfileManager.Current());
        if (roomManager)
            roomManager->Update(0.0f);
        sceneObjects.Update(0.0f);
        if (gameInterface)
            gameInterface->Update(0.0f);
        break;
    default:
        break;  // the odd steps let the loading screen draw between the heavy ones
    }
    // The level's pictures are decoded on the engine's worker threads from the first step on;
    // the calls make their textures with the time they have left, so that the objects' and the
    // rooms' steps find most of them made instead of making them all in one frame.
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (spent < kLoadCallMs)
        TTexture::MakePreloaded(kLoadCallMs - spent);
    ++loadStep;
    return false;
}

void TQEGameContext::ResetLevel() {
    for (SStatEntry& entry : stats)
        entry.value = entry.defaultValue;
    levelStartTime = 0;
    clickIntervalTotal = 0;
    clickCount = 0;
    lastClickTime = -1;
    loadStep = 0;

    dialogPlayer.Release();
    levelLogic.Clear();
    sceneObjects.Clear();
    miniGames.Reset();
    tutorial.Release();

    if (gameInterface)
        gameInterface->Release();
    if (roomManager)
        roomManager->UnloadRooms();
    if (inventory)
        inventory->Clear();
}

void TQEGameContext::AddToStat(const TSharedString& key, int n) {
    for (SStatEntry& entry : stats)
        if (entry.key == key)
            entry.value = TSharedString::Format("%d", entry.value.ToInt() + n);
}

void TQEGameContext::SetStat(const TSharedString& key, const TSharedString& value) {
    for (SStatEntry& entry : stats)
        if (entry.key == key)
            entry.value = value;
}

TSharedString TQEGameContext::GetStat(const TSharedString& key) const {
    for (const SStatEntry& entry : stats)
        if (entry.key == key)
            return entry.value;
    return TSharedString();
}

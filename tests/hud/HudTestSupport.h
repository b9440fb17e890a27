#pragma once
// The HUD's tests: the shipped data folder (its pictures, animations, sounds and texts), silent
// sound, a hand-driven clock, and a level context that holds the HUD under test. Helpers read
// which effects are playing, hand-made scene objects with pictures, and a state that records
// what reaches it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SoundChannels.h"
#include "hud/CameraState.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "hud/TaskListState.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"
#include "tests/support/TestSupport.h"

namespace hudtest {

// A six-line task block of the logic file.
inline std::string Block(const std::string& head, const std::string& prereq, const std::string& command) {
    return head + "\n" + prereq + "\n" + command + "\n\n\n-\n";
}

// A picture of w x h opaque white pixels.
inline TTextureRef Picture(int w, int h) {
    std::vector<TPackedColor> pixels(static_cast<size_t>(w * h), TPackedColor(0xFFFFFFFFu));
    return TTexture::CreateFromPixels(w, h, pixels.data());
}

// A state that counts what reaches it and keeps the last fade it was drawn with.
class RecordingState : public TQEGameInterfaceState {
public:
    void Draw(float fade) override {
        ++draws;
        lastFade = fade;
    }
    void Load() override { ++loads; }
    void Update(float) override { ++updates; }
    bool OnMouseDown(const TIntPoint&) override {
        ++presses;
        return true;
    }
    bool OnMouseMove(const TIntPoint&) override {
        ++moves;
        return true;
    }
    void Release() override { ++releases; }

    int draws = 0, loads = 0, updates = 0, presses = 0, moves = 0, releases = 0;
    float lastFade = -1.0f;
};

// A mini-game whose hint answer is set by the test.
class HintGame : public TQEMiniGameBase {
public:
    void Start(const TSharedString&) override { active = true; }
    bool Hint() override {
        ++hints;
        return gives;
    }
    bool gives = false;
    int hints = 0;
};

class HudFixture : public ::testing::Test {
protected:
    HudFixture() : time(5000) {}

    void SetUp() override {
        SetDataFolder(testsupport::SourceDataDir());
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TPlatform::Instance()->LoadTextTable();
        gSoundChannels.StopAll();
        gGameContext.ResetLevel();
        gGameContext.miniGames.games.clear();
        gGameContext.gameInterface = &hud;
        gGameContext.levelStartTime = time.Now();
    }

    void TearDown() override {
        if (gGameContext.inventory == &bag) gGameContext.inventory = nullptr;
        gGameContext.ResetLevel();
        gGameContext.miniGames.games.clear();
        gGameContext.gameInterface = nullptr;
        if (gGameContext.roomManager == &rooms) gGameContext.roomManager = nullptr;
        rooms.UnloadRooms();
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        SetDataFolder("data");
    }

    // The loader's two HUD steps.
    void LoadHud() {
        hud.Load(0);
        hud.Load(1);
    }

    // The effects playing now, by file name.
    static std::vector<std::string> PlayingSfx() {
        std::vector<std::string> names;
        for (int c = TQESoundChannels::kFirstSfx; c <= TQESoundChannels::kLastSfx; ++c)
            if (gSoundChannels.IsChannelBusy(c))
                if (TSoundRef sound = gSoundChannels.GetChannelSound(c)) names.push_back(sound->GetName().Str());
        return names;
    }
    static int Played(const std::string& file) {
        int n = 0;
        for (const std::string& name : PlayingSfx()) n += name.find(file) != std::string::npos;
        return n;
    }

    // One room "hall", current, so that the task list and the hint can tell where items are.
    void UseRoom(const char* name = "hall") {
        boost::shared_ptr<TQEGameRoom> room(new TQEGameRoom);
        room->name = name;
        rooms.rooms.push_back(room);
        rooms.currentRoom = rooms.targetRoom = 0;
        gGameContext.roomManager = &rooms;
    }

    // Tasks from logic text, linked to the scene objects already added.
    void LoadTasks(const std::string& text) {
        gGameContext.levelLogic.LoadFromText("lvl", text, "test logic");
        gGameContext.levelLogic.LinkSceneObjects();
    }

    // A scene object in `location`, clicked for the tasks in `links`; with a w x h picture
    // unless w is 0.
    SSceneObject& AddObject(const char* name, std::vector<const char*> links, int w = 20, int h = 20,
                            const char* location = "hall") {
        SSceneObject o;
        o.name = name;
        o.Location = location;
        o.positions[0].x = 100;
        o.positions[0].y = 200;
        if (w > 0) {
            TSprite::CreateShared(o.sprite, 0, Picture(w, h));
            o.kind = kSceneObjectPicture;
        } else {
            o.kind = kSceneObjectNoImage;
        }
        for (const char* l : links) o.MouseClick.push_back(STaskLink(l));
        gGameContext.sceneObjects.objects.push_back(o);
        return gGameContext.sceneObjects.objects.back();
    }
    SSceneObject& Object(const char* name) { return *gGameContext.sceneObjects.FindObject(name); }
    int TaskIndex(const char* name) const { return gGameContext.levelLogic.FindTask(name); }
    SLogicTask& Task(const char* name) { return gGameContext.levelLogic.tasks[static_cast<size_t>(TaskIndex(name))]; }

    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) hud.Update(dt);
    }

    // Draws the HUD into a fresh transparent 1024 x 768 picture.
    TTextureRef Render() {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            hud.Draw();
            renderer->EndRenderTarget();
        }
        return target;
    }

    TManualTime time;
    // Built before the rooms and the bag and outliving them, as in the game; a test that wants the
    // bag puts it into the level context.
    TQEGameInterface hud;
    TKAZ_GameRoomManager rooms;
    TQEGameInventory bag;
};

}  // namespace hudtest

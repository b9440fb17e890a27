#pragma once
// The game window's tests: a fresh window manager on a hand-driven clock, a data folder with a
// one-room level whose background is plain red, a real room manager, and recording mini-games
// in the registry ("Lock" is small, "Disguise" large) that write what reaches them into one log.
#include "tests/support/Pixels.h"
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Config.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameWindow.h"
#include "minigames/MiniGameBase.h"
#include "play/RoomManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace gamewindowtest {

const uint32_t kRed = 0xFFFF0000u;
const uint32_t kGreen = 0xFF00FF00u;
const uint32_t kBlue = 0xFF0000FFu;
const uint32_t kOpaqueBlack = 0xFF000000u;

// The pixel of the render target being drawn into now; 0 when it cannot be read.
inline uint32_t TargetPixel(int x, int y) {
    std::vector<TPackedColor> out;
    if (!TRenderer::Instance()->ReadPixels(TIntRect(x, y, x + 1, y + 1), out) || out.empty())
        return 0;
    return out[0].argb;
}

inline uint32_t TexturePixel(const TTextureRef& texture, int x, int y) {
    return testsupport::PixelAt(texture, x, y);
}

inline int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Writes "name:what" for every call that reaches it. Draw also notes the colour under (2, 2)
// at that moment (what was drawn before it) and then paints a green square at (20, 20).
class RecordingGame : public TQEMiniGameBase {
public:
    explicit RecordingGame(std::vector<std::string>* log) : mLog(log) {}

    void Start(const TSharedString& parameter) override {
        active = true;
        Note("start:" + parameter.Str());
    }
    void Release() override { Note("release"); }
    void Draw(float alpha) override {
        char seen[32];
        snprintf(seen, sizeof(seen), "draw(%.2f,%08x)", alpha, TargetPixel(2, 2));
        Note(seen);
        TRenderer::Instance()->FillRect(TIntRect(20, 20, 30, 30), TRgbaColor(0, 1, 0, 1));
    }
    void Update(float seconds) override {
        Note("update");
        if (endInUpdate)
            active = false;
    }
    bool OnMouseDown(const TIntPoint& p) override { return NoteAt("down", p); }
    bool OnMouseMove(const TIntPoint& p) override { return NoteAt("move", p); }
    bool OnMouseUp(const TIntPoint& p) override { return NoteAt("up", p); }
    void OnMouseLeave() override { Note("leave"); }
    bool OnMouseButton(const TIntPoint& p, int code) override { return NoteAt("button" + std::to_string(code), p); }
    void OnGameWindowInit() override { Note("init"); }

    bool endInUpdate = false;

private:
    void Note(const std::string& what) { mLog->push_back(name.Str() + ":" + what); }
    bool NoteAt(const std::string& what, const TIntPoint& p) {
        Note(what + "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
        return true;  // the registry must not pass this on to the game window
    }
    std::vector<std::string>* mLog;
};

class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest() : time(1000) {}

    void SetUp() override {
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("QEGameWindow", TQEGameWindow::TypeTag());
        SetConfig("gamename", "");
        SetDataFolder(data.Path());
        data.Write("scripts/game.lua",
                   "CreateWindow { type = 'QEGameWindow', name = 'GameWindow', x = 0, y = 0, w = 1024, h = 768 }\n");
        data.Write("assets/bg.png", testpng::Solid(8, 8, kRed));
        // The scene objects' effects, empty: the window gives them its clock when configured.
        data.Write("fx/object_get.lua", "");
        data.Write("fx/place.lua", "");
        // One full room, no music, no ambience; the file ends right after the block.
        data.Write("levels/test/level.cfg", "hall\nassets/bg\n\n\n\n-\n");

        gGameContext.ResetLevel();
        savedGames.swap(gGameContext.miniGames.games);
        lock.reset(new RecordingGame(&log));
        disguise.reset(new RecordingGame(&log));
        gGameContext.miniGames.RegisterMiniGame("Lock", lock);
        gGameContext.miniGames.RegisterMiniGame("Disguise", disguise);
        gGameContext.roomManager = &rooms;
    }

    void TearDown() override {
        TWindowManager::DestroyInstance();  // deletes a window still open, which ends the level
        gGameContext.ResetLevel();
        gGameContext.roomManager = nullptr;
        gGameContext.miniGames.games.swap(savedGames);
        SetConfig("gamename", "");
        SetDataFolder("data");
    }

    void LoadRooms() { rooms.LoadLevel("test"); }

    // The game window as the loading screen opens it: a new modal window built by the script.
    TQEGameWindow* OpenGameWindow() {
        manager->WindowScript()->DoLuaString("DoModal('scripts/game.lua');");
        return WindowCast<TQEGameWindow>(manager->TopModal());
    }

    // Steps the window `ms` later on the clock.
    void Step(TQEGameWindow* window, uint32_t ms) {
        time.Advance(ms);
        window->AnimateStep();
    }
    // Steps until the fade-in is over (100 ms steps, 0.3 alpha each).
    void ShowFully(TQEGameWindow* window) {
        for (int i = 0; i < 10 && window->GetCurrentAlpha() < 1.0f; ++i)
            Step(window, 100);
    }

    // The window's own drawing into a fresh transparent (1024 x 768) picture.
    TTextureRef Render(TQEGameWindow* window) {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            window->RenderSelf();
            renderer->EndRenderTarget();
        }
        return target;
    }

    void StartGame(const char* text, bool instant) { gGameContext.miniGames.Start(text, instant); }

    TManualTime time;
    testsupport::TempDir data;
    TWindowManager* manager = nullptr;
    TKAZ_GameRoomManager rooms;
    std::vector<std::string> log;
    boost::shared_ptr<RecordingGame> lock;
    boost::shared_ptr<RecordingGame> disguise;
    std::vector<TQEMiniGameRef> savedGames;
};

}  // namespace gamewindowtest

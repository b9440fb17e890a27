#pragma once
// Pieces shared by the room-manager, loading-screen and level-exit tests: a temporary data
// folder, a hand-driven clock, a fresh window manager with the game's window types, the HUD,
// the room manager and the bag in the level context, silent sound, and a stand-in for the
// game's "CloseFade" script function.
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "gui/FadeWindow.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "play/GameContext.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"
#include "play/RoomManager.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace roomstest {

// "CloseFade(name, script[, now])" as the game's script functions define it: the named fade
// window fades out (or, with the text "true", closes at once) and then runs the script.
inline int CloseFadeStandIn(lua_State* L) {
    TSharedString name, script, now;
    LuaToSharedString(name, L, 1);
    LuaToSharedString(script, L, 2);
    LuaToSharedString(now, L, 3);
    TWindow* w = TWindowManager::Instance()->FindWindow(name);
    if (TGUI_FadeWindow* fade = WindowCast<TGUI_FadeWindow>(w)) {
        if (now == "true")
            fade->CloseNow(script);
        else
            fade->CloseFade(script);
    }
    return 0;
}

// A 4-frame animation "DoAnim" of `ms` per frame under `path` (.xml), not looping unless `loop`.
inline void WriteAnimation(const testsupport::TempDir& dir, const std::string& path, int ms, bool loop = false) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    dir.Write(folder + "anim.png", testpng::Solid(32, 8, 0xFFFFFFFFu));
    dir.Write(path, "<animation image=\"anim.png\"><frames width=\"8\" height=\"8\" count=\"4\"/>"
                    "<sequence name=\"DoAnim\" frames=\"0-3\" ms=\"" + std::to_string(ms) + "\" loop=\"" +
                    (loop ? "1" : "0") + "\"/></animation>");
}

class PlayWorld : public ::testing::Test {
protected:
    PlayWorld() : time(100000) {}

    void SetUp() override {
        SetDataFolder(data.Path());
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TPlatform::Instance()->Shutdown();
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("LoadingWindow", TKAZ_LoadingWindow::TypeTag());
        manager->RegisterWindowClass("QEGameWindow", TQEGameWindow::TypeTag());
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        RegisterEngineScriptFunctions();  // "GetString"
        manager->WindowScript()->RegisterFunction("CloseFade", &CloseFadeStandIn, nullptr);
        gGameContext.ResetLevel();
        gGameContext.SetLevelName("level1");
        gGameContext.gameInterface = &hud;
        gGameContext.roomManager = &rooms;
        gGameContext.inventory = &bag;
        rooms.SetClickPenalty(4, 1000, 2500);
        cursors = new TQECursorManager;
        TQECursorManager::SetInstance(cursors);
    }

    void TearDown() override {
        TWindowManager::DestroyInstance();
        gGameContext.ResetLevel();
        gGameContext.gameInterface = nullptr;
        gGameContext.roomManager = nullptr;
        gGameContext.inventory = nullptr;
        gGameContext.miniGames.fade = 0.0f;
        gGameContext.SetLevelName("level1");
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TPlatform::Instance()->Shutdown();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
    }

    // One idle event after `ms` of engine time, as the engine's loop makes one: the sounds that
    // ended meanwhile free their channels, then the top modal window's 16 ms steps run.
    void Idle(uint32_t ms = 16) {
        time.Advance(ms);
        TSoundManager::Instance()->ReleaseFinished();
        TPlatformEvent idle;
        manager->DispatchEvent(idle);
    }
    // Idle events until `done` holds, at most `limit`; false when it never held.
    template <typename F>
    bool IdleUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Idle();
        }
        return done();
    }
    TWindow* Find(const char* name) { return manager->GetRoot()->FindDescendant(name, -1); }

    testsupport::TempDir data;
    TManualTime time;
    TWindowManager* manager = nullptr;
    // As in the game: the HUD is built before the rooms and outlives them.
    TQEGameInterface hud;
    TKAZ_GameRoomManager rooms;
    TQEGameInventory bag;
    TQECursorManager* cursors = nullptr;
};

}  // namespace roomstest

// The sample fade screen of the data folder, opened the way the menu flow opens screens, with a
// stand-in for the script function CloseFade(name, script) that the game's script functions
// provide.
#include <gtest/gtest.h>

#include "gui/FadeWindow.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives the sample screen through its whole life on a hand-driven clock: opened modally by a
// script, faded in, clicked, faded out and closed. The click reaches the screen's own script,
// which calls the CloseFade registered here; that hands the closing script to the fade window,
// which runs it once its alpha is 0. A name that finds no fade window is ignored.
int LuaCloseFade(lua_State* L) {
    TWindowManager* manager = TWindowManager::Instance();
    if (TGUI_FadeWindow* w = WindowCast<TGUI_FadeWindow>(manager->FindWindow(LuaArgString(L, 1))))
        w->CloseFade(LuaArgString(L, 2));
    return 0;
}

class FirstScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(testsupport::SourceDataDir());
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        TScript* script = manager->WindowScript();
        script->RegisterFunction("CloseFade", LuaCloseFade, nullptr);
        // Labels stand for themselves unless the script already has a GetString.
        ASSERT_TRUE(script->DoLuaString("if not GetString then function GetString(label) return label end end"));
    }
    void TearDown() override { TWindowManager::DestroyInstance(); }

    void Send(int type, int x = 500, int y = 400) {
        TPlatformEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        manager->DispatchEvent(e);
    }
    // Time moves in 16 ms pieces because one step counts at most 0.1 s, so a single long advance
    // would not finish a fade.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            time.Advance(16);
            Send(kEventIdle);
        }
    }

    TManualTime time{1000};
    TWindowManager* manager = nullptr;
};

TEST_F(FirstScreen, FadesInAndAClickFadesItOutAndClosesIt) {
    testsupport::LogCapture log;
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("opened = DoModal('scripts/firstscreen.lua')"));
    TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(manager->TopModal());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetName(), "firstscreen");
    TImage* picture = WindowCast<TImage>(manager->FindWindow("firstpicture"));
    TText* title = WindowCast<TText>(manager->FindWindow("firsttitle"));
    ASSERT_TRUE(picture && title);
    EXPECT_EQ(picture->GetAlpha(), 0.0f);
    EXPECT_EQ(title->GetAlpha(), 0.0f);

    // At 3 per second a step adds 0.048, so alpha reaches 1 on step 21. The click must wait for
    // that, as a fading window swallows presses.
    Steps(22);
    EXPECT_EQ(screen->GetCurrentAlpha(), 1.0f);
    EXPECT_EQ(picture->GetAlpha(), 1.0f);
    EXPECT_EQ(title->GetAlpha(), 1.0f);

    Send(kEventLeftDown);
    Send(kEventLeftUp);
    EXPECT_EQ(screen->GetTargetAlpha(), 0.0f);
    // Ten steps down leave about 0.52.
    Steps(10);
    EXPECT_LT(title->GetAlpha(), 1.0f);
    EXPECT_GT(title->GetAlpha(), 0.0f);
    // Alpha reaches 0 on step 21 and the closing script runs on step 22, one before the last. The
    // window pointers are stale afterwards, so the checks ask the manager.
    Steps(13);
    EXPECT_EQ(manager->TopModal(), nullptr);
    EXPECT_EQ(manager->FindWindow("firstscreen"), nullptr);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

}  // namespace

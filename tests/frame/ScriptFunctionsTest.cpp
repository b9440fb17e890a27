// The game's general script functions as the scripts call them: argument rules and lookups.
#include <gtest/gtest.h>

#include "frame/ScriptFunctions.h"
#include "gui/FadeWindow.h"
#include "hud/GameInterface.h"
#include "play/GameContext.h"
#include "platform/core/Time.h"
#include "platform/script/TScript.h"
#include "platform/windows/TWindowManager.h"

namespace {

class ScriptFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        RegisterScriptFunctions();
    }
    void TearDown() override { TWindowManager::DestroyInstance(); }
    bool Run(const char* lua) { return manager->WindowScript()->DoLuaString(lua); }
    TGUI_FadeWindow* Screen(const char* name) {
        TWindow* w = manager->FindWindow(name);
        return w && w->HasTypeTag(TGUI_FadeWindow::TypeTag()) ? static_cast<TGUI_FadeWindow*>(w) : nullptr;
    }

    TManualTime time{1000};
    TWindowManager* manager = nullptr;
};

TEST_F(ScriptFunctions, CloseFadeClosesAtOnceOnlyForTheTextTrue) {
    struct Case { const char* call; bool atOnce; };
    const Case cases[] = {
        {"CloseFade('s', 'CloseWindow()', 'true')", true},
        {"CloseFade('s', 'CloseWindow()', 'TRUE')", false},
        {"CloseFade('s', 'CloseWindow()', 1)", false},
        {"CloseFade('s', 'CloseWindow()', true)", false},  // a boolean is not the text "true"
        {"CloseFade('s', 'CloseWindow()')", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Run("CreateWindow{ type='FadeWindow', name='s', w=100, h=100 }"));
        TGUI_FadeWindow* s = Screen("s");
        ASSERT_NE(s, nullptr);
        s->currentAlpha = 1.0f;
        ASSERT_TRUE(Run(c.call)) << c.call;
        EXPECT_EQ(s->GetTargetAlpha(), 0.0f) << c.call;
        EXPECT_EQ(s->GetCurrentAlpha() == 0.0f, c.atOnce) << c.call;
        EXPECT_EQ(s->closeScript, TSharedString("CloseWindow()")) << c.call;
        manager->CloseWindow(s);
        manager->FlushClosedWindows();
    }
}

TEST_F(ScriptFunctions, MissingWindowsOtherClassesAndMissingArgumentsDoNothing) {
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='plain', w=100, h=100 }"));
    EXPECT_TRUE(Run("CloseFade('plain', 'CloseWindow()', 'true')"));
    EXPECT_TRUE(Run("CloseFade('missing', 'CloseWindow()')"));
    EXPECT_TRUE(Run("CloseFade()"));
    EXPECT_NE(manager->FindWindow("plain"), nullptr);
    ASSERT_TRUE(Run("m = IsMinigame()"));
    ASSERT_TRUE(Run("assert(m == false)")) << "no game window: no mini-game";
}

TEST_F(ScriptFunctions, PauseGameStopsTheHintsRecharge) {
    TQEGameInterface hud;
    gGameContext.gameInterface = &hud;
    ASSERT_TRUE(Run("PauseGame(true)"));
    EXPECT_TRUE(hud.paused);
    ASSERT_TRUE(Run("PauseGame(false)"));
    EXPECT_FALSE(hud.paused);
    gGameContext.gameInterface = nullptr;
    EXPECT_TRUE(Run("PauseGame(true)")) << "without a HUD only the scene pauses";
}

}  // namespace

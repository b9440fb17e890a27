// The game's general script functions as the scripts call them: argument rules, results and
// lookups, wrong argument types, and calls after their window has gone.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "frame/ScriptFunctions.h"
#include "frame/SoundChannels.h"
#include "gui/CustomTextEdit.h"
#include "gui/FadeWindow.h"
#include "hud/GameInterface.h"
#include "play/GameContext.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TTextEdit.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives each test a fresh window manager whose script has the functions registered. Windows, Lua
// globals and registrations from one test therefore do not reach the next.
class ScriptFunctions : public ::testing::Test {
protected:
    // The old manager goes first, and registration comes after the new one exists, because Run
    // executes scripts in that manager's WindowScript.
    void SetUp() override {
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        RegisterScriptFunctions();
    }
    void TearDown() override {
        TWindowManager::DestroyInstance();
        // gGameContext is global and outlives the test, so a fade left above zero would make a
        // later IsMinigame answer true.
        gGameContext.miniGames.fade = 0.0f;
    }
    // False when the Lua code fails, a failed Lua assert included. The tests use this to check
    // results inside Lua. Globals set in one call remain for the next one.
    bool Run(const char* lua) { return manager->WindowScript()->DoLuaString(lua); }
    // The type tag is checked before the static_cast, so a missing window and a window of another
    // class both give null.
    TGUI_FadeWindow* Screen(const char* name) {
        TWindow* w = manager->FindWindow(name);
        return w && w->HasTypeTag(TGUI_FadeWindow::TypeTag()) ? static_cast<TGUI_FadeWindow*>(w) : nullptr;
    }

    TManualTime time{1000};
    // A plain pointer to the shared instance, valid from SetUp until TearDown destroys the
    // manager. Tests do not delete it.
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
        // Starts fully visible; otherwise an alpha of 0 after the call could not tell closing at
        // once from a fade that has only begun.
        s->currentAlpha = 1.0f;
        ASSERT_TRUE(Run(c.call)) << c.call;
        // Each form of the call aims the fade at 0 and stores the close script. Only the exact
        // text 'true' also brings the current alpha to 0 straight away.
        EXPECT_EQ(s->GetTargetAlpha(), 0.0f) << c.call;
        EXPECT_EQ(s->GetCurrentAlpha() == 0.0f, c.atOnce) << c.call;
        EXPECT_EQ(s->closeScript, TSharedString("CloseWindow()")) << c.call;
        manager->CloseWindow(s);
        // A closed window is removed by the flush. Without it the next pass, which creates another
        // 's', could still find the old one.
        manager->FlushClosedWindows();
    }
}

TEST_F(ScriptFunctions, MissingWindowsOtherClassesAndMissingArgumentsDoNothing) {
    // A window that exists but is no FadeWindow: CloseFade has to leave it alone, even when told
    // to close at once.
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='plain', w=100, h=100 }"));
    EXPECT_TRUE(Run("CloseFade('plain', 'CloseWindow()', 'true')"));
    EXPECT_TRUE(Run("CloseFade('missing', 'CloseWindow()')"));
    EXPECT_TRUE(Run("CloseFade()"));
    EXPECT_NE(manager->FindWindow("plain"), nullptr);
    // Stored in a global so the next Run can compare it. The comparison with false is exact, since
    // nil would fail it.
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
    // The HUD is a local of this test, so the global pointer must be cleared before it goes out of
    // scope.
    gGameContext.gameInterface = nullptr;
    EXPECT_TRUE(Run("PauseGame(true)")) << "without a HUD only the scene pauses";
}

TEST_F(ScriptFunctions, EveryGeneralFunctionIsRegistered) {
    const char* names[] = {"CloseFade", "EnableButton", "CloseGameToMenu", "PlaySfx", "QuitGame",
                           "ShowQuitGameWindow", "SetName", "PauseGame", "IsMinigame"};
    // One check is built for each name, so a missing registration is reported by the function's
    // own name.
    for (const char* name : names)
        EXPECT_TRUE(Run((std::string("assert(type(") + name + ") == 'function')").c_str())) << name;
}

// Flags follow Lua's truth: only nil, false and a missing argument are false (0 and '' are true).
TEST_F(ScriptFunctions, PauseGameReadsItsFlagAsLuaDoes) {
    TQEGameInterface hud;
    gGameContext.gameInterface = &hud;
    struct Case { const char* call; bool paused; };
    const Case cases[] = {
        {"PauseGame(true)", true}, {"PauseGame(false)", false}, {"PauseGame(0)", true},
        {"PauseGame()", false},    {"PauseGame('no')", true},   {"PauseGame(nil)", false},
        {"PauseGame({})", true},
    };
    for (const Case& c : cases) {
        // Set to the opposite of the expected value before each call, so a call that changes
        // nothing fails the check.
        hud.paused = !c.paused;
        ASSERT_TRUE(Run(c.call)) << c.call;
        EXPECT_EQ(hud.paused, c.paused) << c.call;
    }
    gGameContext.gameInterface = nullptr;
}

TEST_F(ScriptFunctions, IsMinigameNeedsTheGameWindow) {
    // A fade above zero alone does not count: IsMinigame needs both the fade and a window named
    // GameWindow, and the steps below take away first the one and then the other.
    gGameContext.miniGames.fade = 0.5f;  // a game left fading in the registry
    ASSERT_TRUE(Run("assert(IsMinigame() == false)")) << "in the menus";
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='GameWindow', w=100, h=100 }"));
    ASSERT_TRUE(Run("assert(IsMinigame() == true)"));
    ASSERT_TRUE(Run("assert(IsMinigame('extra', 1) == true)")) << "arguments are ignored";
    gGameContext.miniGames.fade = 0.0f;
    ASSERT_TRUE(Run("assert(IsMinigame() == false)"));
    gGameContext.miniGames.fade = 0.5f;
    // No FlushClosedWindows follows, so the answer has to be false as soon as the window has been
    // closed.
    ASSERT_TRUE(Run("CloseWindow('GameWindow')"));
    ASSERT_TRUE(Run("assert(IsMinigame() == false)")) << "the game window has gone";
}

// Once its window has gone a function finds nothing to act on: no fault, no effect on others.
TEST_F(ScriptFunctions, CallsAfterTheWindowHasGoneDoNothing) {
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='screen', w=1024, h=768 }"));
    ASSERT_TRUE(Run("CreateWindow{ type='FadeWindow', name='s', w=100, h=100 }"));
    ASSERT_TRUE(Run("CreateWindow{ type='FadeWindow', name='other', w=100, h=100 }"));
    TGUI_FadeWindow* other = Screen("other");
    ASSERT_NE(other, nullptr);
    // Made fully visible so that an effect on the wrong window would show. Its target alpha is
    // expected to be still 1 after the calls.
    other->currentAlpha = 1.0f;
    ASSERT_TRUE(Run("CloseWindow('s')"));
    // The flush makes the window really go; until then it is only marked as closed.
    manager->FlushClosedWindows();
    // The capture starts after the setup, so the empty log below speaks for the three calls alone:
    // a missing window is not worth a message.
    testsupport::LogCapture log;
    EXPECT_TRUE(Run("CloseFade('s', 'CloseWindow()', 'true')"));
    EXPECT_TRUE(Run("EnableButton('s', true)"));
    EXPECT_TRUE(Run("CloseFade('s', 'CloseWindow()')"));
    EXPECT_EQ(other->GetTargetAlpha(), 1.0f) << "another window is left alone";
    EXPECT_TRUE(other->closeScript.IsEmpty());
    EXPECT_TRUE(log.Lines().empty());
}

// Names and flags of any type read as the rules say: a number is a name, anything else is "".
TEST_F(ScriptFunctions, WrongArgumentTypesReadAsEmptyTextsAndLuasTruth) {
    // The name is made of digits, so that the number 12 and the text '12' can both be tried on the
    // same window.
    ASSERT_TRUE(Run("CreateWindow{ type='FadeWindow', name='12', w=100, h=100 }"));
    TGUI_FadeWindow* numbered = Screen("12");
    ASSERT_NE(numbered, nullptr);
    numbered->currentAlpha = 1.0f;
    // A table or a boolean as the name reads as an empty text, which matches no window, so the
    // numbered window keeps its target alpha of 1.
    EXPECT_TRUE(Run("CloseFade({}, 'CloseWindow()', 'true')"));
    EXPECT_TRUE(Run("CloseFade(true, 'CloseWindow()', 'true')"));
    EXPECT_EQ(numbered->GetTargetAlpha(), 1.0f);
    EXPECT_TRUE(Run("CloseFade('12', {}, 'true')")) << "no close script: nothing changes";
    EXPECT_EQ(numbered->GetTargetAlpha(), 1.0f);
    EXPECT_TRUE(Run("CloseFade(12, 'CloseWindow()', 'true')"));
    EXPECT_EQ(numbered->GetCurrentAlpha(), 0.0f) << "the number 12 names the window '12'";
    // Four calls in one piece of Lua: an error in any of them would make Run return false.
    EXPECT_TRUE(Run("EnableButton(); EnableButton({}, 'x'); SetName(1, 2, 3); IsMinigame(print)"));
}

// Adds a data folder with a text table and one sound file, for the functions that read game data.
class ScriptFunctionsOnData : public ScriptFunctions {
protected:
    // The files are written and the folder is set before LoadTextTable, which reads from there.
    // The base SetUp comes after that.
    void SetUp() override {
        data.Write("texts/texts.txt", "defaultname = Wanderer\n");
        // Opened as binary, because a text mode read can change line end bytes on Windows and
        // damage the sound.
        std::ifstream click(testsupport::SourceDataDir() + "/audio/sfx/click.ogg", std::ios::binary);
        std::stringstream bytes;
        bytes << click.rdbuf();
        data.Write("audio/sfx/click.ogg", bytes.str());
        SetDataFolder(data.Path());
        TPlatform::Instance()->LoadTextTable();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        ScriptFunctions::SetUp();
        // Must follow the base SetUp, which replaces the manager; a class registered before it
        // would be lost with the old one.
        manager->RegisterWindowClass("TextEdit", TCustomTextEdit::TypeTag());  // as the game does
    }
    // The base part runs first, so the windows are gone before the sound and the text table are
    // shut down. Playing channels are stopped before the sound manager goes.
    void TearDown() override {
        ScriptFunctions::TearDown();
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TPlatform::Instance()->Shutdown();
        SetDataFolder("");
    }
    TTextEdit* Edit(const char* name) { return WindowCast<TTextEdit>(manager->FindWindow(name)); }
    testsupport::TempDir data;
};

TEST_F(ScriptFunctionsOnData, SetNameFillsTheNameEntryOfTheTopModalWindowOnly) {
    // A name entry in a screen below, then a screen on top with its own.
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='below', w=100, h=100,"
                    "  { type='TextEdit', name='nameedit', text='kept' } }"));
    TWindow* below = manager->FindWindow("below");
    ASSERT_NE(below, nullptr);
    TTextEdit* lower = WindowCast<TTextEdit>(below->FindDescendant("nameedit", -1));
    ASSERT_NE(lower, nullptr);
    // Handed to the manager by PushModal and not deleted here.
    TWindow* top = new TWindow();
    top->SetName("top");
    manager->PushModal(top);
    // The only name entry so far is in 'below', outside the modal window, so SetName finds nothing
    // to fill.
    EXPECT_TRUE(Run("SetName()"));
    EXPECT_EQ(lower->GetText(), "kept") << "not inside the top modal window";

    // Windows created from now on go into the top modal window, which is why the entry is then
    // found by searching from top.
    ASSERT_TRUE(Run("CreateWindow{ type='Window', name='box', w=100, h=100,"
                    "  { type='TextEdit', name='nameedit', text='typed' } }"));
    TTextEdit* entry = WindowCast<TTextEdit>(top->FindDescendant("nameedit", -1));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Run("SetName('ignored')"));
    // The text comes from the table's defaultname entry, Wanderer, and not from the argument. It
    // replaces what had been typed.
    EXPECT_EQ(entry->GetText(), "Wanderer");
    EXPECT_EQ(lower->GetText(), "kept");

    // A text that is not an entry is left as it is.
    ASSERT_TRUE(Run("CloseWindow('box')"));
    // Removes the old entry for good, so that the search by name below can only meet the label.
    manager->FlushClosedWindows();
    ASSERT_TRUE(Run("CreateWindow{ type='Text', name='nameedit', text='label' }"));
    EXPECT_TRUE(Run("SetName()"));
    // The label has the right name in the right window but is no text entry. SetName has to check
    // the class too, or this would read Wanderer.
    EXPECT_EQ(WindowCast<TText>(top->FindDescendant("nameedit", -1))->GetText(), "label");
}

TEST_F(ScriptFunctionsOnData, PlaySfxPlaysTheFileOnAnEffectChannel) {
    EXPECT_FALSE(gSoundChannels.IsChannelBusy(0));
    ASSERT_TRUE(Run("assert(PlaySfx('audio/sfx/click.ogg') == nil)")) << "the channel is not given to Lua";
    // With all channels free the sound takes channel 0, and the channel stays busy even in the
    // silent audio mode set by SetUp.
    EXPECT_TRUE(gSoundChannels.IsChannelBusy(0));
    testsupport::LogCapture log;
    ASSERT_TRUE(Run("PlaySfx({})"));
    // Channel 0 is still in use, so a sound started by mistake would have shown up on channel 1.
    EXPECT_FALSE(gSoundChannels.IsChannelBusy(1)) << "a table names no file";
}

}  // namespace

// The fade window on a hand-driven clock: a plain screen is pushed as the modal window (its
// clock starts at 0), the fade window is built inside it from a style table, and idle events
// run its 16 ms steps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/FadeWindow.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/Events.h"
#include "tests/support/TestSupport.h"

namespace {

// The screen under the fade window: notes whatever input reaches it.
class TScreen : public TWindow {
public:
    bool HandleLeftButtonDown(const TIntPoint&) override { return Note("down"); }
    bool HandleMouseMotion(const TIntPoint&) override { return Note("move"); }
    bool HandleCharacter(int ch) override { return Note("char" + std::to_string(ch)); }
    std::vector<std::string> log;

private:
    bool Note(const std::string& what) {
        log.push_back(what);
        return true;
    }
};

class FadeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(testsupport::SourceDataDir());  // the text widgets look for their fonts there
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        screen = new TScreen;
        screen->SetName("screen");
        screen->Resize(1024, 768);
        manager->PushModal(screen);
        script = manager->WindowScript();
        ASSERT_TRUE(script->DoLuaString("closes = 0; function Closes() return closes end"));
    }
    void TearDown() override { TWindowManager::DestroyInstance(); }

    // A fade window over the whole screen; `extra` is more of its style table.
    TGUI_FadeWindow* Build(const std::string& extra = "") {
        const std::string lua = "CreateWindow{ type = 'FadeWindow', name = 'fw', x = 0, y = 0, w = 1024, h = 768, " +
                                extra + " }";
        EXPECT_TRUE(script->DoLuaString(lua));
        return WindowCast<TGUI_FadeWindow>(manager->FindWindow("fw"));
    }
    void Send(int type, int x = 500, int y = 400, int code = 0) { testsupport::SendEvent(manager, type, x, y, code); }
    // Advances the clock by `ms` and lets the steps that fall due run.
    void Step(uint32_t ms = 16) {
        time.Advance(ms);
        Send(kEventIdle);
    }
    int Closes() {
        TSharedString result;
        EXPECT_TRUE(script->CallFunction("Closes", {}, &result));
        return result.ToInt();
    }
    // Whether a press, a move and an Escape reached the screen under the fade window.
    std::vector<std::string> InputThatPassed() {
        screen->log.clear();
        Send(kEventLeftDown);
        Send(kEventMotion);
        Send(kEventCharacter, 500, 400, 27);
        return screen->log;
    }

    TManualTime time{1000};
    TWindowManager* manager = nullptr;
    TScreen* screen = nullptr;
    TScript* script = nullptr;
};

const std::vector<std::string> kNothing;
const std::vector<std::string> kEverything = {"down", "move", "char27"};

TEST_F(FadeWindow, FadesInInAThirdOfASecondSwallowingInput) {
    TGUI_FadeWindow* fw = Build();
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ(fw->TypeName(), "TGUI_FadeWindow");
    EXPECT_TRUE(fw->HasFlag(kWindowFocusable));
    EXPECT_EQ(manager->GetFocusWindow(), fw);
    EXPECT_FLOAT_EQ(fw->alphaStep, 3.0f);
    EXPECT_EQ(fw->GetCurrentAlpha(), 0.0f);
    EXPECT_EQ(fw->GetTargetAlpha(), 1.0f);
    EXPECT_TRUE(fw->IsFading());
    EXPECT_EQ(InputThatPassed(), kNothing);

    Step();
    EXPECT_NEAR(fw->GetFrameTime(), 0.016f, 1e-6);
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.048f, 1e-5);
    for (int i = 1; i < 20; ++i) Step();  // 320 ms
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.96f, 1e-4);
    EXPECT_EQ(InputThatPassed(), kNothing);
    Step();  // 336 ms: there, and not past it
    EXPECT_EQ(fw->GetCurrentAlpha(), 1.0f);
    EXPECT_FALSE(fw->IsFading());
    EXPECT_EQ(InputThatPassed(), kEverything);
    Step();
    EXPECT_EQ(fw->GetCurrentAlpha(), 1.0f);
}

TEST_F(FadeWindow, WindowMadeAfterTheModalClockHasRunStartsItsFadeFromNow) {
    for (int i = 0; i < 50; ++i) Step(100);  // the screen has been up for 5 s
    TGUI_FadeWindow* fw = Build();
    ASSERT_NE(fw, nullptr);
    Step();
    EXPECT_NEAR(fw->GetFrameTime(), 0.016f, 1e-6) << "not the capped 0.1 s since the clock's 0";
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.048f, 1e-5);
}

TEST_F(FadeWindow, OnlyEscapeIsSwallowedAndOnlyWhileFading) {
    TGUI_FadeWindow* fw = Build();
    EXPECT_TRUE(fw->HandleCharacter(27));
    EXPECT_FALSE(fw->HandleCharacter('a'));
    EXPECT_FALSE(fw->HandleCharacter(13));
    screen->log.clear();
    Send(kEventCharacter, 0, 0, 'q');
    EXPECT_EQ(screen->log, (std::vector<std::string>{"char113"}));
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_FALSE(fw->HandleCharacter(27));
}

TEST_F(FadeWindow, CloseFadeReversesTheFadeAndRunsTheScriptOnce) {
    TGUI_FadeWindow* fw = Build();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.24f, 1e-4);
    fw->CloseFade("");  // nothing
    EXPECT_EQ(fw->GetTargetAlpha(), 1.0f);
    fw->CloseFade("closes = closes + 1; CloseWindow('fw')");
    EXPECT_EQ(fw->GetTargetAlpha(), 0.0f);
    Step();
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.192f, 1e-4);
    EXPECT_EQ(InputThatPassed(), kNothing);  // fading out swallows input too
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(fw->GetCurrentAlpha(), 0.0f);
    EXPECT_EQ(Closes(), 0);  // reached 0 in this step; the script waits for the next
    Step();
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(manager->FindWindow("fw"), nullptr);  // closed and deleted by its own script
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Closes(), 1);
}

TEST_F(FadeWindow, CloseScriptRunsOnceEvenWhenItLeavesTheWindowOpen) {
    TGUI_FadeWindow* fw = Build();
    fw->CloseNow("closes = closes + 1");
    EXPECT_EQ(fw->GetCurrentAlpha(), 0.0f);
    Step();
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(fw->GetWindowAnim(), nullptr);  // no further steps
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(manager->FindWindow("fw"), fw);
}

TEST_F(FadeWindow, CloseNowRunsTheScriptOnTheNextStep) {
    TGUI_FadeWindow* fw = Build();
    for (int i = 0; i < 25; ++i) Step();
    ASSERT_EQ(fw->GetCurrentAlpha(), 1.0f);
    fw->CloseNow("");
    EXPECT_EQ(fw->GetCurrentAlpha(), 1.0f);
    fw->CloseNow("closes = closes + 1; CloseWindow('fw')");
    EXPECT_EQ(fw->GetCurrentAlpha(), 0.0f);
    EXPECT_EQ(Closes(), 0);
    Step();
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(manager->FindWindow("fw"), nullptr);
}

TEST_F(FadeWindow, StalledClockMovesTheAlphaByAtMostATenthOfASecond) {
    TGUI_FadeWindow* fw = Build();
    Step();
    const float before = fw->GetCurrentAlpha();
    Step(600);
    EXPECT_NEAR(fw->GetFrameTime(), 0.1f, 1e-6);
    EXPECT_NEAR(fw->GetCurrentAlpha() - before, 0.3f, 1e-5);
}

TEST_F(FadeWindow, AlphaStepFromTheStyle) {
    TGUI_FadeWindow* fw = Build("alphaStep = 0.5");
    Step(100);
    EXPECT_NEAR(fw->GetCurrentAlpha(), 0.05f, 1e-5);
    // A stopped fade keeps the window invisible and swallowing input.
    ASSERT_TRUE(script->DoLuaString("CreateWindow{ type = 'FadeWindow', name = 'frozen', alphaStep = 0 }"));
    TGUI_FadeWindow* frozen = WindowCast<TGUI_FadeWindow>(manager->FindWindow("frozen"));
    ASSERT_NE(frozen, nullptr);
    Step(100);
    EXPECT_EQ(frozen->GetCurrentAlpha(), 0.0f);
    EXPECT_TRUE(frozen->IsFading());
}

TEST_F(FadeWindow, NegativeAlphaStepFallsBackToTheDefault) {
    testsupport::LogCapture log;
    TGUI_FadeWindow* fw = Build("alphaStep = -2");
    EXPECT_EQ(log.Count("alphaStep"), 1);
    EXPECT_FLOAT_EQ(fw->alphaStep, 3.0f);
    Step();
    EXPECT_GT(fw->GetCurrentAlpha(), 0.0f);
}

TEST_F(FadeWindow, FaderReachesDirectChildrenByClass) {
    TGUI_FadeWindow* fw = Build(
        "{ type = 'Text', name = 'text', text = 'hello' },"
        "{ type = 'Image', name = 'image' },"
        "{ type = 'Window', name = 'box', { type = 'Image', name = 'nested' }, { type = 'Text', name = 'deep' } },"
        "{ type = 'FadeWindow', name = 'inner' },");
    ASSERT_NE(fw, nullptr);
    TText* text = WindowCast<TText>(manager->FindWindow("text"));
    TImage* image = WindowCast<TImage>(manager->FindWindow("image"));
    TImage* nested = WindowCast<TImage>(manager->FindWindow("nested"));
    TText* deep = WindowCast<TText>(manager->FindWindow("deep"));
    TGUI_FadeWindow* inner = WindowCast<TGUI_FadeWindow>(manager->FindWindow("inner"));
    ASSERT_TRUE(text && image && nested && deep && inner);
    // The children start at the window's alpha, 0.
    EXPECT_EQ(text->GetAlpha(), 0.0f);
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_EQ(nested->GetAlpha(), 1.0f);  // grandchildren are not reached
    EXPECT_EQ(deep->GetAlpha(), 1.0f);

    // Halfway in: 0.5 after 166.7 ms; the nested fade window takes it but keeps its target.
    for (int i = 0; i < 10; ++i) Step();
    const float a = fw->GetCurrentAlpha();
    EXPECT_NEAR(a, 0.48f, 1e-4);
    EXPECT_EQ(text->GetAlpha(), a);
    EXPECT_EQ(image->GetAlpha(), a);
    EXPECT_EQ(nested->GetAlpha(), 1.0f);
    EXPECT_EQ(deep->GetAlpha(), 1.0f);
    EXPECT_EQ(inner->GetTargetAlpha(), 1.0f);

    // Once shown, everything direct is at 1; the fade-out carries them back toward 0.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(text->GetAlpha(), 1.0f);
    fw->CloseFade("closes = closes + 1");
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_NEAR(text->GetAlpha(), 1.0f - 0.144f, 1e-4);
    EXPECT_EQ(inner->GetTargetAlpha(), 1.0f);
}

TEST_F(FadeWindow, NestedFadeWindowTakesTheParentsAlpha) {
    TGUI_FadeWindow* outer = Build("{ type = 'FadeWindow', name = 'inner', alphaStep = 1 }");
    TGUI_FadeWindow* inner = WindowCast<TGUI_FadeWindow>(manager->FindWindow("inner"));
    ASSERT_TRUE(outer && inner);
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_EQ(outer->GetCurrentAlpha(), 1.0f);
    // The inner window steps after the outer one (it was built later): each step the outer one
    // sets it to 1 and its own step keeps it there.
    EXPECT_EQ(inner->GetCurrentAlpha(), 1.0f);
    outer->CloseFade("closes = closes + 1");
    Step();
    // Outer went to 0.952 and pushed that into inner, whose own step then moved it back toward
    // its target 1 by 0.016.
    EXPECT_NEAR(outer->GetCurrentAlpha(), 0.952f, 1e-4);
    EXPECT_NEAR(inner->GetCurrentAlpha(), 0.968f, 1e-4);
    EXPECT_EQ(inner->GetTargetAlpha(), 1.0f);
}

}  // namespace

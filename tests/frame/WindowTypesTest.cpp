// The window types start-up registers, each making a window of its class, and the particle
// effects it hands to the animated objects.
#include <gtest/gtest.h>

#include "frame/GameMain.h"
#include "gui/AnchorAnimMove.h"
#include "gui/AnchorEffects.h"
#include "gui/AnimObject.h"
#include "gui/CustomTextEdit.h"
#include "gui/DragWindow.h"
#include "gui/FadeWindow.h"
#include "gui/FadingText.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "play/FxSprite.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/TestSupport.h"

namespace {

class WindowTypes : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(testsupport::SourceDataDir());
        // A manager left by an earlier test goes first, so the registration and the screen below
        // meet a new one.
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        RegisterWindowTypes();
        screen = new TWindow;
        screen->SetName("screen");
        screen->Resize(1024, 768);
        manager->PushModal(screen);
    }
    // The manager, the effects and the data folder are shared by the whole program, so each is
    // cleared here for the next test.
    void TearDown() override {
        TWindowManager::DestroyInstance();
        SetAnchorEffects(nullptr);
        SetDataFolder("");
    }
    // As a member it is constructed before SetUp runs, so the manual clock is already there when
    // the windows are registered. No test here advances it.
    TManualTime time{1000};
    TWindowManager* manager = nullptr;
    TWindow* screen = nullptr;
};

TEST_F(WindowTypes, EachNameMakesAWindowOfItsClass) {
    struct Case { const char* name; TTypeTag tag; };
    const Case cases[] = {
        {"QEGameWindow", TQEGameWindow::TypeTag()},     {"DragWindow", TGUI_DragWindow::TypeTag()},
        {"FadeWindow", TGUI_FadeWindow::TypeTag()},     {"QEMenuButton", TGUI_MenuButton::TypeTag()},
        {"LoadingWindow", TKAZ_LoadingWindow::TypeTag()}, {"TextEdit", TCustomTextEdit::TypeTag()},
        {"Slider", TGUI_Slider::TypeTag()},             {"AnimObject", TGUI_AnimObject::TypeTag()},
        {"Text", TGUI_Text::TypeTag()},
    };
    for (const Case& c : cases) {
        TWindow* window = manager->CreateWindowOfType(c.name);
        // Stops at the first name that makes nothing, as the next line uses the pointer.
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_TRUE(window->HasTypeTag(c.tag)) << c.name;
        // These windows are never given to the manager, so the test deletes them itself.
        delete window;
    }
}

// The effects are effect sprites, each stepped by a task of its own in the platform's frame
// tasks, which stops while paused and goes with the sprite.
TEST_F(WindowTypes, AnimatedObjectsGetEffectSpritesWithATaskOfTheirOwn) {
    // The fixture sets no effects of its own; what is found here came with the registration in
    // SetUp.
    GUI_AnchorEffects* effects = GetAnchorEffects();
    ASSERT_NE(effects, nullptr);
    TPlatform* platform = TPlatform::Instance();
    // Later counts are compared with this one, so tasks that the platform already has do not
    // matter.
    const int tasks = platform->FrameTaskCount();
    {
        GUI_AnchorAnimMove move;
        move.Load("fx/sparkle.lua");
        EXPECT_EQ(move.GetContentKind(), GUI_AnchorAnim::kContentEffect);
        TFxSpriteRef fx = TFxSprite::Cast(move.GetContent());
        ASSERT_TRUE(fx);
        EXPECT_EQ(fx->GetLayer(), 1);
        ASSERT_NE(fx->animTask, nullptr);
        EXPECT_TRUE(platform->HasFrameTask(fx->animTask));
        EXPECT_TRUE(fx->animTask->IsScheduled());
        // Called on the maker directly: pausing must take the task off the schedule, and resuming
        // must put the same task back.
        effects->Pause(move.GetContent(), true);
        EXPECT_FALSE(fx->animTask->IsScheduled());
        effects->Pause(move.GetContent(), false);
        EXPECT_TRUE(fx->animTask->IsScheduled());
        // The test's own reference goes before Release, so it does not keep the sprite alive when
        // the movement lets go of it. The block then ends both before the tasks are counted.
        fx.reset();
        move.Release();
    }
    EXPECT_EQ(platform->FrameTaskCount(), tasks) << "the task went with its effect";

    // A script that does not load leaves no task behind.
    testsupport::LogCapture log;
    // Nothing is required of the returned reference itself, only that pausing and resuming it
    // neither faults nor adds a task.
    TSpriteRef broken = effects->Make("fx/missing.lua");
    EXPECT_EQ(platform->FrameTaskCount(), tasks);
    effects->Pause(broken, true);
    effects->Pause(broken, false);
    EXPECT_EQ(platform->FrameTaskCount(), tasks);
}

}  // namespace

#pragma once
// The menu widgets on a hand-driven clock: a plain screen is pushed as the modal window (its
// clock starts at 0) and notes whatever input reaches it, the widgets are built inside it from
// style tables, and the tree can be drawn into a render texture and read back. Pictures are
// solid squares written into a data folder of the test's own.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/AnimObject.h"
#include "gui/CustomTextEdit.h"
#include "gui/DragWindow.h"
#include "gui/FadeWindow.h"
#include "gui/FadingText.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TRenderHooks.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/Events.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TreePixels.h"

namespace widgettest {

// The screen under the widgets.
class TScreen : public TWindow {
public:
    bool HandleLeftButtonDown(const TIntPoint&) override { return Note("down"); }
    bool HandleLeftButtonUp(const TIntPoint&) override { return Note("up"); }
    bool HandleMouseMotion(const TIntPoint&) override { return Note("move"); }
    bool HandleMessage(const TMessage& m) override { return Note("message " + std::to_string(m.type) + " " + m.name.Str()); }
    std::vector<std::string> log;

private:
    bool Note(const std::string& what) {
        log.push_back(what);
        return true;
    }
};

// Solid colours of the pictures.
const uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

class WidgetFixture : public ::testing::Test {
protected:
    static constexpr int kW = 256, kH = 128;  // the drawn area

    void SetUp() override {
        WritePicture("pics/red.png", 16, 16, kRed);
        WritePicture("pics/green.png", 16, 16, kGreen);
        WritePicture("pics/blue.png", 16, 16, kBlue);
        WritePicture("pics/white.png", 8, 8, kWhite);
        SetDataFolder(data.Path());
        TTexture::ClearCache();
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        manager->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
        manager->RegisterWindowClass("QEMenuButton", TGUI_MenuButton::TypeTag());
        manager->RegisterWindowClass("DragWindow", TGUI_DragWindow::TypeTag());
        manager->RegisterWindowClass("Text", TGUI_Text::TypeTag());
        manager->RegisterWindowClass("TextEdit", TCustomTextEdit::TypeTag());
        manager->RegisterWindowClass("Slider", TGUI_Slider::TypeTag());
        manager->RegisterWindowClass("AnimObject", TGUI_AnimObject::TypeTag());
        TRenderHooks hooks;
        hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
        manager->SetRenderHooks(hooks);
        screen = new TScreen;
        screen->SetName("screen");
        screen->Resize(1024, 768);
        manager->PushModal(screen);
        script = manager->WindowScript();
    }
    void TearDown() override {
        TWindowManager::DestroyInstance();
        TTexture::ClearCache();
        SetDataFolder("");
    }

    void WritePicture(const std::string& name, int w, int h, uint32_t argb) {
        data.Write(name, testpng::Encode(w, h, [argb](int, int) { return argb; }));
    }
    // Builds the style table's windows inside the screen; the window named `name` as a T.
    template <typename T>
    T* Build(const std::string& style, const char* name) {
        EXPECT_TRUE(script->DoLuaString("CreateWindow(" + style + ", 'screen')")) << style;
        return WindowCast<T>(manager->FindWindow(name));
    }
    bool Run(const std::string& lua) { return script->DoLuaString(lua); }
    void Send(int type, int x, int y, int code = 0) { testsupport::SendEvent(manager, type, x, y, code); }
    void Type(const std::string& keys) {
        for (char c : keys) Send(kEventCharacter, 0, 0, static_cast<unsigned char>(c));
    }
    // Advances the clock by `ms` and lets the steps that fall due run.
    void Step(uint32_t ms = 16) {
        time.Advance(ms);
        Send(kEventIdle, 0, 0);
    }
    // What reached the screen since the last call.
    std::vector<std::string> Passed() {
        std::vector<std::string> out;
        out.swap(screen->log);
        return out;
    }
    // The screen's tree drawn over opaque black.
    void Draw() { ASSERT_TRUE(testsupport::DrawTreeOverBlack(manager, screen, kW, kH, pixels)); }
    uint32_t At(int x, int y) const { return pixels[y * kW + x]; }
    static int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 255); }
    static int R(uint32_t argb) { return Channel(argb, 16); }
    static int G(uint32_t argb) { return Channel(argb, 8); }
    static int B(uint32_t argb) { return Channel(argb, 0); }

    testsupport::TempDir data;
    TManualTime time{1000};
    TWindowManager* manager = nullptr;
    TScreen* screen = nullptr;
    TScript* script = nullptr;
    std::vector<uint32_t> pixels;
};

}  // namespace widgettest

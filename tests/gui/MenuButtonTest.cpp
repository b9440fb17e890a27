// The menu button: presses, releases and motion while enabled and disabled, the disabled look,
// and its disabled image from the style.
#include "WidgetFixture.h"

#include "frame/ScriptFunctions.h"

namespace {

using namespace widgettest;

// A 32 x 32 button at (20, 20): red normal, green pressed, blue rollover, white activated
// (also its disabled image). Each activation counts in the script's "clicks".
const char* const kButton =
    "{ type = 'QEMenuButton', name = 'ok', x = 20, y = 20, w = 32, h = 32, command = 'clicks = clicks + 1',"
    "  graphics = { 'pics/red.png', 'pics/green.png', 'pics/blue.png', 'pics/white.png' } }";
const int kInsideX = 36, kInsideY = 36;

class MenuButton : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterScriptFunctions();
        ASSERT_TRUE(Run("clicks = 0; function Clicks() return clicks end"));
        button = Build<TGUI_MenuButton>(kButton, "ok");
        ASSERT_NE(button, nullptr);
        Passed();
    }
    int Clicks() {
        TSharedString n;
        EXPECT_TRUE(script->CallFunction("Clicks", {}, &n));
        return n.ToInt();
    }
    void Click() {
        Send(kEventLeftDown, kInsideX, kInsideY);
        Send(kEventLeftUp, kInsideX, kInsideY);
    }

    TGUI_MenuButton* button = nullptr;
};

TEST_F(MenuButton, ClicksActivateOnlyWhileEnabledAndDisabledPressesGoToTheParent) {
    EXPECT_EQ(button->TypeName(), "TGUI_MenuButton");
    EXPECT_TRUE(button->HasTypeTag(TButton::TypeTag()));
    EXPECT_TRUE(button->HasTypeTag(TLayeredWindow::TypeTag()));
    EXPECT_TRUE(button->IsButtonEnabled());

    Click();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"message 2 ok"}));

    ASSERT_TRUE(Run("EnableButton('ok', false)"));
    EXPECT_FALSE(button->IsButtonEnabled());
    Click();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"down", "up"}));

    ASSERT_TRUE(Run("EnableButton('ok', true)"));
    Click();
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(button->HandleKeyPress(13, 0)) << "a menu button takes no keys";
}

TEST_F(MenuButton, MotionShowsTheRolloverOnlyWhileEnabledAndAlwaysReachesTheParent) {
    Send(kEventMotion, kInsideX, kInsideY);
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerRollover);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"move"}));
    Send(kEventMotion, 300, 300);  // off the button: back to normal
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerNormal);
    Passed();

    button->SetEnabled(false);
    Send(kEventMotion, kInsideX, kInsideY);
    EXPECT_EQ(button->GetState(), TButton::kStateNormal);
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerNormal);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"move"}));
}

// A button switched off while the pointer holds it down, or rests on it, drops that state: a
// release over it then activates nothing, also once it is on again, and it shows its
// disabled look at once.
TEST_F(MenuButton, SwitchedOffWhilePressedItActivatesNothing) {
    Send(kEventLeftDown, kInsideX, kInsideY);
    ASSERT_EQ(button->GetState(), TButton::kStatePressed);
    ASSERT_TRUE(Run("EnableButton('ok', false)"));
    EXPECT_EQ(button->GetState(), TButton::kStateNormal);
    Send(kEventLeftUp, kInsideX, kInsideY);
    EXPECT_EQ(Clicks(), 0);
    ASSERT_TRUE(Run("EnableButton('ok', true)"));
    Send(kEventLeftUp, kInsideX, kInsideY);
    EXPECT_EQ(Clicks(), 0) << "a release without a press";

    Send(kEventMotion, kInsideX, kInsideY);
    ASSERT_EQ(button->GetState(), TButton::kStateRollover);
    button->SetEnabled(false);
    Draw();
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerActivated);
}

TEST_F(MenuButton, DisabledItShowsLayerThreeWithTheDisabledImageAtItsAlpha) {
    Draw();
    EXPECT_EQ(At(kInsideX, kInsideY), kRed);
    button->SetEnabled(false);
    Draw();
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerActivated);
    EXPECT_EQ(At(kInsideX, kInsideY), kWhite);
    EXPECT_EQ(At(kInsideX - 6, kInsideY), 0xFF000000u) << "neither the red layer nor more than the 8 x 8 image";

    // At half alpha the white layer and the white image over it add up to three quarters.
    button->alpha = 0.5f;
    Draw();
    EXPECT_NEAR(R(At(kInsideX, kInsideY)), 191, 3);
    button->alpha = 1.0f;

    // Switched off with false, the layer stays; switched on, layer 0 shows before any drawing.
    ASSERT_TRUE(Run("EnableButton('ok', false)"));
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerActivated);
    ASSERT_TRUE(Run("EnableButton('ok', true)"));
    EXPECT_EQ(button->GetSelectedLayer(), TLayeredWindow::kLayerNormal);
    Draw();
    EXPECT_EQ(At(kInsideX, kInsideY), kRed);
}

TEST_F(MenuButton, TheDisabledImageIsTheFourthGraphic) {
    struct Case { const char* graphics; bool image; };
    const Case cases[] = {
        {"", false},
        {"graphics = { 'pics/red.png', 'pics/green.png', 'pics/blue.png' }", false},
        {"graphics = { 'pics/red.png', 'pics/green.png', 'pics/blue.png', '' }", false},
        {"graphics = { [4] = 'pics/white.png' }", true},
        {"graphics = { 'pics/red.png', 'pics/green.png', 'pics/blue.png', 'pics/white.png' }", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "b" + std::to_string(n++);
        TGUI_MenuButton* b =
            Build<TGUI_MenuButton>("{ type = 'QEMenuButton', name = '" + name + "', w = 32, h = 32, " + c.graphics + " }",
                                   name.c_str());
        ASSERT_NE(b, nullptr) << c.graphics;
        EXPECT_EQ(static_cast<bool>(b->disabledImage), c.image) << c.graphics;
        EXPECT_TRUE(b->IsButtonEnabled()) << c.graphics;
    }
}

TEST_F(MenuButton, EnableButtonActsOnlyOnMenuButtons) {
    ASSERT_NE(Build<TButton>("{ type = 'Button', name = 'plain', w = 32, h = 32 }", "plain"), nullptr);
    EXPECT_TRUE(Run("EnableButton('plain', false); EnableButton('missing', false); EnableButton('screen', false)"));
    EXPECT_TRUE(manager->FindWindow("plain")->IsEnabled());
    EXPECT_TRUE(button->IsButtonEnabled());
    // Any truth of Lua switches on; nil, false and nothing switch off.
    struct Case { const char* call; bool on; };
    const Case cases[] = {{"EnableButton('ok')", false}, {"EnableButton('ok', 1)", true},
                          {"EnableButton('ok', nil)", false}, {"EnableButton('ok', 'no')", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(c.call)) << c.call;
        EXPECT_EQ(button->IsButtonEnabled(), c.on) << c.call;
    }
}

}  // namespace

// The widgets under a fading screen: the screen's fader carries its alpha to them, and the
// fading text passes it on to its own children.
#include "WidgetFixture.h"

#include "platform/windows/TImage.h"

namespace {

using namespace widgettest;

class WidgetFade : public WidgetFixture {};

TEST_F(WidgetFade, TheScreensAlphaReachesEachWidgetAndTheTextsChildren) {
    TGUI_FadeWindow* fw = Build<TGUI_FadeWindow>(
        "{ type = 'FadeWindow', name = 'fw', w = 1024, h = 768,"
        "  { type = 'QEMenuButton', name = 'button', w = 32, h = 32, graphics = { 'pics/red.png' } },"
        "  { type = 'Text', name = 'text', text = 'hello', { type = 'Image', name = 'inText', image = 'pics/red.png' } },"
        "  { type = 'Slider', name = 'slider', w = 200, h = 20 } }",
        "fw");
    ASSERT_NE(fw, nullptr);
    TGUI_MenuButton* button = WindowCast<TGUI_MenuButton>(manager->FindWindow("button"));
    TGUI_Text* text = WindowCast<TGUI_Text>(manager->FindWindow("text"));
    TImage* inText = WindowCast<TImage>(manager->FindWindow("inText"));
    TGUI_Slider* slider = WindowCast<TGUI_Slider>(manager->FindWindow("slider"));
    ASSERT_TRUE(button && text && inText && slider);
    EXPECT_EQ(text->TypeName(), "TGUI_Text");
    EXPECT_TRUE(text->HasTypeTag(TText::TypeTag()));

    // Children built by the style start at the screen's 0.
    EXPECT_EQ(button->alpha, 0.0f);
    EXPECT_EQ(text->GetAlpha(), 0.0f);
    EXPECT_EQ(text->fader.alpha, 0.0f);
    EXPECT_EQ(inText->GetAlpha(), 0.0f);
    EXPECT_EQ(slider->alpha, 0.0f);

    for (int i = 0; i < 10; ++i) Step();
    const float a = fw->GetCurrentAlpha();
    ASSERT_NEAR(a, 0.48f, 1e-4);
    EXPECT_EQ(button->alpha, a);
    EXPECT_EQ(text->GetAlpha(), a);
    EXPECT_EQ(inText->GetAlpha(), a);
    EXPECT_EQ(slider->alpha, a);

    // The button hands its alpha to its layer images when it draws.
    TImage* layer = WindowCast<TImage>(button->GetLayerWindow(TLayeredWindow::kLayerNormal));
    ASSERT_NE(layer, nullptr);
    Draw();
    EXPECT_EQ(layer->GetAlpha(), a);
}

}  // namespace

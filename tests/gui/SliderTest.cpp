// The volume slider: where SetValue puts the knob between the margins, presses and hovering
// with their sounds, the rollover knob, and per cents that come back as they went in.
#include "WidgetFixture.h"

#include <fstream>
#include <sstream>

#include "frame/SoundChannels.h"
#include "platform/audio/TSoundManager.h"

namespace {

using namespace widgettest;

// 200 x 20 at (0, 0): green background, red knob, blue rollover knob, each 16 x 16.
std::string SliderStyle(const std::string& keys) {
    return "{ type = 'Slider', name = 'volume', x = 0, y = 40, w = 200, h = 20, bg = 'pics/green.png',"
           "  roll = 'pics/red.png', rollover = 'pics/blue.png', " +
           keys + " }";
}

class Slider : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::ifstream click(testsupport::SourceDataDir() + "/audio/sfx/click.ogg", std::ios::binary);
        std::stringstream bytes;
        bytes << click.rdbuf();
        data.Write("audio/sfx/click.ogg", bytes.str());
        data.Write("audio/sfx/over.ogg", bytes.str());
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        gSoundChannels.StopAll();
    }
    void TearDown() override {
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        WidgetFixture::TearDown();
    }
    TGUI_Slider* Make(const std::string& keys) { return Build<TGUI_Slider>(SliderStyle(keys), "volume"); }
    // Effect channels taken so far (each sound takes the next free one).
    int SoundsPlayed() {
        int n = 0;
        while (n < 20 && gSoundChannels.IsChannelBusy(n)) ++n;
        return n;
    }
};

TEST_F(Slider, SetValueKeepsTheKnobInsideTheMargins) {
    TGUI_Slider* slider = Make("rollw = 40");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->TypeName(), "TGUI_Slider");
    EXPECT_TRUE(slider->HasTypeTag(TSlider::TypeTag()));
    EXPECT_EQ(TGUI_Slider::Cast(slider), slider);
    EXPECT_EQ(TGUI_Slider::Cast(screen), nullptr);
    EXPECT_FLOAT_EQ(slider->margin, 0.2f);
    EXPECT_EQ(slider->knobY, 10);
    struct Case { float value; int knobX; float result; };
    const Case cases[] = {
        {0.05f, 20, 0.0f}, {0.0f, 20, 0.0f},  {0.1f, 20, 0.1f},   {0.5f, 100, 0.5f},
        {0.9f, 180, 0.9f}, {0.95f, 180, 0.95f}, {1.0f, 180, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slider->SetValue(c.value), c.result) << c.value;
        EXPECT_EQ(slider->knobX, c.knobX) << c.value;
    }
    EXPECT_EQ(slider->GetValue(), 0.0f) << "the engine value is the engine's";
}

// A slider of no width: no margin to divide out, and presses set nothing.
TEST_F(Slider, NoWidthDividesNothing) {
    TGUI_Slider* slider = Build<TGUI_Slider>("{ type = 'Slider', name = 'volume', w = 0, h = 20, rollw = 40 }", "volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->margin, 0.0f);
    EXPECT_EQ(slider->SetValue(0.5f), 0.5f);
    EXPECT_EQ(slider->knobX, 0);
    EXPECT_FALSE(slider->HandleMouseMotion(TIntPoint(0, 5)));
    slider->HandleLeftButtonDown(TIntPoint(0, 5));
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(Slider, APressSetsTheValueUnderThePointerAndAlwaysSounds) {
    TGUI_Slider* slider = Make("soundpress = 'audio/sfx/click.ogg'");
    ASSERT_NE(slider, nullptr);
    Passed();
    Send(kEventLeftDown, 50, 50);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f) << "a fraction of the width, not a whole division";
    EXPECT_EQ(Passed(), (std::vector<std::string>{"message 9 volume"})) << "one change, told once";
    EXPECT_EQ(SoundsPlayed(), 1);
    Send(kEventLeftUp, 50, 50);
    Send(kEventLeftDown, 50, 50);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"message 9 volume"})) << "each press tells, the same value too";
    EXPECT_EQ(SoundsPlayed(), 2) << "and sounds";
    Send(kEventLeftUp, 50, 50);
}

TEST_F(Slider, HoveringTheKnobSoundsOncePerVisitAndShowsTheRollover) {
    TGUI_Slider* slider = Make("soundover = 'audio/sfx/over.ogg'");
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0.25f);  // knob at (50, 10)
    Draw();
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(100, 50), kGreen);
    EXPECT_EQ(At(130, 50), 0xFF000000u);

    Send(kEventMotion, 55, 52);
    EXPECT_TRUE(slider->hovering);
    Send(kEventMotion, 45, 48);
    EXPECT_EQ(SoundsPlayed(), 1) << "once for the visit";
    Draw();
    EXPECT_EQ(At(50, 50), kBlue);
    Send(kEventMotion, 58, 50);  // 8 px right of the centre: off a 16 px knob
    EXPECT_FALSE(slider->hovering);
    Send(kEventMotion, 50, 50);
    EXPECT_EQ(SoundsPlayed(), 2) << "a new visit";
    slider->HandleMouseExit();
    EXPECT_FALSE(slider->hovering);
    Draw();
    EXPECT_EQ(At(50, 50), kRed);

    // While the engine slider drags, the rollover shows wherever the pointer is.
    Send(kEventLeftDown, 150, 50);
    ASSERT_TRUE(slider->IsDragging());
    Draw();
    EXPECT_EQ(At(50, 50), kBlue);
    Send(kEventLeftUp, 150, 50);

    // At the screen's alpha.
    slider->alpha = 0.5f;
    Draw();
    EXPECT_NEAR(G(At(100, 50)), 128, 3);
}

// A volume set into the slider and read back as per cent is the volume it was, for every
// volume the margins leave alone: read back to the nearest, not cut toward zero.
TEST_F(Slider, PerCentsComeBackAsTheyWentIn) {
    TGUI_Slider* plain = Make("");
    ASSERT_NE(plain, nullptr);
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(TGUI_Slider::ValueToPercent(plain->SetValue(percent * 0.01f)), percent) << percent;
    ASSERT_TRUE(Run("CloseWindow('volume')"));
    manager->FlushClosedWindows();
    TGUI_Slider* margined = Make("rollw = 40");
    ASSERT_NE(margined, nullptr);
    // Above the lower margin (0.1; 10 x 0.01 falls just below it and reads as 0).
    for (int percent = 11; percent <= 100; ++percent)
        EXPECT_EQ(TGUI_Slider::ValueToPercent(margined->SetValue(percent * 0.01f)), percent) << percent;
    struct Case { float value; int percent; };
    const Case cases[] = {{-0.5f, 0}, {0.004f, 0}, {0.005f, 1}, {0.994f, 99}, {1.0f, 100}, {7.0f, 100}};
    for (const Case& c : cases) EXPECT_EQ(TGUI_Slider::ValueToPercent(c.value), c.percent) << c.value;
}

}  // namespace

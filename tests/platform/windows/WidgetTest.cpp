// The engine's widgets: buttons, layers, sliders and text entries, driven by events.
#include "WindowTestSupport.h"

#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TSlider.h"
#include "platform/windows/TTextEdit.h"
#include "platform/windows/WindowBuilder.h"
#include "platform/script/TWindowStyle.h"

using namespace wintest;

namespace {

class WidgetTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        screen = new ProbeWindow("screen", &log);
        PushScreen("screen", screen);
    }
    // Builds a widget inside the screen from Lua style text.
    template <typename T>
    T* Build(const std::string& styleLua) {
        TWindowStyle style = TWindowStyle::FromLua(*manager->WindowScript(), styleLua);
        return WindowCast<T>(BuildWindowFromStyle(style.Table(), screen));
    }
    std::string Global(const char* name) {
        manager->WindowScript()->DoLuaString(std::string("function __get() return tostring(") + name + ") end");
        TSharedString out;
        manager->WindowScript()->CallFunction("__get", {}, &out);
        return out.Str();
    }

    std::vector<std::string> log;
    ProbeWindow* screen = nullptr;
};

}  // namespace

TEST_F(WidgetTest, AButtonRunsItsCommandBeforeItsToggleFlips) {
    TButton* b = Build<TButton>(
        "{ type='Button', name='fullscreen', x=100, y=100, w=80, h=30, toggle=true,"
        "  command='seen = GetToggleState(\"fullscreen\")' }");
    ASSERT_NE(nullptr, b);
    Send(kEventLeftDown, 110, 110);
    EXPECT_EQ(TButton::kStatePressed, b->GetState());
    Send(kEventLeftUp, 110, 110);
    EXPECT_EQ("false", Global("seen"));  // the action saw the old state
    EXPECT_TRUE(b->GetToggleState());
    EXPECT_EQ(TButton::kStateRollover, b->GetState());
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "screen:msg2:fullscreen"));
    Send(kEventLeftDown, 110, 110);
    Send(kEventLeftUp, 110, 110);
    EXPECT_EQ("true", Global("seen"));
    EXPECT_FALSE(b->GetToggleState());
}

TEST_F(WidgetTest, AButtonReleasedAfterThePointerLeftItDoesNothing) {
    TButton* b = Build<TButton>("{ type='Button', name='b', x=100, y=100, w=80, h=30, command='ran = true' }");
    Send(kEventLeftDown, 110, 110);
    Send(kEventMotion, 500, 500);  // out: the tracked button gets its exit
    EXPECT_EQ(TButton::kStateNormal, b->GetState());
    Send(kEventMotion, 110, 110);
    Send(kEventLeftUp, 110, 110);
    EXPECT_EQ("nil", Global("ran"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "screen:msg2:b"));
}

TEST_F(WidgetTest, ButtonLayersFollowTheState) {
    TButton* b = Build<TButton>(
        "{ type='Button', name='b', x=100, y=100, w=80, h=30,"
        "  graphics = { 'n.png', 'p.png', 'r.png' } }");  // no activated image
    ASSERT_NE(nullptr, b);
    TImage* normal = WindowCast<TImage>(b->GetLayerWindow(0));
    ASSERT_NE(nullptr, normal);
    EXPECT_EQ("n.png", normal->GetImage().Str());
    EXPECT_EQ(nullptr, b->GetLayerWindow(3));
    auto shown = [b] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += b->GetLayerWindow(i) && b->GetLayerWindow(i)->IsVisible() ? '1' : '0';
        return s;
    };
    EXPECT_EQ("1000", shown());
    Send(kEventMotion, 110, 110);
    EXPECT_EQ(TButton::kStateRollover, b->GetState());
    EXPECT_EQ("0010", shown());
    Send(kEventLeftDown, 110, 110);  // a press on a layer image reaches the button
    EXPECT_EQ("0100", shown());
    b->SelectLayer(3);  // no window for layer 3: layer 0 shows instead
    EXPECT_EQ(3, b->GetSelectedLayer());
    EXPECT_EQ("1000", shown());
    delete b->GetLayerWindow(1);  // the layered window forgets a layer that dies
    EXPECT_EQ(nullptr, b->GetLayerWindow(1));
}

TEST_F(WidgetTest, AToggleThatIsOnKeepsItsOnLookUnderThePointer) {
    TButton* b = Build<TButton>(
        "{ type='Button', name='box', x=100, y=100, w=36, h=36, toggle=true,"
        "  graphics = { 'off.png', 'down.png', 'over.png', 'on.png' } }");
    ASSERT_NE(nullptr, b);
    // The click that ticks the box leaves the pointer over it.
    Send(kEventMotion, 110, 110);
    EXPECT_EQ(2, b->GetSelectedLayer()) << "off: the rollover picture";
    Send(kEventLeftDown, 110, 110);
    EXPECT_EQ(1, b->GetSelectedLayer());
    Send(kEventLeftUp, 110, 110);
    ASSERT_TRUE(b->GetToggleState());
    EXPECT_EQ(TButton::kStateRollover, b->GetState());
    EXPECT_EQ(3, b->GetSelectedLayer()) << "on, under the pointer";
    Send(kEventMotion, 500, 500);
    EXPECT_EQ(3, b->GetSelectedLayer());
    // Set from outside while the pointer is on it, both ways.
    Send(kEventMotion, 110, 110);
    b->SetToggleState(false);
    EXPECT_EQ(2, b->GetSelectedLayer());
    b->SetToggleState(true);
    EXPECT_EQ(3, b->GetSelectedLayer());
}

TEST_F(WidgetTest, AButtonLabelComesFromItsLabelText) {
    TButton* b = Build<TButton>(
        "{ type='Button', name='button0', w=80, h=30, label='own', { type='Text', name='label', text='Anna' } }");
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("Anna", b->GetLabel().Str());
    b->SetLabel("Ben");
    EXPECT_EQ("Ben", WindowCast<TText>(b->FindDescendant("label"))->GetText().Str());
    TButton* plain = Build<TButton>("{ type='Button', name='p', label='own' }");
    EXPECT_EQ("own", plain->GetLabel().Str());
}

TEST_F(WidgetTest, ASliderTellsItsParentOfEveryValueSetNotSilently) {
    TSlider* s = Build<TSlider>("{ type='Slider', name='sfxlevelslider', x=0, y=0, w=200, h=20, value=0.25 }");
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(0.25f, s->GetValue());
    EXPECT_TRUE(log.empty());  // the style's value is set silently
    s->SetValue(0.75f, false);
    s->SetValue(0.5f, true);
    s->SetValue(0.5f, false);  // unchanged, but set: still told
    s->SetValue(3.0f, true);
    EXPECT_FLOAT_EQ(1.0f, s->GetValue());
    s->SetValue(-1.0f, true);
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "screen:msg9:sfxlevelslider"));
}

TEST_F(WidgetTest, ASliderFollowsThePressAndTheDrag) {
    TSlider* s = Build<TSlider>("{ type='Slider', name='music', x=100, y=0, w=200, h=20 }");
    Send(kEventLeftDown, 150, 5);
    EXPECT_FLOAT_EQ(0.25f, s->GetValue());
    EXPECT_TRUE(s->IsDragging());
    Send(kEventMotion, 250, 5);
    EXPECT_FLOAT_EQ(0.75f, s->GetValue());
    Send(kEventMotion, 250, 6);  // same value: no message
    Send(kEventLeftUp, 250, 5);
    EXPECT_FALSE(s->IsDragging());
    Send(kEventMotion, 200, 5);
    EXPECT_FLOAT_EQ(0.75f, s->GetValue());  // no drag without a press
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "screen:msg9:music"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "screen:down(150,5)"));  // the slider took it
}

namespace {

// Letters only, as a game entry might; records the edit notices.
class LettersEdit : public TTextEdit {
public:
    std::vector<std::string> notices;
    bool HandleEditEvent(int kind, int ch) override {
        notices.push_back(std::to_string(kind) + ":" + std::to_string(ch) + ":" + GetText().Str());
        if (kind == kEditInsert) return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        return true;
    }
};

}  // namespace

TEST_F(WidgetTest, ATextEditTakesTypedCharactersUpToItsLimit) {
    LettersEdit* edit = new LettersEdit;
    edit->SetName("nameedit");
    edit->Resize(200, 30);
    edit->SetMaxLength(3);
    screen->AttachChild(edit);
    Send(kEventLeftDown, 5, 5);  // a text entry is focusable
    EXPECT_EQ(edit, manager->GetFocusWindow());
    for (int ch : {'a', '1', 'b', 'c', 'd'}) Send(kEventTextInput, 0, 0, ch);
    EXPECT_EQ("abc", edit->GetText().Str());
    EXPECT_EQ((std::vector<std::string>{"0:97:", "0:49:a", "5:49:a", "0:98:a", "0:99:ab", "5:100:abc"}),
              std::vector<std::string>(edit->notices.begin(), edit->notices.end()));
    edit->notices.clear();
    Send(kEventTextInput, 0, 0, 'e');  // at the limit: refused without asking
    EXPECT_EQ((std::vector<std::string>{"5:101:abc"}), edit->notices);
    edit->notices.clear();
    Send(kEventCharacter, 0, 0, 8);  // backspace: the notice comes while the text is still whole
    EXPECT_EQ("ab", edit->GetText().Str());
    EXPECT_EQ((std::vector<std::string>{"1:8:abc"}), edit->notices);
    log.clear();
    Send(kEventCharacter, 0, 0, 27);  // Escape is for the windows around it
    EXPECT_EQ((std::vector<std::string>{"screen:char27"}), log);
    EXPECT_EQ(2, edit->CharacterCount());
    edit->SetText("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(3, edit->CharacterCount());
    Send(kEventCharacter, 0, 0, 8);
    EXPECT_EQ("\xC3\xA9t", edit->GetText().Str());  // one character, not one byte
}

TEST_F(WidgetTest, AButtonWhoseCommandClosesItsOwnDialogIsDeletedAfterTheClick) {
    // The dialog has no size: as a modal window it covers the root.
    ASSERT_TRUE(manager->WindowScript()->DoLuaString(
        "CloseWindow(); CreateWindow{ name='dialog',"
        "  { type='Button', name='ok', x=10, y=10, w=50, h=20, command='CloseWindow()' } }"));
    TWindow* dialog = manager->TopModal();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("dialog", dialog->GetName().Str());
    EXPECT_EQ(TIntRect(0, 0, 1024, 768), dialog->GetRect());
    Send(kEventLeftDown, 20, 20);
    Send(kEventLeftUp, 20, 20);  // the button runs on after its command closed the dialog
    EXPECT_EQ(nullptr, manager->TopModal());
    EXPECT_EQ(0, manager->GetRoot()->ChildCount());
}

// The name entry: which characters it takes, its initial text, the menu button it keeps in
// step, and names with quotes and markup characters, which stay as they are.
#include "WidgetFixture.h"

#include "frame/ScriptFunctions.h"
#include "platform/system/TPlatform.h"

namespace {

using namespace widgettest;

// The entry at (10, 10), 200 x 24, and below it the OK button it keeps in step.
std::string Entry(const std::string& keys) {
    return "{ type = 'TextEdit', name = 'nameedit', x = 10, y = 10, w = 200, h = 24, enablewindow = 'okbutton', " +
           keys + " }";
}
const char* const kOkButton =
    "{ type = 'QEMenuButton', name = 'okbutton', x = 10, y = 60, w = 32, h = 32, graphics = { 'pics/red.png' } }";

class CustomTextEdit : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        data.Write("texts/texts.txt", "defaultname = Wanderer\n");
        TPlatform::Instance()->LoadTextTable();
        RegisterScriptFunctions();
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        TPlatform::Instance()->Shutdown();
    }
    // The entry (with `keys` more of its style) and then the button; the entry has the focus.
    void Make(const std::string& keys) {
        edit = Build<TCustomTextEdit>(Entry(keys), "nameedit");
        ok = Build<TGUI_MenuButton>(kOkButton, "okbutton");
        ASSERT_TRUE(edit && ok);
        manager->SetFocusWindow(edit);
    }
    void ClickEntry() {
        Send(kEventLeftDown, 20, 20);
        Send(kEventLeftUp, 20, 20);
    }
    std::string Text() { return edit->GetText().Str(); }

    TCustomTextEdit* edit = nullptr;
    TGUI_MenuButton* ok = nullptr;
};

TEST_F(CustomTextEdit, OnlyLettersAreTakenAndNoLeadingSpace) {
    Make("");
    EXPECT_EQ(edit->TypeName(), "TCustomTextEdit");
    EXPECT_TRUE(edit->HasTypeTag(TTextEdit::TypeTag()));
    EXPECT_TRUE(edit->HasTypeTag(TText::TypeTag()));
    Type(" ");
    EXPECT_EQ(Text(), "") << "a space as the first character";
    Type("a1 b");
    EXPECT_EQ(Text(), "ab");
    // What may be inserted: letters of ASCII only.
    struct Case { int ch; bool taken; };
    const Case cases[] = {{'a', true},  {'z', true},  {'A', true},  {'Z', true},  {'0', false}, {'9', false},
                          {' ', false}, {'.', false}, {'\'', false}, {'"', false}, {'<', false}, {'[', false},
                          {'@', false}, {'{', false}, {0xE9, false}, {0x416, false}};
    for (const Case& c : cases) EXPECT_EQ(edit->HandleEditEvent(TTextEdit::kEditInsert, c.ch), c.taken) << c.ch;
    // Typed through the system's text input too.
    Send(kEventTextInput, 0, 0, 0xE9);
    Send(kEventTextInput, 0, 0, 'c');
    EXPECT_EQ(Text(), "abc");
}

TEST_F(CustomTextEdit, TheInitialTextGoesWithTheFirstClickOrKeystroke) {
    Make("clearinitial = true, text = 'Wanderer'");
    EXPECT_FALSE(edit->initialTextCleared);
    EXPECT_EQ(Text(), "Wanderer");
    ClickEntry();
    EXPECT_EQ(Text(), "");
    ClickEntry();
    Type("Ann");
    EXPECT_EQ(Text(), "Ann") << "only once";

    // The first keystroke clears it before the key is judged: a refused key clears it too.
    ASSERT_TRUE(Run("CloseWindow('nameedit')"));
    manager->FlushClosedWindows();
    edit = Build<TCustomTextEdit>(Entry("clearinitial = true, text = 'Wanderer'"), "nameedit");
    ASSERT_NE(edit, nullptr);
    manager->SetFocusWindow(edit);
    Type("7");
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(edit->initialTextCleared);

    // Without "clearinitial" the text stays.
    ASSERT_TRUE(Run("CloseWindow('nameedit')"));
    manager->FlushClosedWindows();
    edit = Build<TCustomTextEdit>(Entry("text = 'Wanderer'"), "nameedit");
    manager->SetFocusWindow(edit);
    ClickEntry();
    Type("x");
    EXPECT_EQ(Text(), "Wandererx");
}

TEST_F(CustomTextEdit, TheOkButtonIsOnExactlyWhileTheEntryHoldsACharacter) {
    Make("");
    ok->SetEnabled(false);
    Type("a");
    EXPECT_TRUE(ok->IsButtonEnabled()) << "with the first letter";
    Type("b");
    Type("\b");
    EXPECT_TRUE(ok->IsButtonEnabled());
    Type("\b");
    EXPECT_FALSE(ok->IsButtonEnabled()) << "the last character removed";
    Type("\b1 ");
    EXPECT_FALSE(ok->IsButtonEnabled()) << "refused keys change nothing";
}

// Every way the text changes brings the button along: the click that clears the initial
// text, SetName, a text set by a script, and the keys. So no name can be confirmed empty.
TEST_F(CustomTextEdit, TheOkButtonFollowsEveryChangeOfTheText) {
    Make("clearinitial = true, text = 'Wanderer'");
    ASSERT_TRUE(ok->IsButtonEnabled());
    ClickEntry();
    EXPECT_FALSE(ok->IsButtonEnabled()) << "the initial text cleared by the click";
    ASSERT_TRUE(Run("SetName()"));
    EXPECT_EQ(Text(), "Wanderer");
    EXPECT_TRUE(ok->IsButtonEnabled()) << "SetName";
    ASSERT_TRUE(Run("SetWindowText('nameedit', '')"));
    EXPECT_FALSE(ok->IsButtonEnabled()) << "emptied by a script";
    ASSERT_TRUE(Run("SetWindowText('nameedit', 'Bo')"));
    EXPECT_TRUE(ok->IsButtonEnabled());
    Type("\b\b");
    EXPECT_FALSE(ok->IsButtonEnabled());
    // A button switched on again shows its normal layer.
    Type("c");
    EXPECT_EQ(ok->GetSelectedLayer(), TLayeredWindow::kLayerNormal);
}

// The entry keeps what it was given byte for byte, draws its markup characters as characters,
// and names its button by looking it up, never through script text.
TEST_F(CustomTextEdit, NamesWithQuotesAndMarkupStayAsTheyAre) {
    ASSERT_NE(Build<TGUI_MenuButton>("{ type = 'QEMenuButton', name = \"o'k]\", w = 32, h = 32 }", "o'k]"), nullptr);
    edit = Build<TCustomTextEdit>(
        "{ type = 'TextEdit', name = 'nameedit', x = 10, y = 10, w = 200, h = 24, enablewindow = \"o'k]\" }", "nameedit");
    ASSERT_NE(edit, nullptr);
    TGUI_MenuButton* quoted = WindowCast<TGUI_MenuButton>(manager->FindWindow("o'k]"));
    testsupport::LogCapture log;
    const std::string names[] = {"O'Brien", "say \"hi\"", "<b>bold</b>", "<font color='ff0000'>x</font>",
                                 "[Team]", "a\\'); QuitGame(); --"};
    for (const std::string& name : names) {
        edit->SetText(name);
        EXPECT_EQ(Text(), name);
        EXPECT_TRUE(quoted->IsButtonEnabled()) << name;
        edit->SetText("");
        EXPECT_FALSE(quoted->IsButtonEnabled()) << name;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    // Markup that draws nothing as markup (as in a text of the data below it) draws its
    // characters in the entry.
    ASSERT_NE(Build<TGUI_Text>("{ type = 'Text', name = 'markup', x = 10, y = 50, w = 200, h = 24, text = '<b></b>' }",
                               "markup"),
              nullptr);
    edit->SetText("<b></b>");
    manager->SetFocusWindow(nullptr);  // no caret
    Draw();
    auto lit = [this](int top) {
        int n = 0;
        for (int y = top; y < top + 24; ++y)
            for (int x = 10; x < 210; ++x) n += G(At(x, y)) > 100;
        return n;
    };
    EXPECT_GT(lit(10), 20);
    EXPECT_EQ(lit(50), 0);
}

TEST_F(CustomTextEdit, WithoutItsButtonTheEntryStillWorks) {
    edit = Build<TCustomTextEdit>(Entry("maxlen = 3"), "nameedit");
    ASSERT_NE(edit, nullptr);
    manager->SetFocusWindow(edit);
    Type("abcd\b");
    EXPECT_EQ(Text(), "ab") << "the engine's length limit holds";
    ASSERT_NE(Build<TButton>("{ type = 'Button', name = 'okbutton', w = 32, h = 32 }", "okbutton"), nullptr);
    Type("\b\b\bx");
    EXPECT_EQ(Text(), "x") << "a plain button of that name is left alone";
    EXPECT_EQ(edit->typingSounds.Count(), 0) << "no typing sounds in this data folder: each is skipped";
}

}  // namespace

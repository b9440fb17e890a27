// The engine's script functions of the windows.
#include "WindowTestSupport.h"

#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TText.h"
#include "platform/windows/TTextEdit.h"
#include "tests/support/TestSupport.h"

using namespace wintest;

namespace {

// Recorder::Create takes no arguments, so the log reaches the recorders through this pointer
// instead. Configure writes through it without a null check, so a Recorder may only be configured
// while a ScriptApiTest has it set.
std::vector<std::string>* gLog = nullptr;

// Records its configuration steps and what the manager looks like at each.
class Recorder : public TWindow {
public:
    // Registered in SetUp under the name "Recorder", which is what type='Recorder' in a script's
    // table looks up.
    static TWindow* Create() { return new Recorder; }
    void Configure(TWindowStyle& style) override {
        TWindow::Configure(style);
        // Tells whether the window was already on the modal stack when its Configure ran; a window
        // put there only afterwards would log without "(top)".
        const bool top = TWindowManager::Instance()->TopModal() == this;
        gLog->push_back(GetName().Str() + ":configure" + (top ? "(top)" : ""));
    }
    void ConfigureAfterChildren(TWindowStyle& style) override {
        TWindow::ConfigureAfterChildren(style);
        // The child count shows that the children are attached by this step: a window with two of
        // them logs "after(2)".
        gLog->push_back(GetName().Str() + ":after(" + std::to_string(ChildCount()) + ")");
    }
};

// A text window with a type tag of its own, so that a test can tell it from the engine's TText
// after the name "Text" is registered again.
class OtherText : public TText {
    WINDOW_TYPE(OtherText)
};

// Runs Lua against the manager's window script with a temporary folder as the data folder, so
// DoModal('scripts/x.lua') finds what the test wrote with data.Write.
class ScriptApiTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        gLog = &log;
        SetDataFolder(data.Path());
        manager->RegisterWindowClass("Recorder", &Recorder::Create);
    }
    void TearDown() override {
        // gLog is cleared only after the base tear-down, so it stays valid for any Recorder still
        // at work there. It must not outlast the fixture, because log is a member.
        ManagerTest::TearDown();
        gLog = nullptr;
    }
    // True means that the chunk ran without an error, not that the calls in it succeeded: a
    // refused CreateWindow returns nil and Run is still true. Tests store results in globals and
    // read them with Global.
    bool Run(const std::string& lua) { return manager->WindowScript()->DoLuaString(lua); }
    // The global's value as tostring gives it.
    std::string Global(const char* name) {
        // The name is pasted into Lua source and the getter is redefined on each call. An unset
        // global comes back as "nil", which keeps it distinct from an empty string.
        Run(std::string("function __get() return tostring(") + name + ") end");
        TSharedString out;
        manager->WindowScript()->CallFunction("__get", {}, &out);
        return out.Str();
    }

    testsupport::TempDir data;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ScriptApiTest, CreateWindowConfiguresParentThenChildrenThenAfterChildren) {
    ASSERT_TRUE(Run("name = CreateWindow{ type='Recorder', name='menu', x=10, y=20, w=300, h=200,"
                    "  { type='Recorder', name='a', x=1, y=2, w=3, h=4, { type='Recorder', name='a1' } },"
                    "  { type='Recorder', name='b' } }"));
    // The order is depth first: a window configures, then each child is finished completely, then
    // its own after-step runs. So a1 is done before a:after(1), and b starts only after that.
    EXPECT_EQ((std::vector<std::string>{"menu:configure(top)", "a:configure", "a1:configure", "a1:after(0)",
                                        "a:after(1)", "b:configure", "b:after(0)", "menu:after(2)"}),
              log);
    // CreateWindow hands the script the window's name, not an object.
    EXPECT_EQ("menu", Global("name"));
    TWindow* menu = manager->TopModal();  // no modal yet: the new window became one
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ("menu", menu->GetName().Str());
    // The style gives position and size while the rectangle holds edges: 10 + 300 = 310 and 20 +
    // 200 = 220.
    EXPECT_EQ(TIntRect(10, 20, 310, 220), menu->GetRect());
    TWindow* a = menu->FindDescendant("a");
    ASSERT_NE(nullptr, a);
    // A child's rectangle is relative to its parent, so the menu's offset of 10, 20 does not show
    // in it.
    EXPECT_EQ(TIntRect(1, 2, 4, 6), a->GetRect());
    EXPECT_EQ(menu, a->GetParent());

    // With a modal window open, a parentless window goes into it; a parent may be named.
    ASSERT_TRUE(Run("CreateWindow{ name='c' }; CreateWindow({ name='d' }, 'a')"));
    EXPECT_EQ(menu, menu->FindDescendant("c")->GetParent());
    EXPECT_EQ(a, menu->FindDescendant("d")->GetParent());
    EXPECT_EQ(1, manager->ModalCount());
}

TEST_F(ScriptApiTest, CreateWindowRefusesUnknownTypesAndBadArguments) {
    // The capture has to exist before the script runs, or the refusals would be logged unseen.
    testsupport::LogCapture capture;
    // An unknown type, an argument that is not a table and a parent name that matches nothing each
    // give nil without raising a Lua error, so the chunk reaches its end and Run returns true.
    ASSERT_TRUE(Run("r1 = CreateWindow{ type='NoSuchType', name='x' }; r2 = CreateWindow('text');"
                    "r3 = CreateWindow({ name='y' }, 'nobody')"));
    EXPECT_EQ("nil", Global("r1"));
    EXPECT_EQ("nil", Global("r2"));
    EXPECT_EQ("nil", Global("r3"));
    EXPECT_EQ(1, capture.Count("NoSuchType"));
    // With no modal open, a window that got through would have become one. So 'y' was not made a
    // modal in place of the parent it could not find.
    EXPECT_EQ(0, manager->ModalCount());
    // A table that holds itself stops at a depth limit instead of recursing for ever.
    ASSERT_TRUE(Run("local t = { name='loop' }; t[1] = t; CreateWindow(t)"));
    EXPECT_GE(capture.Count("nested too deeply"), 1);
}

TEST_F(ScriptApiTest, DoModalReturnsWithTheNewModalInPlace) {
    data.Write("scripts/game.lua",
               "CreateWindow{ type='Recorder', name='GameWindow', w=1024, h=768 }\n"
               "CreateWindow{ type='Recorder', name='extra' }\n");  // the file's later windows go inside
    // The old modal's clock is moved on to 5000 so that the zero read from the new window's clock
    // below shows it has its own time.
    PushScreen("loading");
    time.Advance(5000);
    // WindowExists runs in the same chunk with no dispatch in between, so DoModal has to finish
    // its work before it returns to the script.
    ASSERT_TRUE(Run("ok = DoModal('scripts/game.lua'); seen = WindowExists('GameWindow')"));
    EXPECT_EQ("true", Global("ok"));
    EXPECT_EQ("true", Global("seen"));
    TWindow* game = manager->GetRoot()->FindDescendant("GameWindow", -1);  // right after the call
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(game, manager->TopModal());
    // The first entry belongs to GameWindow because the file creates it before 'extra'.
    EXPECT_EQ("GameWindow:configure(top)", log.front());  // on the stack before its Configure
    EXPECT_EQ(game, game->FindDescendant("extra")->GetParent());
    EXPECT_EQ(0u, game->GetClock()->Now());
    EXPECT_EQ(2, manager->ModalCount());
}

TEST_F(ScriptApiTest, DoModalOfAMissingOrEmptyFileOpensNothing) {
    testsupport::LogCapture capture;
    // This file runs without error but creates nothing. DoModal returns false for it as for a
    // missing file, and only the log tells the two apart.
    data.Write("scripts/empty.lua", "x = 1\n");
    ASSERT_TRUE(Run("a = DoModal('scripts/missing.lua'); b = DoModal('scripts/empty.lua')"));
    EXPECT_EQ("false", Global("a"));
    EXPECT_EQ("false", Global("b"));
    EXPECT_EQ(0, manager->ModalCount());
    EXPECT_GE(capture.Count("scripts/missing.lua"), 1);
    EXPECT_EQ(1, capture.Count("made no window"));
}

TEST_F(ScriptApiTest, NestedDoModalOpensOneModalPerFile) {
    // DoModal does not wait for the inner window to close, so 'late' is created while 'inner' is
    // on top of the stack. It still belongs to 'outer', the window of the file that creates it.
    data.Write("scripts/outer.lua", "CreateWindow{ name='outer' }\nDoModal('scripts/inner.lua')\n"
                                    "CreateWindow{ name='late' }\n");
    data.Write("scripts/inner.lua", "CreateWindow{ name='inner' }\n");
    ASSERT_TRUE(Run("DoModal('scripts/outer.lua')"));
    ASSERT_EQ(2, manager->ModalCount());
    // Index 0 is the bottom of the modal stack.
    EXPECT_EQ("outer", manager->ModalAt(0)->GetName().Str());
    EXPECT_EQ("inner", manager->ModalAt(1)->GetName().Str());
    EXPECT_EQ(manager->ModalAt(0), manager->FindWindow("late")->GetParent());
}

TEST_F(ScriptApiTest, CloseWindowClosesTheTopModalOrANamedWindow) {
    PushScreen("menu");
    TWindow* pause = PushScreen("PauseWindow");
    TWindow* yesno = PushScreen("YesNoMenu");
    // A name that matches nothing returns false and closes nothing; it does not fall back to the
    // top modal, which is why the pause window is still there.
    ASSERT_TRUE(Run("a = CloseWindow('YesNoMenu'); b = CloseWindow('nothing')"));
    EXPECT_EQ("true", Global("a"));
    EXPECT_EQ("false", Global("b"));
    EXPECT_EQ(pause, manager->TopModal());
    // The pointer may still be read here because a closed window is only marked until the next
    // dispatch. After the Idle below it is gone and must not be touched.
    EXPECT_TRUE(yesno->IsClosing());
    ASSERT_TRUE(Run("CloseWindow()"));
    EXPECT_EQ("menu", manager->TopModal()->GetName().Str());
    Idle();
    // Both closed windows have been deleted and only the menu is left under the root.
    EXPECT_EQ(1, manager->GetRoot()->ChildCount());
    // The first call closes the menu, the last modal. The second finds an empty stack and returns
    // false.
    ASSERT_TRUE(Run("CloseWindow(); c = CloseWindow()"));
    EXPECT_EQ("false", Global("c"));
    EXPECT_EQ(nullptr, manager->TopModal());  // the platform now ends the run
}

TEST_F(ScriptApiTest, QuitMessagePostedFromLua) {
    PushScreen("menu");
    ASSERT_TRUE(Run("PostMessage(CreateNamedMessage(kQuitNow,'Quit'));"));
    // No Idle is needed: a quit message counts as soon as it is posted, while other messages wait
    // for a dispatch.
    EXPECT_TRUE(manager->IsQuitRequested());
}

TEST_F(ScriptApiTest, UnhandledMessagesReachTheScripts) {
    PushScreen("menu");
    // Concatenating nil raises an error in Lua, so this handler also checks that a message posted
    // without a name arrives with an empty string: the second one gives "9:;".
    ASSERT_TRUE(Run("got = '' function OnMessage(kind, name) got = got .. kind .. ':' .. name .. ';' end"));
    ASSERT_TRUE(Run("PostMessage(CreateNamedMessage(kButtonClicked, 'play')); PostMessage(kSliderValChanged)"));
    // Posted messages are held until a dispatch; the scripts get them only after the top modal
    // window has left them unhandled.
    Idle();
    EXPECT_EQ("2:play;9:;", Global("got"));
}

TEST_F(ScriptApiTest, UnhandledCharactersReachTheScripts) {
    std::vector<std::string> probeLog;
    TWindow* screen = PushScreen("menu", new ProbeWindow("menu", &probeLog, false));
    ASSERT_TRUE(Run("got = '' function OnCharacter(ch, screen) got = got .. ch .. '@' .. screen .. ';' end"));
    // The script gets the character as its numeric code, together with the name of the modal
    // screen: 27 and "menu" give "27@menu;".
    Send(kEventCharacter, 0, 0, 27);
    EXPECT_EQ("27@menu;", Global("got"));
    // A window that takes the character keeps it from the scripts.
    static_cast<ProbeWindow*>(screen)->handles = true;
    Send(kEventCharacter, 0, 0, 27);
    // The text has not grown, so the second character never reached OnCharacter.
    EXPECT_EQ("27@menu;", Global("got"));
}

TEST_F(ScriptApiTest, WindowHelpersActOnNamedWindows) {
    // One window of each kind that carries text: GetWindowText reads the text of a Text or
    // TextEdit and the label of a Button.
    ASSERT_TRUE(Run("CreateWindow{ name='menu', w=1024, h=768,"
                    "  { type='Text', name='title', text='Hello' },"
                    "  { type='TextEdit', name='nameedit', text='Bob' },"
                    "  { type='Button', name='fullscreen', label='Full', toggle=true } }"));
    ASSERT_TRUE(Run("t1 = GetWindowText('title'); t2 = GetWindowText('nameedit'); t3 = GetWindowText('fullscreen');"
                    "t4 = GetWindowText('missing')"));
    EXPECT_EQ("Hello", Global("t1"));
    EXPECT_EQ("Bob", Global("t2"));
    EXPECT_EQ("Full", Global("t3"));
    // A missing window gives an empty string rather than nil, which Global would have shown as
    // "nil".
    EXPECT_EQ("", Global("t4"));
    ASSERT_TRUE(Run("SetWindowText('title', 'Bye'); SetWindowText('fullscreen', 'Window');"
                    "SetToggleState('fullscreen', true); on = GetToggleState('fullscreen');"
                    "ShowWindow('title', false); EnableWindow('nameedit', false); MoveWindow('title', 5, 6)"));
    EXPECT_EQ("true", Global("on"));
    TText* title = WindowCast<TText>(manager->FindWindow("title"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Bye", title->GetText().Str());
    EXPECT_FALSE(title->IsVisible());
    EXPECT_EQ(5, title->GetRect().left);
    EXPECT_FALSE(manager->FindWindow("nameedit")->IsEnabled());
    TButton* button = WindowCast<TButton>(manager->FindWindow("fullscreen"));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->GetToggleState());
    EXPECT_EQ("Window", button->GetLabel().Str());
    ASSERT_TRUE(Run("SetToggleState('missing', true); ShowWindow(); EnableWindow('title')"));  // no harm
    EXPECT_FALSE(title->IsEnabled());  // a missing flag reads as false
}

TEST_F(ScriptApiTest, ALaterRegistrationOfATypeNameReplacesTheEarlier) {
    // A window made this way has no parent, so the test owns it and has to delete it.
    TWindow* engineText = manager->CreateWindowOfType("Text");
    EXPECT_TRUE(engineText->HasTypeTag(TText::TypeTag()));
    // Checked before the second registration, so that the same tag found afterwards can only come
    // from the replacement.
    EXPECT_FALSE(engineText->HasTypeTag(OtherText::TypeTag()));
    delete engineText;
    manager->RegisterWindowClass("Text", OtherText::TypeTag());  // the game passes the type tag
    TWindow* gameText = manager->CreateWindowOfType("Text");
    EXPECT_TRUE(gameText->HasTypeTag(OtherText::TypeTag()));
    delete gameText;
    // Creation from a script goes through the same table of names, so it gets the replacement too.
    ASSERT_TRUE(Run("CreateWindow{ type='Text', name='t' }"));
    EXPECT_NE(nullptr, WindowCast<OtherText>(manager->FindWindow("t")));
    for (const char* type : {"Window", "Button", "Text", "TextEdit", "Image", "Slider", "LayeredWindow"}) {
        TWindow* w = manager->CreateWindowOfType(type);
        EXPECT_NE(nullptr, w) << type;
        delete w;
    }
}

// Scripts that make reading an unknown global an error: the manager's checks for the optional
// handlers run outside any protected call and must not raise.
TEST_F(ScriptApiTest, StrictGlobalsDoNotBreakUnhandledMessagesOrCharacters) {
    PushScreen("menu");
    // The metatable stays on _G for the rest of the test, so every later read of an absent global
    // raises an error, including a careless look-up of OnMessage or OnCharacter.
    ASSERT_TRUE(Run("setmetatable(_G, { __index = function(t, k) error('undefined global ' .. k, 2) end })"));
    ASSERT_TRUE(Run("PostMessage(kButtonClicked)"));
    Idle();
    Send(kEventCharacter, 0, 0, 27);
    // With no OnMessage defined the offer is declined with false, and the look-up itself raises
    // nothing.
    EXPECT_FALSE(manager->OfferMessageToScripts(TMessage(kButtonClicked, "play")));
    // rawset stores the globals past the metatable. 'got' has to exist before the handler runs,
    // because reading it while absent would raise the error set up above.
    ASSERT_TRUE(Run("rawset(_G, 'got', '') rawset(_G, 'OnMessage', function(kind, name) got = got .. name end)"));
    EXPECT_TRUE(manager->OfferMessageToScripts(TMessage(kButtonClicked, "play")));
    EXPECT_EQ("play", Global("got"));
}

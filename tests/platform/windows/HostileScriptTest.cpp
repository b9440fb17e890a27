// Window scripts and styles that would hang or overflow the engine: endless commands, styles
// that hold themselves, places and sizes at the ends of the int range.
#include "WindowTestSupport.h"

#include <climits>

#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/WindowBuilder.h"
#include "tests/support/TestSupport.h"

using namespace wintest;

namespace {

int CountTree(const TWindow* w) {
    int n = 1;
    for (int i = 0; i < w->ChildCount(); ++i) n += CountTree(w->ChildAt(i));
    return n;
}

class HostileScriptTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        SetDataFolder(data.Path());
    }
    void TearDown() override {
        ManagerTest::TearDown();
        SetDataFolder("data");
    }
    bool Run(const std::string& lua) { return manager->WindowScript()->DoLuaString(lua); }
    void Click(int x, int y) {
        Send(kEventLeftDown, x, y);
        Send(kEventLeftUp, x, y);
    }

    testsupport::TempDir data;
};

}  // namespace

TEST_F(HostileScriptTest, EndlessScriptsAreStoppedAndTheGameGoesOn) {
    data.Write("scripts/hang.lua", "while true do end");
    ASSERT_TRUE(Run("CreateWindow{ name = 'screen', x = 0, y = 0, w = 1024, h = 768,"
                    "  { type = 'Button', name = 'spin', x = 0, y = 0, w = 100, h = 40, command = 'while true do end' },"
                    "  { type = 'Button', name = 'open', x = 200, y = 0, w = 100, h = 40,"
                    "    command = 'opened = DoModal(\"scripts/hang.lua\")' },"
                    "  { type = 'Button', name = 'ok', x = 400, y = 0, w = 100, h = 40, command = 'clicked = true' } }"
                    "function OnMessage(kind, name) while true do end end"));
    testsupport::LogCapture log;
    Click(10, 10);  // an endless command, then a message nobody handles reaches OnMessage
    EXPECT_EQ(log.Count("ran past its budget"), 2);
    ASSERT_TRUE(Run("function OnMessage() end"));
    Click(210, 10);  // the file's loop ends; the command goes on without a new modal window
    EXPECT_EQ(log.Count("script file \"scripts/hang.lua\""), 1);
    Click(410, 10);
    ASSERT_TRUE(Run("assert(clicked and opened == false)"));
    EXPECT_EQ(manager->TopModal()->GetName().Str(), "screen");
    EXPECT_EQ(log.Count("ran past its budget"), 3);
}

TEST_F(HostileScriptTest, AStyleHoldingItselfMakesAtMostTheCapOfWindows) {
    testsupport::LogCapture log;
    // Three references to itself at each of 64 levels: 3^64 windows without the cap.
    ASSERT_TRUE(Run("local t = { name = 'loop' } t[1] = t t[2] = t t[3] = t name = CreateWindow(t)"));
    ASSERT_NE(manager->TopModal(), nullptr);
    EXPECT_EQ(CountTree(manager->TopModal()), kMaxWindowsPerStyle);
    EXPECT_EQ(log.Count("more than 4096 windows"), 1);
    EXPECT_EQ(log.Count("nested too deeply"), 1);
    // The cap is per call: the next style builds in full.
    ASSERT_TRUE(Run("CreateWindow({ name = 'next', { name = 'child' } }, 'loop')"));
    EXPECT_NE(manager->FindWindow("child"), nullptr);
}

TEST_F(HostileScriptTest, PlacesAndSizesAtTheEndsOfTheIntRangeAreClamped) {
    testsupport::LogCapture log;
    ASSERT_TRUE(Run("CreateWindow{ name = 'far', x = 1e12, y = -1e12, w = 1e12, h = 2147483647,"
                    "  { name = 'deeper', x = 2147483647, y = 2147483647, w = 5, h = 5,"
                    "    { name = 'deepest', x = 2147483647, y = -2147483648, w = 2147483647, h = -5 } } }"));
    TWindow* far = manager->FindWindow("far");
    TWindow* deepest = manager->FindWindow("deepest");
    ASSERT_TRUE(far && deepest);
    EXPECT_EQ(far->GetRect(), TIntRect(kWindowCoordLimit, -kWindowCoordLimit, 2 * kWindowCoordLimit, 0));
    EXPECT_EQ(deepest->GetRect(), TIntRect(kWindowCoordLimit, -kWindowCoordLimit, 2 * kWindowCoordLimit,
                                           -kWindowCoordLimit));
    EXPECT_EQ(deepest->GetScreenOrigin(), TIntPoint(3 * kWindowCoordLimit, -kWindowCoordLimit));
    EXPECT_GE(log.Count("is beyond 1000000"), 4);
    ASSERT_TRUE(Run("MoveWindow('deepest', 2147483647, -2147483648) MoveWindow('far', -2147483648, 2147483647)"));
    EXPECT_EQ(deepest->GetRect(), TIntRect(kWindowCoordLimit, -kWindowCoordLimit, 2 * kWindowCoordLimit,
                                           -kWindowCoordLimit));
    EXPECT_EQ(far->GetRect().left, -kWindowCoordLimit);
    // Input and drawing walk the tree with these places.
    Click(INT_MAX, INT_MIN);
    Click(10, 10);
    manager->DrawAll();

    // A chain deeper than INT_MAX / kWindowCoordLimit still has an origin an int holds.
    TWindow* parent = far;
    for (int i = 0; i < 2200; ++i) {
        TWindow* w = new TWindow;
        parent->AttachChild(w);
        w->MoveTo(kWindowCoordLimit, -kWindowCoordLimit);
        parent = w;
    }
    EXPECT_EQ(parent->GetScreenOrigin(), TIntPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(parent->ScreenToLocal(TIntPoint(-5, 5)), TIntPoint(INT_MIN, INT_MAX));
}

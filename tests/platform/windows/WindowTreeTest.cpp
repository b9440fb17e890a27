// The window tree: lookups, hit tests, placement, type tags and the default slots.
#include "WindowTestSupport.h"

#include "platform/windows/TButton.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TLayeredWindow.h"
#include "platform/windows/TSlider.h"
#include "platform/windows/TText.h"
#include "platform/windows/TTextEdit.h"

using namespace wintest;

namespace {

// The rectangle is in the parent's coordinates. Attaching comes last and passes ownership to the
// parent; a new child goes after its earlier siblings in order, and above them.
TWindow* Child(TWindow* parent, const char* name, TIntRect rect) {
    TWindow* w = new TWindow;
    w->SetName(name);
    w->MoveTo(rect.left, rect.top);
    w->Resize(rect.Width(), rect.Height());
    parent->AttachChild(w);
    return w;
}

// A game-style class: its tag is its factory's address and it tests its base's tags after its own.
class GameButton : public TButton {
    WINDOW_TYPE(GameButton)
};

}  // namespace

TEST_F(ManagerTest, FindDescendantMatchesTheStartWindowAndHonoursDepth) {
    TWindow* screen = PushScreen("loading");
    TWindow* panel = Child(screen, "panel", TIntRect(0, 0, 100, 100));
    TWindow* deep = Child(panel, "deep", TIntRect(0, 0, 10, 10));
    Child(screen, "deep", TIntRect(0, 0, 10, 10));  // same name later in order

    EXPECT_EQ(screen, screen->FindDescendant("loading", -1));  // the modal window itself
    // panel is the first child, so its subtree is searched before the screen's own second "deep"
    // is reached.
    EXPECT_EQ(deep, screen->FindDescendant("deep", -1));        // depth-first, in child order
    EXPECT_EQ(screen, screen->FindDescendant("loading", 0));
    EXPECT_EQ(nullptr, screen->FindDescendant("panel", 0));
    EXPECT_EQ(panel, screen->FindDescendant("panel", 1));
    EXPECT_NE(deep, screen->FindDescendant("deep", 1));  // only the direct child
    EXPECT_EQ(nullptr, screen->FindDescendant("missing", -1));
    EXPECT_EQ(nullptr, screen->FindDescendant("", -1));  // unnamed windows never match
    EXPECT_EQ(deep, manager->GetRoot()->FindDescendant("deep", -1));

    // Closing without a flush leaves panel and deep allocated, so the pointers below are still
    // valid to compare.
    manager->CloseWindow(panel);  // closed windows and their subtrees drop out of lookups at once
    EXPECT_NE(deep, screen->FindDescendant("deep", -1));
    EXPECT_EQ(nullptr, screen->FindDescendant("panel", -1));
}

TEST_F(ManagerTest, ChildAtPointFindsTheDeepestTopmostVisibleChild) {
    TWindow* screen = PushScreen("screen");
    TWindow* a = Child(screen, "a", TIntRect(100, 100, 300, 300));
    TWindow* inner = Child(a, "inner", TIntRect(10, 10, 50, 50));
    TWindow* b = Child(screen, "b", TIntRect(200, 200, 400, 400));  // above a where they overlap

    // (120,120) lies 20 pixels inside a, which falls within inner's 10 to 50; a depth of 1 stops
    // at a.
    EXPECT_EQ(inner, screen->ChildAtPoint(TIntPoint(120, 120), -1));
    EXPECT_EQ(a, screen->ChildAtPoint(TIntPoint(120, 120), 1));
    // (250,250) lies in both a (100 to 300) and b (200 to 400); b was attached later and wins
    // until it is hidden.
    EXPECT_EQ(b, screen->ChildAtPoint(TIntPoint(250, 250), -1));
    EXPECT_EQ(nullptr, screen->ChildAtPoint(TIntPoint(50, 50), -1));
    // Points are relative to the window asked, here a, so inner's own 10 to 50 applies directly.
    EXPECT_EQ(inner, a->ChildAtPoint(TIntPoint(49, 49), -1));  // right and bottom are exclusive
    EXPECT_EQ(nullptr, a->ChildAtPoint(TIntPoint(50, 50), -1));
    b->Show(false);
    EXPECT_EQ(a, screen->ChildAtPoint(TIntPoint(250, 250), -1));
}

TEST_F(ManagerTest, ScreenOriginIncludesTheRootOffset) {
    manager->SetRootOffset(128, 0);
    TWindow* screen = PushScreen("screen");
    TWindow* panel = Child(screen, "panel", TIntRect(10, 20, 110, 120));
    TWindow* inner = Child(panel, "inner", TIntRect(5, 5, 15, 15));
    // The x origin is 128 + 10 + 5 = 143 and the y origin 0 + 20 + 5 = 25; ScreenToLocal subtracts
    // the same sums.
    EXPECT_EQ(TIntPoint(143, 25), inner->GetScreenOrigin());
    EXPECT_EQ(TIntPoint(-143, -25), inner->ScreenToLocal(TIntPoint(0, 0)));
    panel->MoveTo(0, 0);
    EXPECT_EQ(TIntRect(0, 0, 100, 100), panel->GetRect());  // moving keeps the size
    // A negative width becomes 0 while the height of 30 is kept, so right does not fall below
    // left.
    panel->Resize(-5, 30);
    EXPECT_EQ(TIntRect(0, 0, 0, 30), panel->GetRect());
}

TEST_F(ManagerTest, DeletingAChildUnlinksItAndDeletingAParentDeletesTheSubtree) {
    std::vector<std::string> log;
    TWindow* screen = PushScreen("screen");
    bool childGone = false, grandGone = false;
    ProbeWindow* child = new ProbeWindow("child", &log);
    ProbeWindow* grand = new ProbeWindow("grand", &log);
    child->destroyed = &childGone;
    grand->destroyed = &grandGone;
    screen->AttachChild(child);
    child->AttachChild(grand);
    // A direct delete has to unlink grand from child, otherwise child's own destruction would
    // later delete it again.
    delete grand;
    EXPECT_EQ(0, child->ChildCount());
    EXPECT_TRUE(grandGone);
    // Closing defers the deletion; the flush then deletes the screen with its subtree, so
    // childGone is checked after it.
    manager->CloseWindow(screen);
    manager->FlushClosedWindows();
    EXPECT_TRUE(childGone);
    EXPECT_EQ(0, manager->GetRoot()->ChildCount());
}

TEST_F(ManagerTest, TypeTagsAnswerOwnTagThenBases) {
    struct Case {
        TWindow* window;
        std::vector<TTypeTag> yes;
        std::vector<TTypeTag> no;
    };
    // These windows live on the stack and are not attached to a parent, so no other window owns or
    // deletes them.
    GameButton game;
    TButton button;
    TTextEdit edit;
    TSlider slider;
    TWindow plain;
    // A window answers to its own tag and those of its bases, but not to a derived class's: a
    // TButton is a TLayeredWindow yet not a GameButton. The null in the last row checks that an
    // absent tag matches nothing.
    const Case cases[] = {
        {&game,
         {GameButton::TypeTag(), TButton::TypeTag(), TLayeredWindow::TypeTag(), TWindow::TypeTag()},
         {TText::TypeTag()}},
        {&button, {TButton::TypeTag(), TLayeredWindow::TypeTag(), TWindow::TypeTag()}, {GameButton::TypeTag()}},
        {&edit, {TTextEdit::TypeTag(), TText::TypeTag(), TWindow::TypeTag()}, {TButton::TypeTag()}},
        {&slider, {TSlider::TypeTag(), TWindow::TypeTag()}, {TImage::TypeTag()}},
        {&plain, {TWindow::TypeTag()}, {TButton::TypeTag(), nullptr}},
    };
    for (const Case& c : cases) {
        for (TTypeTag t : c.yes) EXPECT_TRUE(c.window->HasTypeTag(t)) << c.window->TypeName().Str();
        for (TTypeTag t : c.no) EXPECT_FALSE(c.window->HasTypeTag(t)) << c.window->TypeName().Str();
    }
    // The static_cast hides the concrete type, so the result depends on the tags; a failed match
    // and a null window both give null.
    EXPECT_EQ(&button, WindowCast<TButton>(static_cast<TWindow*>(&button)));
    EXPECT_EQ(nullptr, WindowCast<TText>(static_cast<TWindow*>(&button)));
    EXPECT_EQ(nullptr, WindowCast<TText>(nullptr));
    // Tags of different classes differ; the tag is the factory.
    EXPECT_NE(TButton::TypeTag(), TLayeredWindow::TypeTag());
    EXPECT_EQ(MakeTypeTag(&TButton::Create), TButton::TypeTag());
    EXPECT_EQ("TButton", button.TypeName().Str());
}

// HandleAttached is the exception that answers true. The input slots answer false, so an event
// that a plain window does not want counts as unhandled.
TEST_F(ManagerTest, DefaultSlotsHandleNothing) {
    TWindow w;
    const TIntPoint p(1, 1);
    EXPECT_TRUE(w.HandleAttached());
    EXPECT_FALSE(w.ReservedQuery());
    EXPECT_FALSE(w.HandleMessage(TMessage(kButtonClicked, "x")));
    EXPECT_FALSE(w.AnimateStep());
    EXPECT_FALSE(w.HandleLeftButtonDown(p));
    EXPECT_FALSE(w.HandleOtherMouseEvent(p, kMouseRightDown));
    EXPECT_FALSE(w.HandleLeftButtonUp(p));
    EXPECT_FALSE(w.HandleMouseMotion(p));
    EXPECT_FALSE(w.HandleMouseExit());
    EXPECT_FALSE(w.ReservedQuery2());
    EXPECT_FALSE(w.HandleCharacter(27));
    EXPECT_FALSE(w.HandleTextInput("a"));
    EXPECT_FALSE(w.HandleKeyPress(27, 0));
    EXPECT_FALSE(w.HandleKeyRelease(27));
    EXPECT_EQ("TWindow", w.TypeName().Str());
}

TEST_F(ManagerTest, ForEachChildVisitsForwardOrBackwardAndStops) {
    TWindow* screen = PushScreen("screen");
    Child(screen, "a", TIntRect());
    Child(screen, "b", TIntRect());
    Child(screen, "c", TIntRect());
    // Returning false ends the walk and makes ForEachChild return false. The name is added before
    // the test, so stopping at b still leaves "ab". With stopAt at 0 the walk runs through,
    // provided no name is empty, since an empty name's first character is also 0.
    struct Names : TWindowSpider {
        std::string seen;
        char stopAt = 0;
        bool VisitWindow(TWindow* w) override {
            seen += w->GetName().Str();
            return w->GetName().Str()[0] != stopAt;
        }
    };
    Names forward, backward, stopped;
    EXPECT_TRUE(screen->ForEachChild(forward, true));
    EXPECT_TRUE(screen->ForEachChild(backward, false));
    stopped.stopAt = 'b';
    EXPECT_FALSE(screen->ForEachChild(stopped, true));
    EXPECT_EQ("abc", forward.seen);
    EXPECT_EQ("cba", backward.seen);
    EXPECT_EQ("ab", stopped.seen);
}

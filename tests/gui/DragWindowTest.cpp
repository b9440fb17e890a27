// The drag window: its top 30 pixels start a drag, the drag keeps the grab point under the
// pointer, and it ends on release or when the pointer leaves the window.
#include "WidgetFixture.h"

namespace {

using namespace widgettest;

// A 200 x 100 window at (100, 100) with a shown child at (20, 50) and a hidden one at (120, 50).
const char* const kDragWindow =
    "{ type = 'DragWindow', name = 'drag', x = 100, y = 100, w = 200, h = 100,"
    "  { type = 'Window', name = 'shown', x = 20, y = 50, w = 40, h = 40 },"
    "  { type = 'Window', name = 'hidden', x = 120, y = 50, w = 40, h = 40, visible = false } }";

class DragWindow : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        drag = Build<TGUI_DragWindow>(kDragWindow, "drag");
        ASSERT_NE(drag, nullptr);
    }
    TIntPoint Place() const { return TIntPoint(drag->GetRect().left, drag->GetRect().top); }

    TGUI_DragWindow* drag = nullptr;
};

TEST_F(DragWindow, TheBarDragsTheWindowUntilTheRelease) {
    EXPECT_EQ(drag->TypeName(), "TGUI_DragWindow");
    Send(kEventLeftDown, 150, 129);  // y 29 in the window
    EXPECT_TRUE(drag->dragging);
    EXPECT_EQ(Passed(), std::vector<std::string>{}) << "the press is the drag's";
    Send(kEventMotion, 160, 149);
    EXPECT_EQ(Place(), TIntPoint(110, 120));
    Send(kEventMotion, 140, 139);  // still the same grab point, now 30 px left and 10 up
    EXPECT_EQ(Place(), TIntPoint(90, 110));
    Passed();
    Send(kEventLeftUp, 140, 139);
    EXPECT_FALSE(drag->dragging);
    EXPECT_EQ(Passed(), std::vector<std::string>{"up"}) << "the release goes on to the parent";
    Send(kEventMotion, 180, 160);
    EXPECT_EQ(Place(), TIntPoint(90, 110));
}

TEST_F(DragWindow, BelowTheBarAPressIsTakenOnlyOverAShownChild) {
    struct Case { int x, y; bool taken; };
    const Case cases[] = {
        {150, 130, false},  // y 30: no drag, and no child there
        {130, 160, true},   // over the shown child
        {230, 160, false},  // over the hidden child
        {280, 190, false},  // an empty corner
    };
    for (const Case& c : cases) {
        Passed();
        Send(kEventLeftDown, c.x, c.y);
        EXPECT_FALSE(drag->dragging) << c.x << "," << c.y;
        EXPECT_EQ(Passed().empty(), c.taken) << c.x << "," << c.y;
        Send(kEventLeftUp, c.x, c.y);
    }
    EXPECT_EQ(Place(), TIntPoint(100, 100));
}

TEST_F(DragWindow, LeavingTheWindowEndsTheDrag) {
    Send(kEventLeftDown, 150, 110);
    ASSERT_TRUE(drag->dragging);
    Send(kEventMotion, 150, 400);  // far below in one move: the pointer has left the window
    EXPECT_FALSE(drag->dragging);
    EXPECT_EQ(Place(), TIntPoint(100, 100));
    Send(kEventMotion, 150, 110);
    Send(kEventMotion, 170, 120);
    EXPECT_EQ(Place(), TIntPoint(100, 100)) << "back inside without a press: no drag";
}

}  // namespace

// The draw pass through recording hooks, and the redraw throttle.
#include "WindowTestSupport.h"

using namespace wintest;

namespace {

// Replaces rendering with hooks that write to the same log as the probe windows, so one list of
// strings shows frame limits, origins and draw calls in their true order. Some tests call DrawAll
// directly and compare that list; the throttle tests send idle events, move a test clock by hand
// and count frames.
class DrawTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        TRenderHooks hooks;
        hooks.beginFrame = [this] { log.push_back("begin"); };
        hooks.endFrame = [this] { log.push_back("end"); };
        hooks.setOrigin = [this](float x, float y) {
            log.push_back("origin(" + std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)) + ")");
        };
        // Reads the member on each call, so a test can change foreground after the hooks are
        // installed.
        hooks.isForeground = [this] { return foreground; };
        manager->SetRenderHooks(hooks);
    }
    // With a null parent the window stays unattached, ready for PushModal or AddOverlayWindow.
    ProbeWindow* Add(TWindow* parent, const char* name, int x, int y, int w, int h) {
        ProbeWindow* p = new ProbeWindow(name, &log);
        p->MoveTo(x, y);
        p->Resize(w, h);
        if (parent) parent->AttachChild(p);
        return p;
    }
    // Each frame logs one "begin", so counting those counts the frames.
    int Frames() const { return static_cast<int>(std::count(log.begin(), log.end(), "begin")); }

    std::vector<std::string> log;
    bool foreground = true;
};

}  // namespace

// The origin is set again before each "over" call because drawing the children has moved it.
// Origins add up from the root: the hud is at 128 + 816 = 944 and the dot at 128 + 10 = 138.
TEST_F(DrawTest, ModalsBottomToTopEachSelfChildrenOverThenOverlays) {
    manager->SetRootOffset(128, 0);
    ProbeWindow* loading = Add(nullptr, "loading", 0, 0, 1024, 768);
    manager->PushModal(loading);
    ProbeWindow* game = Add(nullptr, "game", 0, 0, 1024, 768);
    manager->PushModal(game);
    Add(game, "hud", 816, 0, 208, 768);
    Add(game, "dot", 10, 20, 0, 0);  // no size: still drawn
    ProbeWindow* hidden = Add(game, "hidden", 0, 0, 10, 10);
    // Hiding a window removes its whole subtree from the pass: neither it nor its child leaves
    // even an origin entry.
    hidden->Show(false);
    Add(hidden, "under-hidden", 0, 0, 10, 10);
    ProbeWindow* cursor = Add(nullptr, "cursor", 0, 0, 0, 0);
    manager->AddOverlayWindow(cursor);

    manager->DrawAll();
    EXPECT_EQ((std::vector<std::string>{
                  "begin",
                  "origin(128,0)",  // the root (draws nothing)
                  "origin(128,0)", "loading:draw", "origin(128,0)", "loading:over",
                  "origin(128,0)", "game:draw",
                  "origin(944,0)", "hud:draw", "origin(944,0)", "hud:over",
                  "origin(138,20)", "dot:draw", "origin(138,20)", "dot:over",
                  "origin(128,0)", "game:over",
                  "origin(128,0)",  // the root again, over its children
                  "origin(0,0)", "cursor:draw", "origin(0,0)", "cursor:over",  // screen coordinates
                  "end"}),
              log);
    delete cursor;  // overlays belong to their owner
}

TEST_F(DrawTest, ClosedWindowsAreNotDrawn) {
    ProbeWindow* a = Add(nullptr, "a", 0, 0, 10, 10);
    manager->PushModal(a);
    ProbeWindow* b = Add(nullptr, "b", 0, 0, 10, 10);
    manager->PushModal(b);
    manager->CloseWindow(b);
    // Drawn straight after the close, with no event in between, so a closed window has to be left
    // out from that moment on.
    manager->DrawAll();
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "b:draw"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "a:draw"));
}

TEST_F(DrawTest, IdleRedrawsOnlyWhenAskedAndAtMostEvery12ms) {
    PushScreen("screen");
    Idle();
    EXPECT_EQ(1, Frames());  // pushing asked for a redraw; the first comes at once
    Idle();
    EXPECT_EQ(1, Frames());  // nothing asked
    manager->RequestRedraw();
    // The limit is inclusive: 11 ms after the last frame is too soon, and one more makes exactly
    // 12. The request made before the early idle event stays pending and needs no repeat.
    time.Advance(11);
    Idle();
    EXPECT_EQ(1, Frames());  // asked, but too soon
    time.Advance(1);
    Idle();
    EXPECT_EQ(2, Frames());
    manager->RequestRedraw();
    Send(kEventMotion, 1, 1);
    // Well past the 12 ms limit, so the only thing holding the frame back is that no idle event
    // has come.
    time.Advance(50);
    Send(kEventMotion, 2, 2);
    EXPECT_EQ(2, Frames());  // only idle events draw
    Idle();
    EXPECT_EQ(3, Frames());
}

TEST_F(DrawTest, InTheBackgroundRedrawsComeAtMostEvery200ms) {
    PushScreen("screen");
    Idle();
    // Changed after the first frame, so the 200 ms are measured from a frame that was already
    // drawn. As in the foreground, the limit is inclusive: 199 + 1 is enough.
    foreground = false;
    manager->RequestRedraw();
    time.Advance(199);
    Idle();
    EXPECT_EQ(1, Frames());
    time.Advance(1);
    Idle();
    EXPECT_EQ(2, Frames());
}

// The pass starts at the highest shown modal window that is opaque and covers the root: what
// lies under it cannot show. Overlays and the windows above it are drawn as ever.
TEST_F(DrawTest, ModalsUnderAnOpaqueScreenCoveringTheRootAreNotDrawn) {
    // The arrange function changes the two upper modal windows; drawn lists the expected names
    // from bottom to top.
    struct Case {
        const char* name;
        std::function<void(ProbeWindow* middle, ProbeWindow* top)> arrange;
        std::vector<std::string> drawn;
    };
    // The size and place cases sit right at the edge: a width of 1023 or a top of 1 uncovers a
    // single column or row of the 1024 x 768 root, and everything below must be drawn again. The
    // larger window still covers it, reaching -10 + 1100 = 1090 across and -10 + 800 = 790 down.
    const std::vector<Case> cases = {
        {"none opaque", [](ProbeWindow*, ProbeWindow*) {}, {"bottom", "middle", "dialog", "top", "cursor"}},
        {"top opaque", [](ProbeWindow*, ProbeWindow* t) { t->opaque = true; }, {"top", "cursor"}},
        {"middle opaque under a translucent top",
         [](ProbeWindow* m, ProbeWindow*) { m->opaque = true; }, {"middle", "dialog", "top", "cursor"}},
        {"both opaque: the higher one counts",
         [](ProbeWindow* m, ProbeWindow* t) { m->opaque = t->opaque = true; }, {"top", "cursor"}},
        {"opaque but hidden",
         [](ProbeWindow*, ProbeWindow* t) { t->opaque = true; t->Show(false); },
         {"bottom", "middle", "dialog", "cursor"}},
        {"opaque but smaller than the screen",
         [](ProbeWindow*, ProbeWindow* t) { t->opaque = true; t->Resize(1023, 768); },
         {"bottom", "middle", "dialog", "top", "cursor"}},
        {"opaque but moved off the corner",
         [](ProbeWindow*, ProbeWindow* t) { t->opaque = true; t->MoveTo(0, 1); },
         {"bottom", "middle", "dialog", "top", "cursor"}},
        {"opaque and larger than the screen",
         [](ProbeWindow*, ProbeWindow* t) { t->opaque = true; t->MoveTo(-10, -10); t->Resize(1100, 800); },
         {"top", "cursor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run this once; running it again keeps the windows of one case
        // out of the next.
        SetUp();  // a fresh manager
        manager->SetRootOffset(128, 0);  // a wide screen: the root and the modal windows move together
        ProbeWindow* bottom = Add(nullptr, "bottom", 0, 0, 1024, 768);
        manager->PushModal(bottom);
        ProbeWindow* middle = Add(nullptr, "middle", 0, 0, 1024, 768);
        manager->PushModal(middle);
        // A child of the middle window, so it is drawn right after it and skipped together with
        // it.
        Add(middle, "dialog", 300, 200, 400, 300);
        ProbeWindow* top = Add(nullptr, "top", 0, 0, 1024, 768);
        manager->PushModal(top);
        ProbeWindow* cursor = Add(nullptr, "cursor", 0, 0, 0, 0);
        manager->AddOverlayWindow(cursor);
        // Runs after the windows were pushed, so opacity, visibility and place must be looked at
        // when drawing, not when pushing.
        c.arrange(middle, top);

        // SetUp does not empty the log, so entries from the previous case would otherwise be
        // counted here.
        log.clear();
        manager->DrawAll();
        std::vector<std::string> drawn;
        // Keeps only the ":draw" entries and cuts off those five characters, so "middle:draw"
        // becomes "middle". The size check comes first because size() - 5 would wrap around on a
        // shorter string.
        for (const std::string& line : log)
            if (line.size() > 5 && line.compare(line.size() - 5, 5, ":draw") == 0) drawn.push_back(line.substr(0, line.size() - 5));
        EXPECT_EQ(c.drawn, drawn);
        EXPECT_EQ(log.back(), "end");
        // The manager does not own overlays, so each case frees its own cursor before the next one
        // sets up again.
        delete cursor;
    }
}

TEST_F(DrawTest, DrawingOneTreeDrawsItWholeUnderAnOpaqueScreen) {
    ProbeWindow* bottom = Add(nullptr, "bottom", 0, 0, 1024, 768);
    manager->PushModal(bottom);
    ProbeWindow* top = Add(nullptr, "top", 0, 0, 1024, 768);
    manager->PushModal(top);
    top->opaque = true;
    // DrawAll would skip the bottom window here, since the top one is opaque and covers the root.
    // Drawing a tree by name applies no such shortcut.
    manager->DrawWindowTree(manager->GetRoot());
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "bottom:draw")) << "snapshots and tests draw what they ask for";
}

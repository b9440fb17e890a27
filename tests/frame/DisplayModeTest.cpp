// The wide-screen search on a fake list of display modes, and ApplyDisplayMode on the dummy
// video driver: the display, the root window and the cursor window at the chosen width.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/DisplayMode.h"
#include "frame/ScreenWidth.h"
#include "frame/Settings.h"
#include "platform/system/DisplayModes.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/UserFilesFixture.h"

namespace {

// The defaults give a 60 Hz, 32-bit mode, so a test spells out just the field it is about. The
// orientation is not set here; the one case that needs another sets it on the result.
TDisplayMode Mode(int width, int height, int refresh = 60, int bits = 32) {
    TDisplayMode m;
    m.width = width;
    m.height = height;
    m.refreshRate = refresh;
    m.bitsPerPixel = bits;
    return m;
}

class TFakeModes : public TDisplayModeSource {
public:
    bool DesktopMode(TDisplayMode& out) override {
        if (!hasDesktop) return false;
        out = desktop;
        return true;
    }
    bool ModeAt(int index, TDisplayMode& out) override {
        // Counted before the range check, so the failing call that ends a search counts too. A
        // count of 0 therefore proves that no search took place, even over an empty list.
        ++modeCalls;
        if (index < 0 || index >= static_cast<int>(modes.size())) return false;
        out = modes[static_cast<size_t>(index)];
        return true;
    }

    bool hasDesktop = true;
    // 1680x1050 is 16:10, wider than 4:3, so a test that leaves the desktop alone gets one on
    // which the search goes ahead.
    TDisplayMode desktop = Mode(1680, 1050);
    std::vector<TDisplayMode> modes;
    int modeCalls = 0;
};

class WideScreenSearch : public ::testing::Test {
protected:
    void SetUp() override { SetDisplayModeSource(&fake); }
    // The source is a member of the fixture and dies with it, so the global pointer has to be
    // cleared first.
    void TearDown() override { SetDisplayModeSource(nullptr); }
    TFakeModes fake;
};

}  // namespace

TEST_F(WideScreenSearch, FindsTheFirst1280x768ModeOfTheDesktopsKind) {
    // Only the fourth entry fits a 60 Hz, 32-bit desktop: the first has the wrong size, the second
    // runs at 75 Hz, the third has 16 bits. The last entry would fit as well, which shows that the
    // first match wins.
    fake.modes = {Mode(800, 600), Mode(1280, 768, 75), Mode(1280, 768, 60, 16), Mode(1280, 768), Mode(1024, 768),
                  Mode(1280, 768)};
    testsupport::LogCapture log;
    // 1280 - 1024 = 256 extra pixels.
    EXPECT_EQ(FindWideScreenExtraWidth(), 256);
    const std::vector<std::string> expected = {"Found ratio 800x600", "Found ratio 1280x768", "Found ratio 1280x768",
                                               "Found ratio 1280x768"};
    EXPECT_EQ(log.Lines(), expected) << "every mode up to the one taken, and no further";
}

TEST_F(WideScreenSearch, KeepsTheGameAt1024WithoutAWideDesktopOrMode) {
    // `logged` is the number of modes the search looked at. In the first two cases it is 0
    // although the list holds a fitting mode: 1280x960 is exactly 4:3 and 1280x1024 is narrower,
    // so the desktop alone rules the search out.
    struct Case { const char* name; TDisplayMode desktop; std::vector<TDisplayMode> modes; int logged; };
    const Case cases[] = {
        {"4:3 desktop, not wider than 4:3", Mode(1280, 960), {Mode(1280, 768)}, 0},
        {"5:4 desktop", Mode(1280, 1024), {Mode(1280, 768)}, 0},
        {"16:10 at another refresh rate", Mode(1680, 1050), {Mode(1280, 768, 75), Mode(1024, 768)}, 2},
        {"16:9 in another orientation", [] { TDisplayMode d = Mode(1920, 1080); d.orientation = 1; return d; }(),
         {Mode(1280, 768)}, 1},
        {"16:9 without the mode", Mode(1920, 1080), {Mode(1280, 720), Mode(1280, 800)}, 2},
        {"no modes at all", Mode(1920, 1080), {}, 0},
    };
    for (const Case& c : cases) {
        fake.desktop = c.desktop;
        fake.modes = c.modes;
        testsupport::LogCapture log;
        EXPECT_EQ(FindWideScreenExtraWidth(), 0) << c.name;
        EXPECT_EQ(log.Count("Found ratio"), c.logged) << c.name;
    }
    fake.hasDesktop = false;
    EXPECT_EQ(FindWideScreenExtraWidth(), 0) << "no display";
}

namespace {

// ApplyDisplayMode on the dummy video driver, with the cursor window and a fake mode list.
class DisplaySwitch : public UserFilesTest {
protected:
    void SetUp() override {
        UserFilesTest::SetUp();
        // Set before any display mode is applied, so the searches read the fake list and not the
        // modes of the machine running the test.
        SetDisplayModeSource(&fake);
        TQESettings::Create();
        settings = TQESettings::GetInstance();
        cursors = new TQECursorManager();
        TQECursorManager::SetInstance(cursors);
        TWindowManager::Instance()->AddOverlayWindow(cursors);
    }
    void TearDown() override {
        TQESettings::Destroy();
        // The window manager goes while the cursor window it holds as an overlay still exists. The
        // fixture owns that window and deletes it afterwards, once the instance pointer no longer
        // leads to it.
        TWindowManager::DestroyInstance();
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        TPlatform::Instance()->Shutdown();
        TRenderer::Instance()->Shutdown();  // the display the settings opened
        SetDisplayModeSource(nullptr);
        // A global: a wide test leaves 256 here, which the next test would inherit.
        gExtraScreenWidth = 0;
        UserFilesTest::TearDown();
    }

    void ExpectScreen(int width, bool fullScreen) {
        int w = 0, h = 0;
        // Starts as the opposite of the expected value, so a query that leaves it unwritten fails
        // the check below.
        bool full = !fullScreen;
        ASSERT_TRUE(TPlatform::Instance()->QueryDisplay(w, h, full));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, 768);
        EXPECT_EQ(full, fullScreen);
        const TWindow* root = TWindowManager::Instance()->GetRoot();
        // For 1280 the root starts at (1280 - 1024) / 2 = 128; for 1024 it starts at 0.
        EXPECT_EQ(root->GetRect().left, (width - 1024) / 2);
        EXPECT_EQ(root->GetRect().Width(), width);
        EXPECT_EQ(cursors->GetRect().Width(), width);
        EXPECT_EQ(GetExtraScreenWidth(), width - 1024);
    }

    TFakeModes fake;
    TQESettings* settings = nullptr;
    TQECursorManager* cursors = nullptr;
};

}  // namespace

TEST_F(DisplaySwitch, FullScreenOnAWideDesktopCentresTheGameBetweenBars) {
    fake.modes = {Mode(1280, 768)};
    settings->fullScreen = true;
    EXPECT_TRUE(settings->ApplyDisplayMode());
    ExpectScreen(1280, true);

    // The same settings object goes back to a window, so the 256 extra pixels of the first switch
    // must return to 0.
    settings->fullScreen = false;
    fake.modeCalls = 0;
    testsupport::LogCapture log;
    EXPECT_TRUE(settings->ApplyDisplayMode());
    ExpectScreen(1024, false);
    EXPECT_EQ(fake.modeCalls, 0) << "a window does not search";
    EXPECT_EQ(log.Count("Found ratio"), 0);
}

TEST_F(DisplaySwitch, FullScreenWithoutAWideModeStays1024) {
    // 1280x960 is 4:3, so the 1280x768 mode is passed over although the display offers it; full
    // screen itself still takes effect.
    fake.desktop = Mode(1280, 960);
    fake.modes = {Mode(1280, 768)};
    settings->fullScreen = true;
    EXPECT_TRUE(settings->ApplyDisplayMode());
    ExpectScreen(1024, true);
}

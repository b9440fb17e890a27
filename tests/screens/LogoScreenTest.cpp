// The logo screen: its fade, its close after 4000 ms or at a click once shown, and the data
// folder's sequence of logos before the main menu.
#include <gtest/gtest.h>

#include "screens/LogoWindow.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class LogoScreen : public ScreensTest {
protected:
    TQELogoWindow* Open(const std::string& style) {
        EXPECT_TRUE(Run("CreateWindow{ type='LogoWindow', x=0, y=0, w=1024, h=768, " + style + " }"));
        return WindowCast<TQELogoWindow>(manager->TopModal());
    }
    bool Gone() { return manager->TopModal() == nullptr; }
};

TEST_F(LogoScreen, ItClosesItselfFourSecondsAfterItWasMadeOnlyOnceFullyShown) {
    TQELogoWindow* logo = Open("name='logo'");
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(IdleUntil([&] { return logo->IsFullyShown(); }));
    EXPECT_LT(time.Now() - logo->startTime, 1000u);
    IdleUntil([&] { return time.Now() - logo->startTime >= TQELogoWindow::kShowTimeMs; });
    EXPECT_TRUE(logo->IsFullyShown()) << "not before 4000 ms";
    Idle();
    EXPECT_EQ(logo->GetTargetAlpha(), 0.0f);
    ASSERT_TRUE(IdleUntil([&] { return Gone(); }, 60));
}

TEST_F(LogoScreen, AClickClosesItOnlyOnceShownAndIsNeverReportedHandled) {
    TQELogoWindow* logo = Open("name='logo', closeByTime=false");
    ASSERT_NE(logo, nullptr);
    Idle();
    ASSERT_TRUE(logo->IsFading());
    EXPECT_FALSE(logo->HandleLeftButtonDown(TIntPoint(5, 5)));
    EXPECT_EQ(logo->GetTargetAlpha(), 1.0f) << "a click during the fade-in does nothing";
    ASSERT_TRUE(IdleUntil([&] { return logo->IsFullyShown(); }));
    Idles(400, 16);  // without closeByTime it waits for the player
    ASSERT_TRUE(logo->IsFullyShown());
    EXPECT_FALSE(logo->HandleLeftButtonDown(TIntPoint(5, 5)));
    EXPECT_EQ(logo->GetTargetAlpha(), 0.0f);
    ASSERT_TRUE(IdleUntil([&] { return Gone(); }, 60));
}

// The close goes through the script text "CloseFade(name, ...)": a name with a quote must not
// break it, and a logo given no name closes all the same.
TEST_F(LogoScreen, ANameWithQuotesOrNoNameAtAllStillCloses) {
    for (const char* style : {"name=[[it's \"the\" logo]]", "", "name='logo', logo='assets/missing.png'"}) {
        TQELogoWindow* logo = Open(style);
        ASSERT_NE(logo, nullptr) << style;
        ASSERT_TRUE(IdleUntil([&] { return logo->IsFullyShown(); })) << style;
        logo->HandleLeftButtonDown(TIntPoint(1, 1));
        EXPECT_TRUE(IdleUntil([&] { return Gone(); }, 60)) << style;
    }
}

// The data folder's start: the menu waits under the two logos, which follow each other, and
// fades in once the second has gone.
TEST_F(LogoScreen, TheGameOpensWithItsLogosOneAfterTheOtherAndThenTheMenu) {
    SetDataFolder(testsupport::SourceDataDir());
    TPlatform::Instance()->LoadTextTable();
    ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
    TGUI_FadeWindow* menu = WindowCast<TGUI_FadeWindow>(Find("mainmenu"));
    ASSERT_NE(menu, nullptr);
    TQELogoWindow* first = WindowCast<TQELogoWindow>(manager->TopModal());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->logo) << "assets/logos/studio.png";
    ASSERT_TRUE(IdleUntil([&] { return manager->TopModal() != first; }, 600));
    TQELogoWindow* second = WindowCast<TQELogoWindow>(manager->TopModal());
    ASSERT_NE(second, nullptr) << "the second logo follows the first";
    EXPECT_TRUE(second->logo) << "assets/logos/title.png";
    EXPECT_EQ(menu->GetCurrentAlpha(), 0.0f) << "the menu waits under the logos";
    ASSERT_TRUE(IdleUntil([&] { return second->IsFullyShown(); }));
    Click(500, 400);
    ASSERT_TRUE(IdleUntil([&] { return Shown("mainmenu"); }, 200));
}

}  // namespace

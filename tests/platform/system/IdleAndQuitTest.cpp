// Idle fetches run the frame tasks; the quit event ends every run.
#include "tests/platform/system/PlatformFixture.h"

#include <string>

#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/windows/TMessage.h"

namespace {

struct TCountingTask : TTask {
    int runs = 0;
    std::function<void()> action;
    void Run() override {
        ++runs;
        if (action) action();
    }
};

}  // namespace

TEST_F(PlatformTest, IdleEventsRunTheFrameTasks) {
    TCountingTask a, b, c;
    platform->AddFrameTask(&a);
    platform->AddFrameTask(&b);
    platform->AddFrameTask(&c);
    // b takes itself and c off the list during the first idle fetch; a stays.
    b.action = [&] {
        EXPECT_TRUE(platform->RemoveFrameTask(&b));
        EXPECT_TRUE(platform->RemoveFrameTask(&c));
    };

    EXPECT_EQ(kEventIdle, Next().type);
    EXPECT_EQ(1, a.runs);
    EXPECT_EQ(1, b.runs);
    EXPECT_EQ(0, c.runs);
    EXPECT_EQ(1, platform->FrameTaskCount());

    // A pending event is delivered without running the tasks.
    PushMotion(1, 1);
    EXPECT_EQ(kEventMotion, Next().type);
    EXPECT_EQ(1, a.runs);

    EXPECT_EQ(kEventIdle, Next().type);
    EXPECT_EQ(2, a.runs);
    EXPECT_EQ(1, b.runs);
    EXPECT_FALSE(platform->RemoveFrameTask(&b));
    EXPECT_TRUE(platform->RemoveFrameTask(&a));
}

TEST_F(PlatformTest, TimerIsTheEngineClock) {
    TManualTime time(5000);
    EXPECT_EQ(5000u, platform->GetTimer());
    time.Advance(16);
    EXPECT_EQ(5016u, platform->GetTimer());
}

TEST_F(PlatformTest, QuitAfterTheQuitMessage) {
    PushMotion(5, 5);
    TWindowManager::Instance()->PostMessage(TMessage(kQuitNow, "Quit"));
    // Quit comes first, and keeps coming.
    EXPECT_EQ(kEventQuit, Next().type);
    EXPECT_EQ(kEventQuit, Next().type);
}

TEST_F(PlatformTest, QuitWhenNoModalWindowIsLeft) {
    TWindowManager* wm = TWindowManager::Instance();
    EXPECT_EQ(kEventIdle, Next().type);
    wm->CloseWindow(wm->TopModal());
    wm->FlushClosedWindows();
    ASSERT_EQ(nullptr, wm->TopModal());
    EXPECT_EQ(kEventQuit, Next().type);
}

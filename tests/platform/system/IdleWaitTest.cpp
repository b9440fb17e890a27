// The idle fetch's wait: it sleeps until the first thing that is due (the window manager's next
// step or redraw, a frame task, a sound's end) and no longer, and a system event or a finished
// mixer channel ends it early. What it would wait is checked on a hand-driven clock; that it
// really sleeps, and wakes, on the real one.
#include "tests/platform/system/PlatformFixture.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/TSound.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/windows/TMessage.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace {

// Counts the animation steps it gets, so a test can tell whether a fetch and dispatch really
// reached a due step.
class TSteppingWindow : public TWindow {
public:
    bool AnimateStep() override {
        ++steps;
        return true;
    }
    int steps = 0;
};

struct TPlainTask : TTask {
    void Run() override {}
};

// Times this thread gave up the processor of its own accord (slept or waited), -1 when the
// system does not say.
long VoluntarySwitches() {
    // The thread-self entry covers the calling thread alone, so switches made by mixer or helper
    // threads do not spoil the count. Where the file cannot be opened, the loop ends at once and
    // -1 is returned.
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    // Asking rfind for position 0 makes this a prefix test, which keeps the
    // "nonvoluntary_ctxt_switches:" line from matching. The prefix is 24 characters long, and stol
    // skips the blank space before the number.
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

long MsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

class IdleWait : public PlatformTest {
protected:
    // The base set-up goes first because it readies the platform and pushes its own modal window;
    // the stepping window then lies on top of that one.
    void SetUp() override {
        PlatformTest::SetUp();
        wm = TWindowManager::Instance();
        TRenderHooks hooks;
        // The hook reads the member at each call, so a test can switch between foreground and
        // background halfway through.
        hooks.isForeground = [this] { return foreground; };
        wm->SetRenderHooks(hooks);
        top = new TSteppingWindow;
        wm->PushModal(top);
    }
    void TearDown() override {
        TSoundManager::Instance()->Shutdown();
        // The sound manager is a singleton that outlives the test, so a silent mode chosen by one
        // case would otherwise carry over to the next.
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        PlatformTest::TearDown();
    }

    TWindowManager* wm = nullptr;
    TSteppingWindow* top = nullptr;
    bool foreground = true;
};

TEST_F(IdleWait, LastsUntilTheWindowManagersNextStepOrRedraw) {
    TManualTime time(1000);
    platform->SetIdleWait(1000);
    EXPECT_EQ(0u, platform->IdleWaitMs()) << "the first frame is due at once";
    wm->DrawAll();
    EXPECT_EQ(1000u, platform->IdleWaitMs()) << "nothing to do: the longest wait";

    wm->RequestRedraw();
    time.Advance(5);
    // The frame was drawn at 1000 and the next may come at 1012; the clock stands at 1005, which
    // leaves 7.
    EXPECT_EQ(7u, platform->IdleWaitMs()) << "12 ms after the last frame";
    time.Advance(7);
    EXPECT_EQ(0u, platform->IdleWaitMs());
    wm->DrawAll();
    wm->RequestRedraw();
    foreground = false;
    // The last frame was drawn at 1012 and the clock has not moved since, so the whole 200 ms
    // remain.
    EXPECT_EQ(200u, platform->IdleWaitMs()) << "in the background, 200 ms after it";
    foreground = true;
    // This draw uses up the pending redraw, so that from here on only the window's animation can
    // shorten the wait.
    wm->DrawAll();

    // Started at 1012, the first step is due at 1028: 16 ms away now, 6 ms away at 1022, and 4 ms
    // overdue at 1032.
    top->StartWindowAnim(16, true, true, false);
    EXPECT_EQ(16u, platform->IdleWaitMs());
    time.Advance(10);
    EXPECT_EQ(6u, platform->IdleWaitMs());
    time.Advance(10);
    EXPECT_EQ(0u, platform->IdleWaitMs()) << "late";
    TPlatformEvent idle;
    wm->DispatchEvent(idle);
    EXPECT_EQ(1, top->steps);
    // The step ran late, at 1032, but the next is counted from the due time: 1028 + 16 = 1044,
    // which is 12 ms away. Counting from the late run would give 16.
    EXPECT_EQ(12u, platform->IdleWaitMs()) << "the next step keeps to its 16 ms beat";

    wm->PostMessage(TMessage(kButtonClicked, "ok"));
    EXPECT_EQ(0u, platform->IdleWaitMs()) << "a posted message goes out with the next dispatch";
}

TEST_F(IdleWait, StepsOfTheWindowsUnderTheTopModalWindowDoNotCount) {
    TManualTime time(1000);
    platform->SetIdleWait(1000);
    top->StartWindowAnim(16, true, true, false);
    wm->PushModal(new TWindow);  // the pause menu: the game below stands still
    // With the redraw done, the 16 ms animation below is the one thing that could still cut the
    // wait, and the full 1000 shows that it does not.
    wm->DrawAll();
    EXPECT_EQ(1000u, platform->IdleWaitMs());
    platform->SetIdleWait(0);
    EXPECT_EQ(0u, platform->IdleWaitMs()) << "tests never wait";
}

TEST_F(IdleWait, FrameTasksCountWhenTheyHaveATimeOfTheirOwn) {
    TManualTime time(1000);
    platform->SetIdleWait(1000);
    wm->DrawAll();
    TPlainTask plain;
    platform->AddFrameTask(&plain);
    EXPECT_EQ(1000u, platform->IdleWaitMs()) << "a plain task runs with every frame";

    TAnimTask effect, paused;
    TClock pausedClock;
    pausedClock.Pause(true);
    paused.SetClock(&pausedClock);
    // The 5 ms delay is shorter than the other task's 40 ms, so if the paused task counted, the
    // wait would come out as 5 instead of 40.
    paused.Schedule(5, true, true, false);
    effect.Schedule(40, true, true, false);
    platform->AddFrameTask(&paused);
    platform->AddFrameTask(&effect);
    EXPECT_EQ(40u, platform->IdleWaitMs()) << "a task on a clock that stands still never comes due";
    time.Advance(25);
    EXPECT_EQ(15u, platform->IdleWaitMs());
    effect.Stop();
    EXPECT_EQ(1000u, platform->IdleWaitMs());
    // The tasks are locals and the platform was given their addresses, so they must come off the
    // list before the test returns and tear-down runs.
    platform->RemoveFrameTask(&plain);
    platform->RemoveFrameTask(&paused);
    platform->RemoveFrameTask(&effect);
}

TEST_F(IdleWait, ASilentSoundsEndCounts) {
    audiotest::TSoundFolder sounds;
    ASSERT_TRUE(sounds.Made()) << "sox could not write the test sounds";
    TManualTime time(1000);
    TSoundManager::Instance()->Shutdown();
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    platform->SetIdleWait(1000);
    wm->DrawAll();

    TSoundRef quarter;
    ASSERT_TRUE(TSound::Get(quarter, "quarter.ogg", true, 0));
    TSoundInstanceRef loop, once;
    ASSERT_TRUE(quarter->Play(loop, true));
    EXPECT_EQ(1000u, platform->IdleWaitMs()) << "a loop never ends by itself";
    ASSERT_TRUE(quarter->Play(once, false));
    time.Advance(100);
    // The single play started at 1000 and lasts 250 ms; 100 ms have passed, so 150 remain. The
    // loop adds no end of its own.
    EXPECT_EQ(150u, platform->IdleWaitMs());
    audiotest::TRecorder rec;
    once->SetCallBack(&rec, 0, "");
    loop->Stop();
    EXPECT_EQ(0u, platform->IdleWaitMs()) << "a stopped sound's notification waits";

    TPlatformEvent e;
    // This fetch deals with the stopped loop, after which the wait is again set by the other
    // sound's end. The wait was 0 beforehand, so the fetch has no reason to sleep on the real
    // clock.
    platform->GetEvent(e);
    EXPECT_EQ(kEventIdle, e.type);
    EXPECT_EQ(150u, platform->IdleWaitMs());
    time.Advance(150);
    platform->GetEvent(e);
    EXPECT_EQ(1, rec.count);
}

// Napping 1 ms at a time instead, this takes dozens of idle events and as many wake-ups.
TEST_F(IdleWait, SleepsUntilTheNextStepWithoutWakingInBetween) {
    platform->SetIdleWait(1000);
    top->StartWindowAnim(60, true, true, false);
    wm->DrawAll();
    const long switchesBefore = VoluntarySwitches();
    // The clock is read after the animation was started and the frame drawn, so the measured time
    // can be a little under 60 ms; the check for 55 leaves room for that.
    const auto start = std::chrono::steady_clock::now();
    int fetches = 0;
    // The 2 s limit ends the loop if the step never comes, so that a failure shows up in the
    // checks below and not as a hang.
    while (top->steps == 0 && MsSince(start) < 2000) {
        TPlatformEvent e;
        platform->GetEvent(e);
        wm->DispatchEvent(e);
        ++fetches;
    }
    const long switches = VoluntarySwitches() - switchesBefore;
    EXPECT_EQ(1, top->steps);
    EXPECT_GE(MsSince(start), 55);
    EXPECT_LE(fetches, 3);
    // A negative count means the system gave no number, and then the difference says nothing.
    if (switchesBefore >= 0) {
        EXPECT_LE(switches, 6);
    }
}

TEST_F(IdleWait, AnEventPushedFromAnotherThreadEndsIt) {
    platform->SetIdleWait(3000);
    wm->DrawAll();
    // The 50 ms delay gives the main thread time to fall asleep inside GetEvent, so the event has
    // to wake it and is not simply found in the queue.
    std::thread pusher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 7;
        e.motion.y = 9;
        SDL_PushEvent(&e);
    });
    const auto start = std::chrono::steady_clock::now();
    TPlatformEvent e;
    // On a busy machine the pusher may run late, after the wait woke for a redraw; the event
    // must still end a wait long before its 3 s.
    for (int waits = 0; waits < 10; ++waits) {
        platform->GetEvent(e);
        if (e.type != kEventIdle || MsSince(start) >= 1500) break;
    }
    // Joining comes before the checks and before tear-down quits SDL; a std::thread destroyed
    // while still joinable would end the program.
    pusher.join();
    EXPECT_EQ(kEventMotion, e.type);
    EXPECT_LT(MsSince(start), 1500);
}

TEST_F(IdleWait, AMixerChannelThatEndsEndsIt) {
    audiotest::TSoundFolder sounds;
    ASSERT_TRUE(sounds.Made()) << "sox could not write the test sounds";
    TSoundManager* sm = TSoundManager::Instance();
    sm->Shutdown();
    if (sm->IsSilent()) GTEST_SKIP() << "no audio device (run with SDL_AUDIODRIVER=dummy)";
    platform->SetIdleWait(3000);
    wm->DrawAll();
    TSoundRef tenth;
    ASSERT_TRUE(TSound::Get(tenth, "tenth.ogg", true, 0));
    TSoundInstanceRef instance;
    ASSERT_TRUE(tenth->Play(instance, false));
    // The instance must occupy a real mixer channel, because the end of that channel is what
    // should wake the fetch.
    ASSERT_GE(instance->GetChannel(), 0);
    audiotest::TRecorder rec;
    instance->SetCallBack(&rec, 0, "");

    const auto start = std::chrono::steady_clock::now();
    // Other wake-ups may come first, so a few fetches are allowed. One that slept its full 3 s
    // would break the 1500 ms limit below.
    for (int i = 0; i < 5 && rec.count == 0; ++i) {
        TPlatformEvent e;
        platform->GetEvent(e);
    }
    EXPECT_EQ(1, rec.count);
    EXPECT_LT(MsSince(start), 1500) << "the 0.1 s sound's end waited for the longest wait";
}

}  // namespace

// The engine's start routine with the scripted main on a data folder of its own.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Config.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "tests/platform/system/ScriptedGameMain.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/TestSupport.h"

namespace {

// What a main saw while the engine was up. The mains receive only the platform and the command
// line, so they report through the global gRun, and the tests read it after EngineStart has
// returned.
struct TRun {
    int calls = 0;
    bool rendererReady = false;
    bool originHooked = false;
    std::string greeting;
    std::string caption;
    std::string dataFolder;
};
// Shared by the tests, so one that reads it assigns a new TRun first; otherwise calls would carry
// over from an earlier run.
TRun gRun;

// Runs the scripted main; the close request comes as the first system event.
int MainClosedByTheWindow(TPlatform* platform, const char* cmdLine) {
    ++gRun.calls;
    // Read on entry, so true means the display was open before the main was called.
    gRun.rendererReady = TRenderer::Instance()->IsDisplayOpen();
    gRun.dataFolder = GetDataFolder();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local may go out of scope; it is already waiting
    // when the scripted main begins to fetch.
    SDL_PushEvent(&quit);
    const int result = ScriptedGameMain(platform, cmdLine);
    // The loop has ended but the engine is still up, so the script, the caption and the windows
    // can still be asked here. After EngineStart returns the window manager is gone.
    TScript* script = platform->WindowManager()->WindowScript();
    TSharedString greeting;
    script->CallFunction("Greeting", {}, &greeting);
    gRun.greeting = greeting.Str();
    gRun.caption = platform->GetCaption().Str();
    // The window manager draws through the renderer: each window sets the draw origin.
    TRenderer::Instance()->SetDrawOrigin(-33, -44);
    platform->WindowManager()->DrawAll();
    // The origin was set to an unlikely value just before drawing. If it is still (-33, -44), no
    // window's draw set the renderer's origin.
    gRun.originHooked = !(TRenderer::Instance()->GetDrawOrigin() == TVec2(-33, -44));
    return result;
}

// 7 differs from the 0 of a normal end, so a result that was replaced on the way out would show.
int MainReturning7(TPlatform*, const char*) {
    ++gRun.calls;
    return 7;
}

// The quotes keep a path with spaces in one argument. The text holds only the paths, so both
// folders must outlive the run.
std::string CommandLineFor(const testsupport::TempDir& data, const testsupport::TempDir& user) {
    return "--data \"" + data.Path() + "\" --user \"" + user.Path() + "\" --windowed";
}

}  // namespace

TEST(EngineStart, ScriptedMainOpensTheWindowAndEndsOnTheCloseRequest) {
    testsupport::TempDir data, user;
    // The caption is expected to be the gametitle text, and %1 stands for the first argument:
    // GetString('hello', 'you') gives "Hello you".
    data.Write("texts/texts.txt", "gametitle = Test Title\nhello = Hello %1\n");
    data.Write("scripts/mainloop.lua",
               "CreateWindow { name = 'first', w = 1024, h = 768 }\n"
               "function Greeting() return GetString('hello', 'you') end\n");
    gRun = TRun();
    std::string line = CommandLineFor(data, user);
    EXPECT_EQ(0, EngineStart(nullptr, nullptr, line.c_str(), 1, MainClosedByTheWindow, 0));
    EXPECT_EQ(1, gRun.calls);
    EXPECT_TRUE(gRun.rendererReady);
    EXPECT_EQ(data.Path(), gRun.dataFolder);
    EXPECT_EQ("Hello you", gRun.greeting);
    EXPECT_EQ("Test Title", gRun.caption);
    EXPECT_TRUE(gRun.originHooked);
    // The run's window manager is gone with the engine.
    EXPECT_EQ(nullptr, TWindowManager::Current());
}

TEST(EngineStart, ScriptThatPostsTheQuitEndsAtOnce) {
    testsupport::TempDir data, user;
    // The quit message is posted while the script loads, so this run needs no close request from
    // SDL.
    data.Write("scripts/mainloop.lua",
               "CreateWindow { name = 'first', w = 1024, h = 768 }\n"
               "PostMessage(CreateNamedMessage(kQuitNow, 'Quit'))\n");
    const std::string line = CommandLineFor(data, user);
    TPlatform* seen = nullptr;
    // A lambda with a capture cannot become a plain function pointer, so it reaches the local
    // through a static, pointed anew at this call's variable.
    static TPlatform** sSeen;
    sSeen = &seen;
    auto main = [](TPlatform* p, const char* cmd) {
        *sSeen = p;
        return ScriptedGameMain(p, cmd);
    };
    EXPECT_EQ(0, EngineStart(nullptr, nullptr, line.c_str(), 1, main, 0));
    EXPECT_EQ(TPlatform::Instance(), seen);
}

TEST(EngineStart, ReturnsTheMainsResultAndCallsItOnce) {
    testsupport::TempDir data, user;
    gRun = TRun();
    const std::string line = CommandLineFor(data, user);
    EXPECT_EQ(7, EngineStart(nullptr, nullptr, line.c_str(), 1, MainReturning7, 0));
    EXPECT_EQ(1, gRun.calls);
}

TEST(EngineStart, MissingMainLoopScriptEndsWithTheQuitEvent) {
    // No modal window was opened: the first fetch gives the quit event.
    testsupport::TempDir data, user;
    // The capture must exist before the start, since the missing script is reported during the
    // run. The data folder is left empty on purpose, and the result is still 0.
    testsupport::LogCapture log;
    const std::string line = CommandLineFor(data, user);
    EXPECT_EQ(0, EngineStart(nullptr, nullptr, line.c_str(), 1, ScriptedGameMain, 0));
    EXPECT_GE(log.Count("scripts/mainloop.lua"), 1);
}

TEST(EngineStart, HelpPrintsTheSwitchesAndStartsNothing) {
    testsupport::TempDir data, user;
    gRun = TRun();
    // A video driver that does not exist: touching the display at all would fail the start.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const std::string line = CommandLineFor(data, user) + " --help";
    testing::internal::CaptureStdout();
    const int result = EngineStart(nullptr, nullptr, line.c_str(), 1, MainReturning7, 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The variable belongs to the whole process, so it is put back before the checks; later tests
    // open the display again.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);

    // MainReturning7 would have given 7 and raised calls, so 0 with no calls means the start ended
    // before the main.
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, gRun.calls) << "the game's main does not run";
    for (const char* sw : {"--data DIR", "--user DIR", "--windowed", "--help"})
        EXPECT_NE(printed.find(sw), std::string::npos) << sw << " in:\n" << printed;
}

TEST(EngineStart, SeedsRandOncePerRun) {
    testsupport::TempDir data, user;
    const std::string line = CommandLineFor(data, user);
    std::srand(1);
    // The first number after srand(1). A start that did not seed would hand the main this same
    // number.
    const int fixed = std::rand();
    static int sFirst;
    auto main = [](TPlatform*, const char*) {
        sFirst = std::rand();
        return 0;
    };
    int seen[2];
    for (int& s : seen) {
        // Both runs begin from the same generator state, so a difference between their first
        // numbers can come only from the seeding inside EngineStart.
        std::srand(1);
        ASSERT_EQ(0, EngineStart(nullptr, nullptr, line.c_str(), 1, main, 0));
        s = sFirst;
    }
    EXPECT_NE(fixed, seen[0]) << "the run started from the fixed seed";
    EXPECT_NE(seen[0], seen[1]) << "two runs started from the same seed";
}

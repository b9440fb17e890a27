// Entry point of every test program: headless SDL, sanitizer settings, the check of the
// parameterised tests' names, then the tests.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

extern "C" {
// Leaks inside the system's video, font and sound stacks are not ours to fix.
const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libdbus\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:dri\n";
}
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The engine seeds rand at start-up; the tests keep a fixed seed of their own.
    std::srand(1);
    // The default user folder lies in a folder of the run's own: a test that saves profiles or
    // settings without a user folder of its own never touches the player's.
    testsupport::TempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::CheckParamNames();
    return RUN_ALL_TESTS();
}

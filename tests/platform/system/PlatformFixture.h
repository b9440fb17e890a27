/*
 * Gives each test a fresh platform and the means to feed it input and read back what it makes of
 * it. The push helpers build SDL events and put them in SDL's own queue; Next and UntilIdle fetch
 * the translated events through the platform, and ExpectEvents compares them with a list. The
 * window manager, platform and renderer are singletons, so tear-down has to undo what set-up did
 * or the state would leak into the next case.
 */
#pragma once
// A platform with SDL's events running headless, one modal window open and no idle wait.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS));
        ASSERT_TRUE(TRenderer::Instance()->EnsureReady());
        platform = TPlatform::Instance();
        platform->SetIdleWait(0);
        // With no modal window left, a fetch would give the quit event instead of the idle one
        // that UntilIdle stops at.
        TWindowManager::Instance()->PushModal(new TWindow());
        // Opening the window can itself raise events. Pumping first brings them into the queue, so
        // that the flush removes them and a test sees just what it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The order matters: SDL_Quit comes last, after the window manager, platform and renderer
        // have been taken down.
        TWindowManager::DestroyInstance();
        platform->Shutdown();
        TRenderer::Instance()->Shutdown();  // the next case gets a fresh window of the default size
        SDL_Quit();
    }

    TPlatformEvent Next() {
        TPlatformEvent e;
        platform->GetEvent(e);
        return e;
    }
    // Events up to (not including) the first idle one.
    std::vector<TPlatformEvent> UntilIdle() {
        std::vector<TPlatformEvent> out;
        // The limit keeps a test from hanging: once a quit is due it is returned by every fetch,
        // and no idle event would ever end the loop.
        for (int i = 0; i < 100; ++i) {
            TPlatformEvent e = Next();
            if (e.type == kEventIdle) break;
            out.push_back(e);
        }
        return out;
    }

    static void Push(SDL_Event e) { ASSERT_EQ(1, SDL_PushEvent(&e)); }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    static void PushButton(bool down, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // x and y are the absolute position, dx and dy the relative move. In relative pointer mode
    // just the move counts: from (100, 200), a push of (512, 384, 5, -3) gives (105, 197).
    static void PushMotion(int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void PushKey(bool down, SDL_Keycode key, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed-size array, so longer text is cut to fit, with its terminating
        // zero.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        Push(e);
    }

    TPlatform* platform = nullptr;
};

// type, code, x, y (x and y only checked when not -1)
struct TExpected {
    int type, code, x, y;
};

inline void ExpectEvents(const std::vector<TExpected>& expected, const std::vector<TPlatformEvent>& got) {
    // A size mismatch leaves this function at once, which keeps the loop from reading past the
    // shorter list; the calling test still goes on.
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(expected[i].type, got[i].type) << "event " << i;
        EXPECT_EQ(expected[i].code, got[i].code) << "event " << i;
        if (expected[i].x != -1) {
            EXPECT_EQ(expected[i].x, got[i].x) << "event " << i;
        }
        if (expected[i].y != -1) {
            EXPECT_EQ(expected[i].y, got[i].y) << "event " << i;
        }
    }
}

#pragma once
// The whole game as its main function builds it, on the repository's data folder, a user folder
// of the test's own and a hand-driven clock; a test drives it with the events a player makes and
// idle fetches of the platform, each going through the main loop's steps. Start() and Stop()
// stand for one run of the program, so a test can quit and start the game again on the same
// user folder. Every log line of the runs is kept.
#include <memory>
#include <string>
#include <vector>

#include "frame/GameMain.h"
#include "platform/core/Geometry.h"
#include "platform/core/Time.h"
#include "tests/support/TestSupport.h"

class TWindow;
class TWindowManager;
struct TPlatformEvent;

namespace storytest {

class StoryGame {
public:
    StoryGame();
    ~StoryGame();

    // What the engine does before the main function, then GameMain's start-up and
    // "scripts/mainloop.lua"; false when the script failed.
    bool Start();
    // GameMain's shut-down and the engine's teardown once the loop has ended; a running level
    // ends with it.
    void Stop();
    bool Running() const { return mParts != nullptr; }

    // One pass of the main loop for a player's event: the windows, then the game's own rules.
    void Deliver(const TPlatformEvent& event);
    // One idle fetch `ms` after the last: the platform's frame tasks and finished sounds, then
    // the loop's pass. Returns false once the platform gives the quit event.
    bool Frame(uint32_t ms = 16);
    void Frames(int count, uint32_t ms = 16) {
        for (int i = 0; i < count; ++i) Frame(ms);
    }
    // Frames of `ms` until `done` holds, at most `limit`; false when it never held.
    template <typename F>
    bool RunUntil(F done, uint32_t ms = 100, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) Frame(ms);
        return done();
    }

    // A move there, then a press and a release, as a player's click arrives.
    void Click(const TIntPoint& p);
    void RightClick(const TIntPoint& p);
    // Pressed at `from`, moved to `to` in two steps a frame apart, released there.
    void Drag(const TIntPoint& from, const TIntPoint& to);
    // The middle of the named window (anywhere under the root), clicked; false without one.
    bool ClickWindow(const char* name);
    // A key as the platform turns it into events: key down, its character, key up.
    void PressKey(int code);
    void Type(const std::string& text);

    TWindowManager* Manager() const;
    TWindow* Find(const char* name) const;
    // The top modal window's name, "" with none.
    std::string TopScreen() const;
    // The fade window of that name on top and fully shown.
    bool Shown(const char* name) const;

    TManualTime& Clock() { return mTime; }
    const std::string& UserFolder() const { return mUser.Path(); }
    const std::vector<std::string>& LogLines() const { return mLog.Lines(); }
    // The log lines that report a failure (see StoryGame.cpp for the rule).
    std::vector<std::string> ErrorLines() const;

    TQEGameInterface& Hud() { return mParts->gameInterface; }
    TKAZ_GameRoomManager& Rooms() { return mParts->roomManager; }
    TQEGameInventory& Bag() { return mParts->bag; }

private:
    testsupport::TempDir mUser;
    testsupport::LogCapture mLog;
    TManualTime mTime;
    // What GameMain owns while it runs: made for each run.
    std::unique_ptr<SGameParts> mParts;
};

// Whether a log line reports a failure.
bool IsErrorLine(const std::string& line);

}  // namespace storytest

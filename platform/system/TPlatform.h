#pragma once
// The platform: one event per fetch (SDL's, turned into the engine's numbers), the engine's
// clock, the display, the pointer, the caption, the per-frame tasks and the services the game
// reaches through it. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/system/FrameTasks.h"
#include "platform/windows/TPlatformEvent.h"

class TTask;
union SDL_Event;
class TTextTable;
class TSoundManager;
class TWindowManager;
class TSdlEventMapper;

class TPlatform {
public:
    static TPlatform* Instance();

    // Milliseconds since the engine started (EngineTimeMs; tests drive it with TManualTime).
    uint32_t GetTimer() const;

    // Fills exactly one event. Event 4 while a quit was requested or no modal window is left;
    // else the next pending system event; with none pending, waits (IdleWaitMs) for the next
    // system event or until something is due, lets the sound manager release finished sounds,
    // runs the frame tasks and gives an idle event (type 0). A system event that came during the
    // wait is given instead, and the idle event follows on a later fetch.
    void GetEvent(TPlatformEvent& event);
    // How long an idle fetch would wait now: until the window manager's next idle work (a posted
    // message, a redraw the 12/200 ms rule allows, an animation step of the top modal window),
    // the next frame task or the next sound notification, at most the idle wait limit.
    uint32_t IdleWaitMs() const;

    // True until the window loses the focus (the dummy video driver never reports focus).
    bool IsForeground() const;
    // Sets it as the window's focus messages do, without an event (tests stand in for them).
    void SetForeground(bool foreground);

    // Opens or changes the display: a window (or full screen) whose logical screen is width x
    // height. False when the renderer could not make it.
    bool SetDisplay(int width, int height, bool fullscreen);
    // The logical size last set and whether the window is in full screen now; false while no
    // display is open.
    bool QueryDisplay(int& width, int& height, bool& fullscreen) const;

    void SetCaption(const TSharedString& caption);
    const TSharedString& GetCaption() const { return mCaption; }

    // Shows or hides the system pointer. Hiding also clears the record of the system cursor in
    // place (see SystemCursors.h).
    void SetPointerVisible(bool visible);
    bool IsPointerVisible() const { return mPointerVisible; }
    // 1 relative: the system pointer is kept at the window centre and motion events carry the
    // moves applied to a logical position that stays on the screen; 0 normal.
    void SetPointerMode(int mode);
    int GetPointerMode() const { return mPointerMode; }
    // Puts the pointer at a logical position (the system pointer too, when a display is open).
    void WarpPointer(int x, int y);
    // The last logical pointer position the platform knows.
    TVec2 GetPointerPosition() const;

    // The localized texts ("texts/texts.txt", loaded on first use). Never null.
    TTextTable* TextTable();
    TSoundManager* SoundManager();
    TWindowManager* WindowManager();

    // Frame tasks are run on every idle fetch, in the order added; they are not owned. Adding a
    // listed task does nothing; removing is safe while they run (see FrameTasks.h).
    void AddFrameTask(TTask* task);
    // True when the task was listed.
    bool RemoveFrameTask(TTask* task);
    bool HasFrameTask(TTask* task) const { return mTasks.Contains(task); }
    int FrameTaskCount() const { return mTasks.Count(); }

    // --- engine and test controls
    // The longest wait of an idle fetch in ms: 100 by default, the largest step of the game's
    // time-stepped fades, which step on every event; 0 never waits (tests).
    static constexpr int kDefaultIdleWaitMs = 100;
    void SetIdleWait(int ms) { mIdleWaitMs = ms < 0 ? 0 : ms; }
    int GetIdleWait() const { return mIdleWaitMs; }
    // While set, SetDisplay never goes full screen (the --windowed switch).
    void SetWindowedOnly(bool windowedOnly) { mWindowedOnly = windowedOnly; }
    bool IsWindowedOnly() const { return mWindowedOnly; }
    // (Re)loads the text table from a file of the data folder.
    bool LoadTextTable(const TSharedString& file = "texts/texts.txt");
    // Forgets everything (events, tasks, texts, pointer state, system cursors) and starts fresh;
    // EngineStart calls it on the way out, tests between cases.
    void Shutdown();

    ~TPlatform();

private:
    TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    void EnsureEvents();
    bool PumpSystemEvents();
    void TakeSystemEvent(const SDL_Event& e);
    void AfterPointerEvent();
    bool ShouldQuit();

    std::unique_ptr<TSdlEventMapper> mMapper;
    std::deque<TPlatformEvent> mPending;
    std::unique_ptr<TTextTable> mTextTable;
    TFrameTaskList mTasks;
    TSharedString mCaption;
    int mIdleWaitMs = kDefaultIdleWaitMs;
    int mPointerMode = 0;
    bool mPointerVisible = true;
    bool mSdlRelative = false;  // SDL keeps the pointer centred itself
    bool mWindowedOnly = false;
};

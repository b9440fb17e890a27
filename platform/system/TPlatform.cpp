/*
 * Feeds the game one event per fetch and gives it access to the display, the pointer and the
 * shared services. A fetch checks for quitting first, then hands out queued events, then sleeps
 * until something is due, and at last runs the frame tasks and reports idle. SDL events pass
 * through the mapper into the pending queue, and pointer handling follows each one. The pointer
 * calls and the event path share the mapper's state, so mode, position and re-centring must stay
 * in step.
 */
#include "platform/system/TPlatform.h"

#include <SDL.h>

#include "platform/audio/TSoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/TTextTable.h"
#include "platform/system/EventMapBackend.h"
#include "platform/system/SystemCursors.h"
#include "platform/system/SystemEventWait.h"
#include "platform/video/TRenderer.h"
#include "platform/video/VideoBackend.h"
#include "platform/windows/TWindowManager.h"

namespace {

std::unique_ptr<TSdlEventMapper> MakeMapper() {
    auto m = std::make_unique<TSdlEventMapper>();
    // The renderer is asked at each call, so a changed display size takes effect without a new
    // mapper.
    m->toLogical = [](int wx, int wy) { return TRenderer::Instance()->WindowToLogical(wx, wy); };
    m->logicalSize = [] {
        TRenderer* r = TRenderer::Instance();
        return TIntPoint(r->GetLogicalWidth(), r->GetLogicalHeight());
    };
    return m;
}

bool VideoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

TPlatform* TPlatform::Instance() {
    static TPlatform platform;
    return &platform;
}

TPlatform::TPlatform() : mMapper(MakeMapper()) {}

TPlatform::~TPlatform() = default;

uint32_t TPlatform::GetTimer() const { return EngineTimeMs(); }

bool TPlatform::IsForeground() const { return mMapper->foreground; }

void TPlatform::SetForeground(bool foreground) { mMapper->foreground = foreground; }

TVec2 TPlatform::GetPointerPosition() const { return mMapper->pointer; }

void TPlatform::EnsureEvents() {
    // One close request per click on the window's close button: SDL would add a quit event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // No idle fetch while events are pending: SDL would otherwise end each polling round with a
    // sentinel, and an idle event would come between two queued events.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        DebugPrintf("TPlatform: SDL events could not start: %s", SDL_GetError());
    // A mixer channel that ends while an idle fetch sleeps wakes it for its notification.
    TSoundManager::Instance()->SetFinishedWake(WakeSystemEventWait);
}

// With no modal window left there is nothing to receive events, so this counts as a request to
// quit.
bool TPlatform::ShouldQuit() {
    TWindowManager* wm = TWindowManager::Instance();
    return wm->IsQuitRequested() || wm->TopModal() == nullptr;
}

void TPlatform::AfterPointerEvent() {
    if (!mMapper->pointerTouched) return;
    mMapper->pointerTouched = false;
    // As the system did: while the engine hides the pointer, every pointer event takes the
    // system cursor away again, and the game puts its own back after the event.
    if (!mPointerVisible) SystemCursors()->Forget();
    // Re-centring by hand is needed only when SDL's own relative mode could not be switched on.
    if (mPointerMode == 1 && !mSdlRelative && VideoReady() && TRenderer::Instance()->IsDisplayOpen()) {
        SDL_Window* w = VideoBackendWindow();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // The target is noted before the warp so that the mapper can recognise the motion it
        // causes. An 800x600 window gives 400,300.
        mMapper->ignoreWarpPending = true;
        mMapper->ignoreWarpX = ww / 2;
        mMapper->ignoreWarpY = wh / 2;
        SDL_WarpMouseInWindow(w, ww / 2, wh / 2);
    }
}

void TPlatform::TakeSystemEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        TWindowManager::Instance()->RequestRedraw();
    mMapper->Map(e, mPending);
    // Must follow Map, which sets the flag this call acts on.
    AfterPointerEvent();
}

// Stops at the first SDL event that yields something; later ones stay in SDL's queue, so their
// side effects come on a later fetch.
bool TPlatform::PumpSystemEvents() {
    SDL_Event e;
    while (mPending.empty() && SDL_PollEvent(&e)) TakeSystemEvent(e);
    return !mPending.empty();
}

uint32_t TPlatform::IdleWaitMs() const {
    uint32_t wait = static_cast<uint32_t>(mIdleWaitMs);
    if (wait == 0) return 0;
    // Each source gets the wait so far as its limit. If 40 of 100 ms are left after the window
    // manager, a task due in 60 ms changes nothing.
    wait = TWindowManager::Instance()->IdleWorkDueIn(wait);
    wait = mTasks.DueIn(wait);
    return TSoundManager::Instance()->NotificationDueIn(wait);
}

void TPlatform::GetEvent(TPlatformEvent& event) {
    EnsureEvents();
    event = TPlatformEvent();
    // Checked before the queue, so a quit goes ahead of events that are already waiting.
    if (ShouldQuit()) {
        event.type = kEventQuit;
        return;
    }
    if (!mPending.empty() || PumpSystemEvents()) {
        event = mPending.front();
        mPending.pop_front();
        return;
    }
    // Asleep until the first thing that is due; a system event or a finished mixer channel
    // ends the wait early. An event that means something to the game comes before the idle one.
    ClearSystemEventWake();
    // Worked out after the old wakes are cleared: a wake that comes in between is kept and ends
    // the wait at once. In the opposite order it would be lost.
    const uint32_t wait = IdleWaitMs();
    SDL_Event e;
    if (wait > 0 && WaitForSystemEvent(e, wait)) {
        TakeSystemEvent(e);
        // The event that ended the wait may map to nothing, such as a key without a code. The rest
        // of SDL's queue is then tried before falling through to idle.
        if (!mPending.empty() || PumpSystemEvents()) {
            event = mPending.front();
            mPending.pop_front();
            return;
        }
    }
    TSoundManager::Instance()->ReleaseFinished();
    mTasks.RunAll();
    event.type = kEventIdle;
    event.x = static_cast<int>(mMapper->pointer.x);
    event.y = static_cast<int>(mMapper->pointer.y);
}

bool TPlatform::SetDisplay(int width, int height, bool fullscreen) {
    if (mWindowedOnly) fullscreen = false;
    TRenderer* r = TRenderer::Instance();
    if (!r->OpenDisplay(width, height, fullscreen)) {
        DebugPrintf("TPlatform: the display %dx%d (%s) could not be set", width, height,
                    fullscreen ? "full screen" : "window");
        return false;
    }
    // Reached only after the display opened, so a failed change leaves the logical size alone.
    r->SetLogicalSize(width, height);
    if (!mCaption.IsEmpty()) SDL_SetWindowTitle(VideoBackendWindow(), mCaption.CStr());
    TWindowManager::Instance()->RequestRedraw();
    return true;
}

bool TPlatform::QueryDisplay(int& width, int& height, bool& fullscreen) const {
    TRenderer* r = TRenderer::Instance();
    // On failure the three outputs keep the caller's values.
    if (!VideoReady() || !r->IsDisplayOpen()) return false;
    width = r->GetLogicalWidth();
    height = r->GetLogicalHeight();
    const Uint32 flags = SDL_GetWindowFlags(VideoBackendWindow());
    fullscreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    return true;
}

void TPlatform::SetCaption(const TSharedString& caption) {
    // Kept even while no display is open; SetDisplay puts it on the window later.
    mCaption = caption;
    if (VideoReady() && TRenderer::Instance()->IsDisplayOpen()) SDL_SetWindowTitle(VideoBackendWindow(), caption.CStr());
}

void TPlatform::SetPointerVisible(bool visible) {
    mPointerVisible = visible;
    if (VideoReady()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    if (!visible) SystemCursors()->Forget();
}

void TPlatform::SetPointerMode(int mode) {
    // Any value other than 1 means normal mode.
    mode = mode == 1 ? 1 : 0;
    if (mode == mPointerMode) return;
    mPointerMode = mode;
    mMapper->relative = mode == 1;
    // A re-centring left over from the earlier mode must not swallow a real motion.
    mMapper->ignoreWarpPending = false;
    if (mode == 1) {
        // If SDL refuses, the flag stays false and AfterPointerEvent keeps the pointer centred
        // instead.
        mSdlRelative = VideoReady() && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    } else {
        if (mSdlRelative) SDL_SetRelativeMouseMode(SDL_FALSE);
        mSdlRelative = false;
    }
}

void TPlatform::WarpPointer(int x, int y) {
    mMapper->pointer = TVec2(static_cast<float>(x), static_cast<float>(y));
    // In relative mode only the logical position moves, since the system pointer belongs at the
    // window centre.
    if (mPointerMode == 1 || !VideoReady() || !TRenderer::Instance()->IsDisplayOpen()) return;
    const TIntPoint w = TRenderer::Instance()->LogicalToWindow(static_cast<float>(x), static_cast<float>(y));
    SDL_WarpMouseInWindow(VideoBackendWindow(), w.x, w.y);
}

TTextTable* TPlatform::TextTable() {
    if (!mTextTable) LoadTextTable();
    return mTextTable.get();
}

bool TPlatform::LoadTextTable(const TSharedString& file) {
    // The new table replaces the old one even when loading fails, so TextTable still has an object
    // to return. Pointers obtained earlier are no longer valid.
    mTextTable = std::make_unique<TTextTable>();
    return mTextTable->Load(file);
}

TSoundManager* TPlatform::SoundManager() { return TSoundManager::Instance(); }

TWindowManager* TPlatform::WindowManager() { return TWindowManager::Instance(); }

void TPlatform::AddFrameTask(TTask* task) { mTasks.Add(task); }

bool TPlatform::RemoveFrameTask(TTask* task) { return mTasks.Remove(task); }

void TPlatform::Shutdown() {
    // Done before the flag is cleared, because the flag tells whether SDL's mode has to be undone.
    if (mSdlRelative && VideoReady()) SDL_SetRelativeMouseMode(SDL_FALSE);
    mSdlRelative = false;
    mPointerMode = 0;
    mPointerVisible = true;
    mPending.clear();
    mTasks.Clear();
    mTextTable.reset();
    mCaption = TSharedString();
    mIdleWaitMs = kDefaultIdleWaitMs;
    mWindowedOnly = false;
    // A new mapper resets position, focus and relative mode together, matching the pointer mode of
    // 0 set above.
    mMapper = MakeMapper();
    SystemCursors()->Release();
}

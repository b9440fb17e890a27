#pragma once
// The window manager: the window tree, the modal stack with a clock per modal window, input
// dispatch, focus, the idle animation pass, the draw pass through render hooks, and the one
// script of the windows.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TRenderHooks.h"
#include "platform/windows/TWindow.h"

class TScript;
class TClock;
class TWindowAnimTask;

class TWindowManager {
public:
    // The one manager, made on first use.
    static TWindowManager* Instance();
    // The manager if one exists (null during and after shut-down).
    static TWindowManager* Current();
    // Deletes the manager and every window in its tree (overlay windows are left to their owners).
    static void DestroyInstance();

    // --- tree and modal stack
    TWindow* GetRoot() const { return mRoot; }
    // Moves the root, e.g. to (extra / 2, 0) on a wide screen.
    void SetRootOffset(int x, int y);
    TWindow* TopModal() const;
    int ModalCount() const { return static_cast<int>(mModals.size()); }
    TWindow* ModalAt(int index) const;  // 0 = bottom
    // Puts the window on top of the modal stack (attaching it to the root when it has no parent)
    // with a new clock that starts at 0; the clock of the modal below pauses. A window of no size
    // takes the root's size.
    void PushModal(TWindow* window);
    // The clock of a modal window (null for any other window).
    TClock* GetModalClock(const TWindow* modal) const;

    // Closes a window: it leaves the modal stack (the modal below resumes) and stops taking
    // input, drawing and lookups at once; it is deleted after the current dispatch or idle step
    // (or at the next dispatch when closed outside one). Returns false for null or the root.
    bool CloseWindow(TWindow* window);
    // Deletes the windows closed so far; the dispatch and idle steps call it themselves.
    void FlushClosedWindows();

    // Drawn above all modal windows at their own rectangle (screen coordinates); no input; not
    // deleted by the manager.
    void AddOverlayWindow(TWindow* window);
    void RemoveOverlayWindow(TWindow* window);

    // --- events
    void DispatchEvent(const TPlatformEvent& event);

    // Focus: SetFocusWindow only sets it (returns the previous one); TakeFocus also tells the
    // window through HandleFocusGained(previous) when the focus changed.
    TWindow* GetFocusWindow() const { return mFocus; }
    TWindow* SetFocusWindow(TWindow* window);
    void TakeFocus(TWindow* window);

    // Tracked windows get HandleMouseExit when the pointer leaves their rectangle (or the
    // program window); they are then untracked.
    void TrackMouseOver(TWindow* window);
    void UntrackMouseOver(TWindow* window);
    bool IsTracked(const TWindow* window) const;
    // Hover: the deepest window under the pointer after the last motion.
    TWindow* GetHoverWindow() const { return mHover; }
    TIntPoint GetPointerPosition() const { return mPointer; }  // screen coordinates
    bool NoteHover(TWindow* window, const TIntPoint& localPoint);

    // --- messages
    // kQuitNow requests the end of the run at once; other messages are delivered at the start of
    // the next dispatch to the top modal window, travelling up and then to the scripts.
    void PostMessage(const TMessage& message);
    bool IsQuitRequested() const { return mQuitRequested; }
    // A message nobody handled: the script function "OnMessage(type, name)" gets it when defined.
    bool OfferMessageToScripts(const TMessage& message);
    bool OfferCharacterToScripts(int character, const TSharedString& screen);
    // A modal window closed: the script function "OnModalClosed(name)" hears of it when
    // defined, after the window below got HandleModalClosed, so that a script can open the next
    // screen of a sequence (the logos before the menu).
    bool OfferModalClosedToScripts(const TSharedString& name);

    // --- drawing
    void SetRenderHooks(const TRenderHooks& hooks) { mHooks = hooks; }
    void RequestRedraw() { mRedrawRequested = true; }
    bool IsRedrawRequested() const { return mRedrawRequested; }
    // Milliseconds until the redraw rule lets an idle step draw (12 ms after the last draw in the
    // foreground, 200 ms otherwise); 0 before the first draw.
    uint32_t RedrawDueIn() const;
    // Milliseconds until an idle step has work, at most `limit`: a posted message, a requested
    // redraw the rule allows, or the next animation step of the top modal window's windows.
    uint32_t IdleWorkDueIn(uint32_t limit) const;
    // One draw pass now: beginFrame, the modal windows bottom to top, the overlays, endFrame.
    // The pass starts at the highest shown modal window that is opaque (TWindow::IsOpaque) and
    // covers the root: the windows under it cannot show.
    void DrawAll();
    // That window, or null when every modal window is drawn.
    TWindow* CoveringModal() const;
    // Draws one window and its subtree (as the pass does, origin hooks included).
    void DrawWindowTree(TWindow* window);
    uint32_t FrameCount() const { return mFrames; }

    // --- window classes and scripts
    // A later registration of the same name replaces the earlier one.
    void RegisterWindowClass(const TSharedString& name, TWindowFactory factory);
    // The game registers its classes with their type tags, which are their factories.
    void RegisterWindowClass(const TSharedString& name, TTypeTag factoryTag);
    // A new, unattached window of a registered type; null (and a log line) for an unknown name.
    TWindow* CreateWindowOfType(const TSharedString& name);
    TScript* WindowScript();
    // Finds a window by name in the top modal window first, then in the whole tree.
    TWindow* FindWindow(const TSharedString& name);

    // --- used by TWindow and the script functions
    void WindowDying(TWindow* window);
    void AnimTaskDetached(TWindowAnimTask* task);
    void AnimTaskStarted(TWindowAnimTask* task);
    // Rebinds the animation clocks in a subtree that moved under another modal window.
    void RebindClocks(TWindow* subtree);
    // While a pass runs (depth > 0) closed windows wait for the pass to end.
    void BeginPass() { ++mPassDepth; }
    void EndPass();
    // While DoModal runs a file: the first parentless window built becomes the new modal window
    // (before its Configure runs). Builds nest; EndModalBuild gives the window made, or null.
    void BeginModalBuild();
    TWindow* EndModalBuild();
    // Where a window built without a parent goes (see WindowBuilder.h).
    void PlaceParentlessWindow(TWindow* window);

private:
    TWindowManager();
    ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    struct TModal {
        TWindow* window;
        TClock* clock;
    };

    void UpdateModalClocks();
    void DeliverPostedMessages();
    void RunIdle();
    void DispatchPointer(const TPlatformEvent& event);
    void DispatchKeyboard(const TPlatformEvent& event);
    void CheckTrackedWindows();
    TWindow* WindowUnderPointer(const TIntPoint& screen);
    // From `firstChild` on among the window's children (all of them when null).
    void DrawTree(TWindow* window, const TWindow* firstChild = nullptr);

    TWindow* mRoot = nullptr;
    std::vector<TModal> mModals;
    std::vector<std::unique_ptr<TClock>> mClocks;  // kept for the manager's life: tasks may hold them
    std::vector<TWindow*> mOverlays;
    std::vector<TWindow*> mClosed;
    bool mModalClosedPending = false;
    std::vector<TSharedString> mClosedModalNames;  // for OnModalClosed, in closing order
    TWindow* mFocus = nullptr;
    TWindow* mHover = nullptr;
    std::vector<TWindow*> mTracked;
    std::vector<std::vector<TWindow*>*> mActiveChains;  // bubbling chains in progress
    TIntPoint mPointer;
    std::vector<TWindowAnimTask*> mAnimTasks;
    std::vector<TWindowAnimTask*> mDeadTasks;
    std::deque<TMessage> mPosted;
    bool mQuitRequested = false;
    TRenderHooks mHooks;
    bool mRedrawRequested = false;
    bool mDrawnOnce = false;
    uint32_t mLastDraw = 0;
    uint32_t mFrames = 0;
    int mPassDepth = 0;
    std::map<std::string, TWindowFactory> mClasses;
    std::unique_ptr<TScript> mScript;
    struct TModalBuild {
        TWindow* modal = nullptr;
    };
    std::vector<TModalBuild> mModalBuilds;
};

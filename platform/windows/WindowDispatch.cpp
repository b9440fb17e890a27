// TWindowManager: event dispatch and the idle step.
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/Utf8.h"
#include "platform/windows/WindowAnimTask.h"

namespace {

// Shown: visible and open, up to the top of its tree.
bool IsShown(const TWindow* w) {
    // A null window counts as shown, since the walk ends without finding a reason against it.
    for (; w; w = w->GetParent())
        if (!w->IsVisible() || w->IsClosing()) return false;
    return true;
}

// Unlike IsShown this ignores visibility, so a hidden window can still keep the keyboard and run
// its animation.
bool IsOpen(const TWindow* w) {
    for (; w; w = w->GetParent())
        if (w->IsClosing()) return false;
    return true;
}

// The deepest shown, enabled window under `p` inside `w` (coordinates of w's parent).
TWindow* HitTest(TWindow* w, const TIntPoint& p) {
    // A window that fails here takes its whole subtree out of the search, so a child is not hit
    // where it sticks out of its parent's rectangle.
    if (!w->IsVisible() || w->IsClosing() || !w->IsEnabled() || !w->GetRect().Contains(p.x, p.y))
        return nullptr;
    // With the rectangle's corner at (400, 300), the point (450, 320) becomes (50, 20) for the
    // children.
    const TIntPoint local(p.x - w->GetRect().left, p.y - w->GetRect().top);
    // Goes from the last child to the first because DrawTree draws them in list order, so the
    // later one lies on top.
    for (int i = w->ChildCount(); i-- > 0;)
        if (TWindow* hit = HitTest(w->ChildAt(i), local)) return hit;
    return w;
}

}  // namespace

// Offers an event to `target` and then to its parents up to `last`, until one handles it.
// Windows that die on the way drop out of the chain.
template <typename Call>
static bool Bubble(std::vector<std::vector<TWindow*>*>& activeChains, TWindow* target, TWindow* last,
                   Call call) {
    // The route is fixed before a handler runs, so moving a window to another parent in a handler
    // does not change who is asked next.
    std::vector<TWindow*> chain;
    for (TWindow* w = target; w; w = w->GetParent()) {
        chain.push_back(w);
        if (w == last) break;
    }
    // While the chain is registered here, the manager can null the entries of windows that die,
    // which is why the loop tests for null. Chains are popped from the back, so nested dispatches
    // must finish in reverse order.
    activeChains.push_back(&chain);
    bool handled = false;
    for (size_t i = 0; i < chain.size() && !handled; ++i) {
        TWindow* w = chain[i];
        if (!w || w->IsClosing()) continue;
        handled = call(w);
    }
    activeChains.pop_back();
    return handled;
}

void TWindowManager::DispatchEvent(const TPlatformEvent& event) {
    // Closed windows are flushed before the pass begins. Posted messages come next, inside the
    // pass, so their handlers run before this event picks its target.
    FlushClosedWindows();
    BeginPass();
    DeliverPostedMessages();
    switch (event.type) {
        case kEventLeftDown:
        case kEventOtherMouse:
        case kEventLeftUp:
        case kEventMotion:
        case kEventPointerLeft:
            DispatchPointer(event);
            break;
        case kEventKeyDown:
        case kEventKeyUp:
        case kEventCharacter:
        case kEventTextInput:
            DispatchKeyboard(event);
            break;
        case kEventIdle:
            RunIdle();
            break;
        default:
            break;
    }
    EndPass();
    // Comes after EndPass because DrawAll opens a pass of its own. A redraw requested by another
    // kind of event waits for the next idle event.
    if (event.type == kEventIdle && mRedrawRequested && RedrawDueIn() == 0) DrawAll();
}

uint32_t TWindowManager::RedrawDueIn() const {
    if (!mDrawnOnce) return 0;
    const bool foreground = !mHooks.isForeground || mHooks.isForeground();
    // Milliseconds between draws. In the foreground, 5 ms after the last draw leaves 7 to wait; in
    // the background the same 5 leaves 195. Without an isForeground hook the program counts as in
    // front.
    const uint32_t interval = foreground ? 12 : 200;
    // Unsigned subtraction gives the right distance even when the millisecond counter has wrapped.
    const uint32_t since = EngineTimeMs() - mLastDraw;
    return since >= interval ? 0 : interval - since;
}

uint32_t TWindowManager::IdleWorkDueIn(uint32_t limit) const {
    // A posted message is delivered by the next dispatch, whatever its kind.
    if (!mPosted.empty()) return 0;
    uint32_t wait = limit;
    if (mRedrawRequested) wait = std::min(wait, RedrawDueIn());
    TWindow* top = TopModal();
    if (!top) return wait;
    // The tasks the idle step would run, as it chooses them.
    for (TWindowAnimTask* task : mAnimTasks) {
        // These tests must match those in RunIdle. If they differ, the wait ends early for a task
        // that is then skipped, or lasts past one that is due.
        TWindow* w = task->Window();
        uint32_t ms = 0;
        if (w && IsOpen(w) && w->GetModalParent() == top && task->MsUntilDue(ms)) wait = std::min(wait, ms);
    }
    return wait;
}

TWindow* TWindowManager::WindowUnderPointer(const TIntPoint& screen) {
    TWindow* top = TopModal();
    if (!top || !IsShown(top)) return nullptr;
    // HitTest takes the point in the coordinates of the window's parent, so a top modal window
    // with a parent needs the conversion.
    const TWindow* parent = top->GetParent();
    const TIntPoint p = parent ? parent->ScreenToLocal(screen) : screen;
    return HitTest(top, p);
}

void TWindowManager::CheckTrackedWindows() {
    // Walks a copy, since an exit handler may change mTracked.
    const std::vector<TWindow*> tracked = mTracked;
    TWindow* top = TopModal();
    for (TWindow* w : tracked) {
        if (!IsTracked(w)) continue;  // died or untracked by an earlier exit
        // A window also loses the pointer without any movement over it: by being hidden, by
        // closing, or when another modal window comes on top.
        bool inside = top && top->IsAncestorOf(w) && IsShown(w);
        if (inside) {
            const TIntPoint p = w->ScreenToLocal(mPointer);
            inside = p.x >= 0 && p.y >= 0 && p.x < w->GetWidth() && p.y < w->GetHeight();
        }
        if (inside) continue;
        // Untracked before the call, so a handler that tracks the window again is not undone.
        UntrackMouseOver(w);
        w->HandleMouseExit();
    }
}

void TWindowManager::DispatchPointer(const TPlatformEvent& event) {
    mPointer = TIntPoint(event.x, event.y);
    if (event.type == kEventPointerLeft) {
        mHover = nullptr;
        const std::vector<TWindow*> tracked = mTracked;
        for (TWindow* w : tracked) {
            if (!IsTracked(w)) continue;  // died in an earlier exit handler
            UntrackMouseOver(w);
            w->HandleMouseExit();
        }
        return;
    }
    // Exits go out before the motion is delivered, so the window being left hears of it before the
    // new target reacts.
    if (event.type == kEventMotion) CheckTrackedWindows();
    TWindow* top = TopModal();
    TWindow* target = WindowUnderPointer(mPointer);
    if (!target) {
        if (event.type == kEventMotion) mHover = nullptr;
        return;
    }
    // A copy, because a handler that dispatches another pointer event would overwrite mPointer
    // while this one still bubbles.
    const TIntPoint screen = mPointer;
    switch (event.type) {
        case kEventLeftDown: {
            // Focus goes to the nearest focusable window from the target up to the top modal one,
            // before the press is delivered. When there is none, the focus stays where it was.
            for (TWindow* w = target; w; w = w->GetParent()) {
                if (w->HasFlag(kWindowFocusable)) {
                    TakeFocus(w);
                    break;
                }
                if (w == top) break;
            }
            Bubble(mActiveChains, target, top,
                   [&](TWindow* w) { return w->HandleLeftButtonDown(w->ScreenToLocal(screen)); });
            break;
        }
        case kEventOtherMouse:
            Bubble(mActiveChains, target, top, [&](TWindow* w) {
                return w->HandleOtherMouseEvent(w->ScreenToLocal(screen), event.code);
            });
            break;
        case kEventLeftUp:
            Bubble(mActiveChains, target, top,
                   [&](TWindow* w) { return w->HandleLeftButtonUp(w->ScreenToLocal(screen)); });
            break;
        case kEventMotion: {
            mHover = target;
            // A chain of one, so that the target's entry is nulled if it dies while the motion
            // bubbles. The hover call goes to the target alone, whether or not the motion was
            // handled.
            std::vector<TWindow*> self{target};
            mActiveChains.push_back(&self);
            Bubble(mActiveChains, target, top,
                   [&](TWindow* w) { return w->HandleMouseMotion(w->ScreenToLocal(screen)); });
            mActiveChains.pop_back();
            if (self[0] && !self[0]->IsClosing()) self[0]->HandleHover(self[0]->ScreenToLocal(screen));
            break;
        }
        default:
            break;
    }
}

void TWindowManager::DispatchKeyboard(const TPlatformEvent& event) {
    TWindow* top = TopModal();
    if (!top) return;
    // Keys go to the focus window while it lies in the top modal window, else to that window.
    TWindow* target = mFocus && top->IsAncestorOf(mFocus) && IsOpen(mFocus) ? mFocus : top;
    switch (event.type) {
        case kEventKeyDown:
            Bubble(mActiveChains, target, top,
                   [&](TWindow* w) { return w->HandleKeyPress(event.code, event.modifiers); });
            break;
        case kEventKeyUp:
            Bubble(mActiveChains, target, top, [&](TWindow* w) { return w->HandleKeyRelease(event.code); });
            break;
        case kEventCharacter: {
            // The name is copied first because a handler may destroy the top window before the
            // scripts are offered the character.
            const TSharedString topName = top->GetName();
            if (!Bubble(mActiveChains, target, top, [&](TWindow* w) { return w->HandleCharacter(event.code); }))
                OfferCharacterToScripts(event.code, topName);
            break;
        }
        case kEventTextInput: {
            // Windows that take text whole get it first; the others see it as a character.
            const TSharedString text(Utf8FromCodePoint(event.code));
            // Keeps track of the target across the first bubble; the character bubble starts only
            // if the target outlived it. Unlike kEventCharacter, a character left over here is not
            // offered to the scripts.
            std::vector<TWindow*> self{target};
            mActiveChains.push_back(&self);
            const bool handled =
                Bubble(mActiveChains, target, top, [&](TWindow* w) { return w->HandleTextInput(text); });
            mActiveChains.pop_back();
            if (!handled && self[0])
                Bubble(mActiveChains, self[0], top, [&](TWindow* w) { return w->HandleCharacter(event.code); });
            break;
        }
        default:
            break;
    }
}

void TWindowManager::RunIdle() {
    TWindow* top = TopModal();
    if (!top) return;
    // Only the top modal window's windows step; a task started during the pass waits for the next.
    const std::vector<TWindowAnimTask*> tasks = mAnimTasks;
    for (TWindowAnimTask* task : tasks) {
        // Looks the task up in the live list before touching it, as an earlier step may have
        // removed it.
        if (std::find(mAnimTasks.begin(), mAnimTasks.end(), task) == mAnimTasks.end()) continue;
        TWindow* w = task->Window();
        // `top` was chosen before the loop, so when a step opens a new modal window, the rest of
        // the old one's tasks still run in this pass.
        if (!w || !IsOpen(w) || w->GetModalParent() != top) continue;
        task->Run();
    }
}

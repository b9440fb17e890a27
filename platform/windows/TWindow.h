#pragma once
// The engine's window: a node of the window tree. A parent owns its children.
//
// Rectangles are in the parent's coordinates; every input point handed to a window is in its own
// (window-local) coordinates, (0, 0) being its top-left corner.
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"
#include "platform/windows/TMessage.h"
#include "platform/windows/TWindowSpider.h"

class TWindowStyle;
class TAnimTask;
class TClock;
class TWindowAnimTask;

// Window flags.
enum TWindowFlag {
    kWindowVisible = 1,
    kWindowFocusable = 2,  // a left press makes the nearest focusable window (or ancestor) the focus
    kWindowModalRoot = 4,  // the window is on the modal stack
    kWindowDisabled = 8,   // takes no input (EnableWindow(name, false)); input goes to its parent
    kWindowClosing = 16,   // closed; deleted after the current dispatch or idle step
};

// Window places lie within +-kWindowCoordLimit and sizes within 0..kWindowCoordLimit (larger
// values are clamped with a log line), so a rectangle's sums always fit an int.
const int kWindowCoordLimit = 1000000;

class TWindow;
typedef TWindow* (*TWindowFactory)();

// The identity line of a window class (see TypeTag.h): its tag is its factory Create, which is
// also what RegisterWindowClass takes.
#define WINDOW_TYPE(Class) TYPE_TAGGED_FACTORY(Class, TWindow)

class TWindow {
public:
    TWindow();

    // The virtual operations, in slot order. Input slots return whether they handled the event;
    // an unhandled event travels on to the parent.
    virtual TSharedString TypeName() const;                         // 0
    virtual bool HasTypeTag(TTypeTag tag) const;                    // 1
    virtual ~TWindow();                                             // 2 deletes the children
    virtual bool HandleAttached();                                  // 3 true
    virtual bool ReservedQuery();                                   // 4 false, never called
    virtual void Configure(TWindowStyle& style);                    // 5 "name", "x", "y", "w", "h", "visible"
    virtual void ConfigureAfterChildren(TWindowStyle& style);       // 6 re-applies position and size
    virtual void RenderSelf();                                      // 7 nothing
    virtual void RenderOverChildren();                              // 8 nothing
    virtual void AttachChild(TWindow* child, bool attach = true);   // 9 links on top; attach: tell the child
    virtual void DetachChild(TWindow* child);                       // 10 unlinks (does not delete)
    virtual void HandleModalClosed();                               // 11 nothing
    virtual void SetScrollPosition(TWindow* source, float fraction);  // 12 nothing
    virtual bool HandleMessage(const TMessage& message);            // 13 false
    virtual bool AnimateStep();                                     // 14 false: the animation stops
    virtual bool HandleLeftButtonDown(const TIntPoint& p);          // 15
    virtual bool HandleOtherMouseEvent(const TIntPoint& p, int code);  // 16 (codes in TPlatformEvent.h)
    virtual bool HandleLeftButtonUp(const TIntPoint& p);            // 17
    virtual bool HandleMouseMotion(const TIntPoint& p);             // 18
    virtual bool HandleMouseExit();                                 // 19
    virtual bool ReservedQuery2();                                  // 20 false, never called
    virtual bool HandleCharacter(int ch);                           // 21
    virtual bool HandleTextInput(const TSharedString& text);        // 22
    virtual bool HandleKeyPress(int key, int modifiers);            // 23
    virtual bool HandleKeyRelease(int key);                         // 24
    virtual bool HandleHover(const TIntPoint& p);                   // 25 the manager's hover handling
    virtual void HandleFocusGained(TWindow* previous);              // 26 nothing
    virtual void ReservedNotify(int value);                         // 27 nothing, never called
    // The engine's own, after the 28 slots above: true while the window's own drawing covers
    // every pixel of its rectangle with opaque colour, so whatever lies under it cannot show
    // (the draw pass then skips the modal windows below). False by default.
    virtual bool IsOpaque() const;

    static TTypeTag TypeTag();
    static TWindow* Create();  // factory of the script type "Window"
    TYPE_TAG_ROOT(TWindow)

    // Tree.
    TWindow* GetParent() const { return mParent; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    TWindow* ChildAt(int index) const;
    // The first window named `name` in this window's subtree, this window included (depth 0 is
    // this window only, 1 adds the children, -1 the whole subtree). Empty names never match;
    // closed windows and their subtrees are skipped. Null when absent.
    TWindow* FindDescendant(const TSharedString& name, int depth = -1);
    // The nearest modal window at or above this one; null outside the modal stack.
    TWindow* GetModalParent();
    bool IsModalRoot() const { return HasFlag(kWindowModalRoot); }
    // The deepest visible, open descendant under `p` (this window's coordinates), the topmost
    // (last drawn) first; `depth` as in FindDescendant, -1 any depth. Null when none.
    TWindow* ChildAtPoint(const TIntPoint& p, int depth = -1);
    // Visits the direct children (a copy of the list, so the visitor may change it).
    // Returns false when the visitor stopped the walk.
    bool ForEachChild(TWindowSpider& spider, bool forward = true);
    bool IsAncestorOf(const TWindow* other) const;  // true for other == this too

    // Placement.
    const TIntRect& GetRect() const { return mRect; }
    int GetWidth() const { return mRect.Width(); }
    int GetHeight() const { return mRect.Height(); }
    // Both clamp to kWindowCoordLimit.
    void MoveTo(int x, int y);
    void Resize(int width, int height);
    // Top-left in screen coordinates (the root's offset included).
    TIntPoint GetScreenOrigin() const;
    TIntPoint ScreenToLocal(const TIntPoint& screen) const;

    // Name, flags, visibility.
    TSharedString GetName() const { return mName; }
    void SetName(const TSharedString& name) { mName = name; }
    int GetFlags() const { return mFlags; }
    bool HasFlag(int flag) const { return (mFlags & flag) != 0; }
    void SetFlag(int flag) { mFlags |= flag; }
    void ClearFlag(int flag) { mFlags &= ~flag; }
    void Show(bool visible);
    bool IsVisible() const { return HasFlag(kWindowVisible); }
    void Enable(bool enabled);
    bool IsEnabled() const { return !HasFlag(kWindowDisabled); }
    bool IsClosing() const { return HasFlag(kWindowClosing); }

    // Window animation: one task per window that runs AnimateStep on the modal window's clock
    // (only while that modal window is on top). Calling it again reschedules the same task.
    void StartWindowAnim(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp);
    TAnimTask* GetWindowAnim() const;
    // Stops and drops the task; safe from inside the task's own AnimateStep.
    void DetachWindowAnim();
    // The clock of this window's modal window (null outside the modal stack).
    TClock* GetClock();

    // Sends a message to the parent; unhandled it travels up and then to the scripts.
    // Returns whether someone handled it.
    bool SendMessageToParent(const TMessage& message);

private:
    friend class TWindowManager;
    friend class TWindowAnimTask;

    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindow* mParent = nullptr;
    std::vector<TWindow*> mChildren;  // bottom to top
    TSharedString mName;
    TIntRect mRect;
    int mFlags = kWindowVisible;
    TWindowAnimTask* mAnim = nullptr;
    TClock* mModalClock = nullptr;  // set while the window is on the modal stack
};

// The window as a T when it carries T's type tag, else null.
template <typename T>
T* WindowCast(TWindow* window) {
    return window && window->HasTypeTag(T::TypeTag()) ? static_cast<T*>(window) : nullptr;
}

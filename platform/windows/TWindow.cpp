/*
 * Keeps the tree of windows: a parent owns its children, and each rectangle is relative to the
 * parent's. Searches and hit tests walk down the tree, while positions, clocks and messages are
 * found by walking up it. Changes to the tree, place, size or visibility ask the manager for a
 * redraw. Most methods accept that there is no manager, so windows can be built and destroyed
 * without one; StartWindowAnim needs it.
 */
#include "platform/windows/TWindow.h"

#include <algorithm>
#include <climits>

#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/WindowAnimTask.h"

TWindow::TWindow() {}

TWindow* TWindow::Create() { return new TWindow; }
TTypeTag TWindow::TypeTag() { return MakeTypeTag(&TWindow::Create); }

TSharedString TWindow::TypeName() const { return "TWindow"; }
bool TWindow::HasTypeTag(TTypeTag tag) const { return tag == TypeTag(); }

TWindow::~TWindow() {
    // The manager first drops every pointer it keeps to this window (focus, modal stack...).
    if (TWindowManager* manager = TWindowManager::Current()) manager->WindowDying(this);
    DetachWindowAnim();
    // Each child leaves the list and loses its parent before it is deleted. Otherwise its own
    // destructor would call DetachChild on this half-destroyed window and change the list under
    // the loop.
    while (!mChildren.empty()) {
        TWindow* child = mChildren.back();
        mChildren.pop_back();
        child->mParent = nullptr;
        delete child;
    }
    // A window deleted directly takes itself out of its parent. The call is virtual, so a layered
    // parent also clears its layer pointer.
    if (mParent) mParent->DetachChild(this);
}

bool TWindow::HandleAttached() { return true; }
bool TWindow::ReservedQuery() { return false; }

void TWindow::Configure(TWindowStyle& style) {
    if (style.Has("name")) mName = style.StringAt("name");
    // A missing key falls back to the present value, so a style may give just some of the four.
    MoveTo(style.IntAt("x", mRect.left), style.IntAt("y", mRect.top));
    Resize(style.IntAt("w", GetWidth()), style.IntAt("h", GetHeight()));
    if (style.Has("visible")) Show(style.BoolAt("visible", true));
    if (style.Has("enabled")) Enable(style.BoolAt("enabled", true));
    if (style.BoolAt("focusable", false)) SetFlag(kWindowFocusable);
}

// Applies place and size a second time, once the children exist. With neither "w" nor "h" given, a
// size set in the meantime is kept.
void TWindow::ConfigureAfterChildren(TWindowStyle& style) {
    if (style.Has("x") || style.Has("y"))
        MoveTo(style.IntAt("x", mRect.left), style.IntAt("y", mRect.top));
    if (style.Has("w") || style.Has("h")) Resize(style.IntAt("w", GetWidth()), style.IntAt("h", GetHeight()));
}

void TWindow::RenderSelf() {}
void TWindow::RenderOverChildren() {}

void TWindow::AttachChild(TWindow* child, bool attach) {
    if (!child || child == this) return;
    // A loop in the tree would make every walk up the parents endless. The refused child is not
    // taken over and stays where it was.
    if (child->IsAncestorOf(this)) {
        LogLine("AttachChild: a window cannot become a child of its own descendant");
        return;
    }
    // A child must be in one list only, or two parents would delete it. Attaching it again to the
    // same parent moves it to the end, which puts it on top for ChildAtPoint.
    if (child->mParent) child->mParent->DetachChild(child);
    mChildren.push_back(child);
    child->mParent = this;
    if (TWindowManager* manager = TWindowManager::Current()) {
        manager->RebindClocks(child);
        manager->RequestRedraw();
    }
    if (attach) child->HandleAttached();
}

// Removes the child without deleting it, so the caller now owns it. A window that is not a child
// here is ignored.
void TWindow::DetachChild(TWindow* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    mChildren.erase(it);
    child->mParent = nullptr;
    if (TWindowManager* manager = TWindowManager::Current()) manager->RequestRedraw();
}

void TWindow::HandleModalClosed() {}
void TWindow::SetScrollPosition(TWindow*, float) {}
bool TWindow::HandleMessage(const TMessage&) { return false; }
bool TWindow::AnimateStep() { return false; }
bool TWindow::HandleLeftButtonDown(const TIntPoint&) { return false; }
bool TWindow::HandleOtherMouseEvent(const TIntPoint&, int) { return false; }
bool TWindow::HandleLeftButtonUp(const TIntPoint&) { return false; }
bool TWindow::HandleMouseMotion(const TIntPoint&) { return false; }
bool TWindow::HandleMouseExit() { return false; }
bool TWindow::ReservedQuery2() { return false; }
bool TWindow::HandleCharacter(int) { return false; }
bool TWindow::HandleTextInput(const TSharedString&) { return false; }
bool TWindow::HandleKeyPress(int, int) { return false; }
bool TWindow::HandleKeyRelease(int) { return false; }

bool TWindow::HandleHover(const TIntPoint& p) {
    TWindowManager* manager = TWindowManager::Current();
    return manager ? manager->NoteHover(this, p) : false;
}

void TWindow::HandleFocusGained(TWindow*) {}
void TWindow::ReservedNotify(int) {}
bool TWindow::IsOpaque() const { return false; }

TWindow* TWindow::ChildAt(int index) const {
    return index >= 0 && index < ChildCount() ? mChildren[index] : nullptr;
}

// Depth first, this window before its children, and the first match wins. Depth 0 looks at this
// window alone, 1 adds its children, and a negative depth has no limit. A closing window hides its
// whole subtree, and an empty name matches nothing.
TWindow* TWindow::FindDescendant(const TSharedString& name, int depth) {
    if (IsClosing()) return nullptr;
    if (!name.IsEmpty() && mName == name) return this;
    if (depth == 0) return nullptr;
    for (TWindow* child : mChildren)
        if (TWindow* found = child->FindDescendant(name, depth < 0 ? -1 : depth - 1)) return found;
    return nullptr;
}

TWindow* TWindow::GetModalParent() {
    for (TWindow* w = this; w; w = w->mParent)
        if (w->IsModalRoot()) return w;
    return nullptr;
}

// p is in this window's coordinates. Gives the deepest window hit, or null when no child is hit;
// it does not return this window itself.
TWindow* TWindow::ChildAtPoint(const TIntPoint& p, int depth) {
    if (depth == 0) return nullptr;
    // Later children lie on top, so the search runs from the back of the list.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        TWindow* child = *it;
        if (!child->IsVisible() || child->IsClosing() || !child->mRect.Contains(p.x, p.y)) continue;
        // A point (50, 40) over a child placed at (30, 10) becomes (20, 30) for that child.
        const TIntPoint local(p.x - child->mRect.left, p.y - child->mRect.top);
        TWindow* deeper = child->ChildAtPoint(local, depth < 0 ? -1 : depth - 1);
        return deeper ? deeper : child;
    }
    return nullptr;
}

bool TWindow::ForEachChild(TWindowSpider& spider, bool forward) {
    // Works on a copy, so a visitor may attach or detach children during the walk. It must not
    // delete a sibling still to be visited, since the copy keeps the pointer.
    std::vector<TWindow*> children = mChildren;
    if (!forward) std::reverse(children.begin(), children.end());
    for (TWindow* child : children)
        if (!spider.VisitWindow(child)) return false;
    return true;
}

bool TWindow::IsAncestorOf(const TWindow* other) const {
    for (const TWindow* w = other; w; w = w->mParent)
        if (w == this) return true;
    return false;
}

namespace {
// Styles come from data scripts: a huge place or size is cut, not added to an int's limit.
int LimitCoord(int v, int lo, const TSharedString& name, const char* what) {
    if (v >= lo && v <= kWindowCoordLimit) return v;
    const int limited = v < lo ? lo : kWindowCoordLimit;
    DebugPrintf("Window \"%s\": %s %d is beyond %d; %d is used", name.CStr(), what, v, kWindowCoordLimit,
                limited);
    return limited;
}

// Holds a wide sum at the int limits instead of letting the conversion change its value.
int LimitSum(long long v) {
    return static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(INT_MIN, v)));
}
}  // namespace

void TWindow::MoveTo(int x, int y) {
    x = LimitCoord(x, -kWindowCoordLimit, mName, "place");
    y = LimitCoord(y, -kWindowCoordLimit, mName, "place");
    // The size is derived from mRect, so it is read before mRect is replaced.
    const int w = GetWidth(), h = GetHeight();
    mRect = TIntRect(x, y, x + w, y + h);
    if (TWindowManager* manager = TWindowManager::Current()) manager->RequestRedraw();
}

void TWindow::Resize(int width, int height) {
    // The top left corner stays put and the far edges move. A negative size becomes 0 here, before
    // the limit check, and so is not logged.
    mRect.right = mRect.left + LimitCoord(std::max(0, width), 0, mName, "size");
    mRect.bottom = mRect.top + LimitCoord(std::max(0, height), 0, mName, "size");
    if (TWindowManager* manager = TWindowManager::Current()) manager->RequestRedraw();
}

TIntPoint TWindow::GetScreenOrigin() const {
    // Each place is bounded, but a deep enough tree could still add up past an int.
    long long x = 0, y = 0;
    for (const TWindow* w = this; w; w = w->mParent) {
        x += w->mRect.left;
        y += w->mRect.top;
    }
    return TIntPoint(LimitSum(x), LimitSum(y));
}

TIntPoint TWindow::ScreenToLocal(const TIntPoint& screen) const {
    const TIntPoint origin = GetScreenOrigin();
    return TIntPoint(LimitSum(static_cast<long long>(screen.x) - origin.x),
                     LimitSum(static_cast<long long>(screen.y) - origin.y));
}

void TWindow::Show(bool visible) {
    // No redraw is asked for when nothing changes, as when SelectLayer calls this on layers
    // already hidden.
    if (visible == IsVisible()) return;
    if (visible)
        SetFlag(kWindowVisible);
    else
        ClearFlag(kWindowVisible);
    if (TWindowManager* manager = TWindowManager::Current()) manager->RequestRedraw();
}

void TWindow::Enable(bool enabled) {
    if (enabled)
        ClearFlag(kWindowDisabled);
    else
        SetFlag(kWindowDisabled);
}

void TWindow::StartWindowAnim(uint32_t delayMs, bool repeat, bool fromNow, bool catchUp) {
    TWindowManager* manager = TWindowManager::Instance();
    // A window has one task at most. A later call restarts it with the new timing, and the manager
    // hears of it only once.
    if (!mAnim) {
        mAnim = new TWindowAnimTask(this);
        manager->AnimTaskStarted(mAnim);
    }
    // A window not yet in the tree most likely goes into the top modal window; attaching it
    // elsewhere moves the task to that modal's clock.
    TClock* clock = GetClock();
    if (!clock && !GetParent() && manager->TopModal()) clock = manager->TopModal()->GetClock();
    mAnim->SetClock(clock);
    mAnim->Start(delayMs, repeat, fromNow, catchUp);
}

TAnimTask* TWindow::GetWindowAnim() const { return mAnim; }

// The window lets go of its task first; the manager then takes it over, or it is deleted here when
// there is no manager.
void TWindow::DetachWindowAnim() {
    if (!mAnim) return;
    TWindowAnimTask* task = mAnim;
    mAnim = nullptr;
    task->Orphan();
    if (TWindowManager* manager = TWindowManager::Current())
        manager->AnimTaskDetached(task);
    else
        delete task;
}

// Time comes from the nearest modal window, this one included, and is null outside any modal
// window.
TClock* TWindow::GetClock() {
    TWindow* modal = GetModalParent();
    return modal ? modal->mModalClock : nullptr;
}

// The sender is not asked itself. The message climbs from its parent until a window returns true,
// and the scripts are offered it only when none did.
bool TWindow::SendMessageToParent(const TMessage& message) {
    for (TWindow* w = mParent; w; w = w->mParent)
        if (w->HandleMessage(message)) return true;
    TWindowManager* manager = TWindowManager::Current();
    return manager ? manager->OfferMessageToScripts(message) : false;
}

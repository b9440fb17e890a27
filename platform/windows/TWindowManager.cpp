/*
 * Owns the window tree's root, the modal stack with a clock for each entry, the Lua script and the
 * animation tasks, and holds plain pointers to windows for focus, hover, tracking and overlays.
 * Closing has two stages: CloseWindow marks a window and takes it out of the stack and the pointer
 * lists, and FlushClosedWindows deletes it once no pass is running. A window's destructor reports
 * to WindowDying, which removes the remaining pointers to it, so a new member that stores a window
 * must be cleared there too. Messages and modal closings go to windows first and then to Lua
 * functions, if those are defined.
 */
#include "platform/windows/TWindowManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/script/LuaApi.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TLayeredWindow.h"
#include "platform/windows/TSlider.h"
#include "platform/windows/TText.h"
#include "platform/windows/TTextEdit.h"
#include "platform/windows/WindowAnimTask.h"
#include "platform/windows/WindowScriptApi.h"

namespace {
// Null until Instance() is first called and again after DestroyInstance().
TWindowManager* gManager = nullptr;

// Removes every entry equal to `value` and does nothing when there is none, so callers need not
// check first. `value` must not refer to an element of `list` itself, since std::remove moves
// elements while it is still comparing.
template <typename T>
void Erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

TWindowManager* TWindowManager::Instance() {
    if (!gManager) gManager = new TWindowManager;
    return gManager;
}

// Unlike Instance(), this does not create the manager, so callers have to allow for null.
TWindowManager* TWindowManager::Current() { return gManager; }

void TWindowManager::DestroyInstance() {
    // The pointer stays set while the windows die: their destructors still report to it.
    delete gManager;
    gManager = nullptr;
}

// gManager is assigned only after this constructor returns. Code called from here sees Current()
// as null, and calling Instance() would begin constructing a second manager; that is why the
// script functions receive `this` directly.
TWindowManager::TWindowManager() {
    mRoot = new TWindow;
    mRoot->Resize(1024, 768);
    mScript.reset(new TScript);
    RegisterWindowScriptFunctions(*mScript, this);
    RegisterWindowClass("Window", &TWindow::Create);
    RegisterWindowClass("LayeredWindow", &TLayeredWindow::Create);
    RegisterWindowClass("Button", &TButton::Create);
    RegisterWindowClass("Text", &TText::Create);
    RegisterWindowClass("TextEdit", &TTextEdit::Create);
    RegisterWindowClass("Image", &TImage::Create);
    RegisterWindowClass("Slider", &TSlider::Create);
}

TWindowManager::~TWindowManager() {
    // With the depth above zero, a FlushClosedWindows call made by a dying window returns at once.
    ++mPassDepth;  // nothing is flushed half-way
    // These windows still hang in the tree and die with the root; the list must not offer them for
    // a second delete.
    mClosed.clear();
    delete mRoot;  // every window of the tree, closed ones included
    mRoot = nullptr;
    // What is left belongs to windows outside the tree (overlays, orphans): cut them loose.
    for (TWindowAnimTask* task : mAnimTasks) {
        // The window outlives its task here, so its pointer is cleared before the task goes. Tasks
        // are deleted in this body and mClocks only afterwards as a member, so no task outlasts
        // the clock it holds.
        if (TWindow* w = task->Window()) w->mAnim = nullptr;
        delete task;
    }
    mAnimTasks.clear();
    for (TWindowAnimTask* task : mDeadTasks) delete task;
    mDeadTasks.clear();
    mModals.clear();
    mOverlays.clear();
    mScript.reset();
}

// ---------------------------------------------------------------- tree and modal stack

void TWindowManager::SetRootOffset(int x, int y) {
    if (mRoot) mRoot->MoveTo(x, y);
}

TWindow* TWindowManager::TopModal() const { return mModals.empty() ? nullptr : mModals.back().window; }

TWindow* TWindowManager::ModalAt(int index) const {
    return index >= 0 && index < ModalCount() ? mModals[index].window : nullptr;
}

// A window already on the stack keeps its place and its clock. One that is already a child of the
// root is linked again to bring it to the top, but without being told it was attached; one with
// another parent stays where it is.
void TWindowManager::PushModal(TWindow* window) {
    if (!window || window == mRoot || window->IsClosing()) return;
    for (const TModal& m : mModals)
        if (m.window == window) return;
    // Modal windows lie on top of the root's children in stack order, which is also draw order.
    if (window->GetParent() == mRoot || !window->GetParent()) mRoot->AttachChild(window, !window->GetParent());
    if (window->GetWidth() == 0 && window->GetHeight() == 0) window->Resize(mRoot->GetWidth(), mRoot->GetHeight());
    mClocks.emplace_back(new TClock);  // starts at 0 now
    TClock* clock = mClocks.back().get();
    mModals.push_back(TModal{window, clock});
    window->mModalClock = clock;
    window->SetFlag(kWindowModalRoot);
    // The new entry must be on the stack first: the last one runs and the rest pause. RebindClocks
    // follows because tasks started before the push have to move to the clock that GetClock() now
    // gives.
    UpdateModalClocks();
    RebindClocks(window);
    RequestRedraw();
}

TClock* TWindowManager::GetModalClock(const TWindow* modal) const {
    for (const TModal& m : mModals)
        if (m.window == modal) return m.clock;
    return nullptr;
}

// Only the last entry's clock runs. With three modal windows, indexes 0 and 1 get Pause(true) and
// index 2 gets Pause(false).
void TWindowManager::UpdateModalClocks() {
    for (size_t i = 0; i < mModals.size(); ++i) mModals[i].clock->Pause(i + 1 != mModals.size());
}

// Marks only `window` itself as closing; its descendants are covered through IsAncestorOf, which
// also holds for the window itself. A repeated close returns true early, so a window is queued for
// deletion only once.
bool TWindowManager::CloseWindow(TWindow* window) {
    if (!window || window == mRoot) return false;
    if (window->IsClosing()) return true;
    window->SetFlag(kWindowClosing);
    // Modal windows inside the closed subtree leave the stack now.
    const TWindow* oldTop = TopModal();
    // Runs from the top down so that erasing an entry leaves the indexes still to visit unchanged.
    // If entries 1 and 2 both lie in the subtree, 2 goes first and its name is recorded first.
    for (size_t i = mModals.size(); i-- > 0;) {
        TWindow* m = mModals[i].window;
        if (window->IsAncestorOf(m)) {
            mClosedModalNames.push_back(m->GetName());
            m->ClearFlag(kWindowModalRoot);
            m->mModalClock = nullptr;
            mModals[i].clock->Pause(true);
            mModals.erase(mModals.begin() + i);
        }
    }
    // Closing a modal window below the top changes nothing for the top one, so no notice is raised
    // for it.
    if (TopModal() != oldTop) {
        UpdateModalClocks();
        mModalClosedPending = true;
    }
    if (mFocus && window->IsAncestorOf(mFocus)) mFocus = nullptr;
    if (mHover && window->IsAncestorOf(mHover)) mHover = nullptr;
    mTracked.erase(std::remove_if(mTracked.begin(), mTracked.end(),
                                  [window](TWindow* w) { return window->IsAncestorOf(w); }),
                   mTracked.end());
    mClosed.push_back(window);
    RequestRedraw();
    return true;
}

// Does nothing inside a pass, where callers further up the stack may still be using a closed
// window. It raises the depth for its own run, so calls made by destructors or handlers do not
// re-enter it; their closings are picked up by the outer loop.
void TWindowManager::FlushClosedWindows() {
    if (mPassDepth > 0) return;
    ++mPassDepth;
    // Destructors and HandleModalClosed may close more windows: go on until nothing is left.
    while (!mClosed.empty() || mModalClosedPending || !mDeadTasks.empty()) {
        while (!mClosed.empty()) {
            TWindow* w = mClosed.front();
            // Taken off the list before the delete. If a parent and its child were both closed,
            // deleting the parent also deletes the child, whose WindowDying call removes it from
            // mClosed, so it is not deleted twice.
            mClosed.erase(mClosed.begin());
            delete w;  // unlinks itself from its parent
        }
        std::vector<TWindowAnimTask*> dead;
        // Swapped out first, so a task detached meanwhile lands in the emptied member list and is
        // handled by the next round. The names below are swapped for the same reason: a script may
        // close another modal window.
        dead.swap(mDeadTasks);
        for (TWindowAnimTask* task : dead) delete task;
        if (mModalClosedPending) {
            mModalClosedPending = false;
            if (TWindow* top = TopModal()) top->HandleModalClosed();
            std::vector<TSharedString> names;
            names.swap(mClosedModalNames);
            for (const TSharedString& name : names) OfferModalClosedToScripts(name);
        }
    }
    --mPassDepth;
}

// Only the outermost of nested passes flushes. An EndPass at depth 0 leaves the depth at 0 instead
// of making it negative.
void TWindowManager::EndPass() {
    if (mPassDepth > 0) --mPassDepth;
    if (mPassDepth == 0) FlushClosedWindows();
}

void TWindowManager::AddOverlayWindow(TWindow* window) {
    if (!window || std::find(mOverlays.begin(), mOverlays.end(), window) != mOverlays.end()) return;
    mOverlays.push_back(window);
    RequestRedraw();
}

void TWindowManager::RemoveOverlayWindow(TWindow* window) { Erase(mOverlays, window); }

// ---------------------------------------------------------------- focus, tracking, hover

TWindow* TWindowManager::SetFocusWindow(TWindow* window) {
    TWindow* previous = mFocus;
    mFocus = window;
    return previous;
}

// mFocus is already updated when HandleFocusGained runs, so the handler sees itself as the focus
// window. `previous` may be null, and passing a null window just clears the focus.
void TWindowManager::TakeFocus(TWindow* window) {
    if (window == mFocus) return;
    TWindow* previous = SetFocusWindow(window);
    if (window) window->HandleFocusGained(previous);
}

void TWindowManager::TrackMouseOver(TWindow* window) {
    if (window && !IsTracked(window)) mTracked.push_back(window);
}

void TWindowManager::UntrackMouseOver(TWindow* window) { Erase(mTracked, window); }

bool TWindowManager::IsTracked(const TWindow* window) const {
    return std::find(mTracked.begin(), mTracked.end(), window) != mTracked.end();
}

bool TWindowManager::NoteHover(TWindow* window, const TIntPoint&) {
    mHover = window;
    return true;
}

// ---------------------------------------------------------------- messages

void TWindowManager::PostMessage(const TMessage& message) {
    if (message.type == kQuitNow) {
        mQuitRequested = true;
        return;
    }
    mPosted.push_back(message);
}

// The queue is swapped out, so messages posted by a handler wait for the next call rather than
// extending this loop. The top modal window is looked up for each message: if the first one closes
// it, the second goes to the window now on top.
void TWindowManager::DeliverPostedMessages() {
    std::deque<TMessage> posted;
    posted.swap(mPosted);
    for (const TMessage& message : posted) {
        bool handled = false;
        for (TWindow* w = TopModal(); w && !handled; w = w->GetParent()) handled = w->HandleMessage(message);
        if (!handled) OfferMessageToScripts(message);
    }
}

bool TWindowManager::OfferMessageToScripts(const TMessage& message) {
    if (!mScript) return false;
    lua_State* L = mScript->GetState();
    // A raw read: a strict-mode _G must not raise outside a protected call.
    lua_pushliteral(L, "OnMessage");
    // lua_rawget replaces the pushed name with the value found, so the single pop below leaves the
    // Lua stack as it was.
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool defined = lua_isfunction(L, -1);
    lua_pop(L, 1);
    if (!defined) return false;
    return mScript->CallFunction("OnMessage", {message.type, message.name});
}

// A character no window took goes to the scripts' "OnCharacter(ch, screen)" when they define
// one, so a data-only screen can close on Escape.
bool TWindowManager::OfferCharacterToScripts(int character, const TSharedString& screen) {
    if (!mScript) return false;
    lua_State* L = mScript->GetState();
    // A raw read: a strict-mode _G must not raise outside a protected call.
    lua_pushliteral(L, "OnCharacter");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool defined = lua_isfunction(L, -1);
    lua_pop(L, 1);
    if (!defined) return false;
    return mScript->CallFunction("OnCharacter", {character, screen});
}

bool TWindowManager::OfferModalClosedToScripts(const TSharedString& name) {
    if (!mScript) return false;
    lua_State* L = mScript->GetState();
    // A raw read: a strict-mode _G must not raise outside a protected call.
    lua_pushliteral(L, "OnModalClosed");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool defined = lua_isfunction(L, -1);
    lua_pop(L, 1);
    if (!defined) return false;
    return mScript->CallFunction("OnModalClosed", {name});
}

// ---------------------------------------------------------------- classes and scripts

void TWindowManager::RegisterWindowClass(const TSharedString& name, TWindowFactory factory) {
    if (name.IsEmpty() || !factory) {
        LogLine("RegisterWindowClass: a window class needs a name and a factory");
        return;
    }
    mClasses[name.Str()] = factory;
}

// Works only for tags that really are factory addresses, as WINDOW_TYPE makes them. A null tag
// becomes a null factory, which the other overload refuses.
void TWindowManager::RegisterWindowClass(const TSharedString& name, TTypeTag factoryTag) {
    RegisterWindowClass(name, reinterpret_cast<TWindowFactory>(const_cast<void*>(factoryTag)));
}

TWindow* TWindowManager::CreateWindowOfType(const TSharedString& name) {
    auto it = mClasses.find(name.Str());
    if (it == mClasses.end()) {
        DebugPrintf("Unknown window type \"%s\"", name.CStr());
        return nullptr;
    }
    TWindow* window = it->second();
    if (!window) DebugPrintf("The factory of window type \"%s\" made no window", name.CStr());
    return window;
}

TScript* TWindowManager::WindowScript() { return mScript.get(); }

// Searching the top modal window first means that, when two screens use the same name, the active
// one wins.
TWindow* TWindowManager::FindWindow(const TSharedString& name) {
    if (name.IsEmpty()) return nullptr;
    if (TWindow* top = TopModal())
        if (TWindow* w = top->FindDescendant(name, -1)) return w;
    return mRoot ? mRoot->FindDescendant(name, -1) : nullptr;
}

void TWindowManager::BeginModalBuild() { mModalBuilds.push_back(TModalBuild()); }

// Null when no build is open, when the build placed no parentless window, or when the window it
// made has died since.
TWindow* TWindowManager::EndModalBuild() {
    if (mModalBuilds.empty()) return nullptr;
    TWindow* modal = mModalBuilds.back().modal;
    mModalBuilds.pop_back();
    return modal;
}

// Only the innermost build counts. In a build that makes three parentless windows, the first
// becomes the modal window and the other two its children. Outside a build the window joins the
// top modal window, or becomes the first modal window when the stack is empty.
void TWindowManager::PlaceParentlessWindow(TWindow* window) {
    if (!mModalBuilds.empty() && !mModalBuilds.back().modal) {
        PushModal(window);
        mModalBuilds.back().modal = window;
    } else if (!mModalBuilds.empty()) {
        mModalBuilds.back().modal->AttachChild(window);
    } else if (TWindow* top = TopModal()) {
        top->AttachChild(window);
    } else {
        PushModal(window);
    }
}

// ---------------------------------------------------------------- window and task lifetime

void TWindowManager::WindowDying(TWindow* window) {
    Erase(mClosed, window);
    if (mFocus == window) mFocus = nullptr;
    if (mHover == window) mHover = nullptr;
    Erase(mTracked, window);
    Erase(mOverlays, window);
    // Entries are set to null, not erased, so the other windows in a chain being walked keep their
    // positions. Code walking a chain has to skip nulls.
    for (std::vector<TWindow*>* chain : mActiveChains)
        std::replace(chain->begin(), chain->end(), window, static_cast<TWindow*>(nullptr));
    // With the modal window gone, the next parentless window of that build becomes its modal
    // window.
    for (TModalBuild& build : mModalBuilds)
        if (build.modal == window) build.modal = nullptr;
    for (size_t i = 0; i < mModals.size(); ++i) {
        if (mModals[i].window != window) continue;
        const bool wasTop = i + 1 == mModals.size();
        mModals[i].clock->Pause(true);
        mModals.erase(mModals.begin() + i);
        UpdateModalClocks();
        if (wasTop) mModalClosedPending = true;
        // PushModal admits a window once, so there is no second entry to look for.
        break;
    }
    if (window == mRoot) mRoot = nullptr;
}

// The list lets the destructor find and delete tasks that are still attached at shut-down.
void TWindowManager::AnimTaskStarted(TWindowAnimTask* task) { mAnimTasks.push_back(task); }

void TWindowManager::AnimTaskDetached(TWindowAnimTask* task) {
    Erase(mAnimTasks, task);
    // It may be the task running right now: delete it once the pass is over.
    mDeadTasks.push_back(task);
}

// Each window asks for its own clock, so a modal window nested in the subtree keeps its tasks on
// its own clock.
void TWindowManager::RebindClocks(TWindow* subtree) {
    if (!subtree) return;
    if (subtree->mAnim) subtree->mAnim->MoveToClock(subtree->GetClock());
    for (TWindow* child : subtree->mChildren) RebindClocks(child);
}

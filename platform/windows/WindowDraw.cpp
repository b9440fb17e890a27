// TWindowManager: the draw pass.
#include "platform/core/Time.h"
#include "platform/windows/TWindowManager.h"

namespace {

// The window's rectangle on the screen holds all of `other`'s.
bool CoversOnScreen(const TWindow* window, const TWindow* other) {
    const TIntPoint a = window->GetScreenOrigin(), b = other->GetScreenOrigin();
    return a.x <= b.x && a.y <= b.y && a.x + window->GetWidth() >= b.x + other->GetWidth() &&
           a.y + window->GetHeight() >= b.y + other->GetHeight();
}

}  // namespace

TWindow* TWindowManager::CoveringModal() const {
    if (!mRoot || !mRoot->IsVisible() || mRoot->IsClosing()) return nullptr;
    for (size_t i = mModals.size(); i-- > 0;) {
        TWindow* w = mModals[i].window;
        if (w->GetParent() != mRoot || !w->IsVisible() || w->IsClosing()) continue;
        if (w->IsOpaque() && CoversOnScreen(w, mRoot)) return w;
    }
    return nullptr;
}

void TWindowManager::DrawAll() {
    BeginPass();
    mRedrawRequested = false;
    if (mHooks.beginFrame) mHooks.beginFrame();
    // The root's children are the modal windows, bottom to top; those under an opaque one that
    // covers the screen cannot show, so the pass starts at it.
    if (mRoot) DrawTree(mRoot, CoveringModal());
    const std::vector<TWindow*> overlays = mOverlays;
    for (TWindow* overlay : overlays) DrawTree(overlay);
    if (mHooks.endFrame) mHooks.endFrame();
    ++mFrames;
    mDrawnOnce = true;
    mLastDraw = EngineTimeMs();
    EndPass();
}

void TWindowManager::DrawWindowTree(TWindow* window) {
    if (!window) return;
    BeginPass();
    DrawTree(window);
    EndPass();
}

void TWindowManager::DrawTree(TWindow* window, const TWindow* firstChild) {
    // Windows of no size still draw: some draw around their position without a rectangle.
    if (!window->IsVisible() || window->IsClosing()) return;
    const TIntPoint origin = window->GetScreenOrigin();
    if (mHooks.setOrigin) mHooks.setOrigin(static_cast<float>(origin.x), static_cast<float>(origin.y));
    window->RenderSelf();
    // A copy the manager clears of windows that die while drawing.
    std::vector<TWindow*> children(window->mChildren);
    mActiveChains.push_back(&children);
    bool reached = firstChild == nullptr;
    for (TWindow* child : children) {
        reached = reached || child == firstChild;
        if (reached && child && child->GetParent() == window) DrawTree(child);
    }
    mActiveChains.pop_back();
    if (mHooks.setOrigin) mHooks.setOrigin(static_cast<float>(origin.x), static_cast<float>(origin.y));
    window->RenderOverChildren();
}

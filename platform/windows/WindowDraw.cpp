// TWindowManager: the draw pass.
#include "platform/core/Time.h"
#include "platform/windows/TWindowManager.h"

void TWindowManager::DrawAll() {
    BeginPass();
    mRedrawRequested = false;
    if (mHooks.beginFrame) mHooks.beginFrame();
    // The root's children are the modal windows, bottom to top.
    if (mRoot) DrawTree(mRoot);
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

void TWindowManager::DrawTree(TWindow* window) {
    // Windows of no size still draw: some draw around their position without a rectangle.
    if (!window->IsVisible() || window->IsClosing()) return;
    const TIntPoint origin = window->GetScreenOrigin();
    if (mHooks.setOrigin) mHooks.setOrigin(static_cast<float>(origin.x), static_cast<float>(origin.y));
    window->RenderSelf();
    // A copy the manager clears of windows that die while drawing.
    std::vector<TWindow*> children(window->mChildren);
    mActiveChains.push_back(&children);
    for (TWindow* child : children)
        if (child && child->GetParent() == window) DrawTree(child);
    mActiveChains.pop_back();
    if (mHooks.setOrigin) mHooks.setOrigin(static_cast<float>(origin.x), static_cast<float>(origin.y));
    window->RenderOverChildren();
}

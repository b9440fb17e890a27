/*
 * Keeps up to four child windows as layers and shows one at a time by switching their visibility.
 * The layer pointers refer to entries of the child list, so DetachChild clears them in step with
 * the base class.
 */
#include "platform/windows/TLayeredWindow.h"

#include "platform/windows/TWindowManager.h"

TLayeredWindow::TLayeredWindow() {}
TLayeredWindow::~TLayeredWindow() {}

void TLayeredWindow::DetachChild(TWindow* child) {
    for (TWindow*& layer : mLayers)
        if (layer == child) layer = nullptr;
    TWindow::DetachChild(child);
}

void TLayeredWindow::SelectLayer(int n) {
    if (n < 0 || n >= kLayerCount) return;
    mSelected = n;
    // mSelected keeps the number asked for even while layer 0 stands in, so a window set for that
    // layer later shows at once.
    const int shown = mLayers[n] ? n : 0;
    for (int i = 0; i < kLayerCount; ++i)
        if (mLayers[i]) mLayers[i]->Show(i == shown);
    TWindowManager::Instance()->RequestRedraw();
}

void TLayeredWindow::SetLayerWindow(int n, TWindow* layer) {
    if (n < 0 || n >= kLayerCount) {
        // The window was handed over for good, so a bad index must still dispose of it.
        delete layer;
        return;
    }
    if (TWindow* old = mLayers[n]) {
        DetachChild(old);
        delete old;
    }
    if (layer) {
        AttachChild(layer);
        mLayers[n] = layer;
    }
    SelectLayer(mSelected);
}

TWindow* TLayeredWindow::GetLayerWindow(int n) const {
    return n >= 0 && n < kLayerCount ? mLayers[n] : nullptr;
}

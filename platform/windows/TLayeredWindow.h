#pragma once
// A window that shows one of four layer windows (its children): 0 normal, 1 pressed,
// 2 rollover, 3 activated. A layer without a window shows layer 0's.
#include "platform/windows/TWindow.h"

class TLayeredWindow : public TWindow {
public:
    enum { kLayerNormal = 0, kLayerPressed = 1, kLayerRollover = 2, kLayerActivated = 3, kLayerCount = 4 };

    TLayeredWindow();
    WINDOW_TYPE(TLayeredWindow)
    ~TLayeredWindow() override;
    void DetachChild(TWindow* child) override;

    // Shows layer n (0..3) and hides the others; requests a redraw.
    void SelectLayer(int n);
    int GetSelectedLayer() const { return mSelected; }
    // Makes `layer` (a new child, attached here) the window of layer n; the old one is deleted.
    void SetLayerWindow(int n, TWindow* layer);
    TWindow* GetLayerWindow(int n) const;

private:
    TWindow* mLayers[kLayerCount] = {nullptr, nullptr, nullptr, nullptr};
    int mSelected = 0;
};

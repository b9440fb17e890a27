#pragma once
// A window the player moves by dragging its top 30 pixels ("DragWindow"), as the message
// boxes are. The drag ends on release or when the pointer leaves the window.
#include "platform/windows/TWindow.h"

class TGUI_DragWindow : public TWindow {
public:
    // The height of the bar that starts a drag.
    static constexpr int kBarHeight = 30;

    TGUI_DragWindow() = default;
    WINDOW_TYPE(TGUI_DragWindow)
    ~TGUI_DragWindow() override;
    // On the bar: starts a drag. Elsewhere: handled only over a visible child.
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;

    // Fields, in order.
    bool dragging = false;
    int grabX = 0;  // window coordinates
    int grabY = 0;
};

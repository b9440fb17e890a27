/*
 * Moves a window with the pointer. A press on the bar stores the grabbed point and tracks the
 * pointer, motion shifts the window by the distance from that point, and release or exit ends
 * both.
 */
#include "gui/DragWindow.h"

#include "platform/windows/TWindowManager.h"

namespace {

// The window and every ancestor up to the nearest modal window are shown, and so is that one.
bool VisibleUpToModalRoot(const TWindow* window) {
    for (const TWindow* w = window; w; w = w->GetParent()) {
        if (!w->IsVisible()) return false;
        if (w->IsModalRoot()) return true;
    }
    // Without a modal window above, the window counts as not shown.
    return false;
}

}  // namespace

TGUI_DragWindow::~TGUI_DragWindow() {}

bool TGUI_DragWindow::HandleLeftButtonDown(const TIntPoint& p) {
    dragging = p.y < kBarHeight;
    if (dragging) {
        grabX = p.x;
        grabY = p.y;
        TWindowManager::Instance()->TrackMouseOver(this);
        return true;
    }
    TWindow* child = ChildAtPoint(p, -1);
    return child && child != this && VisibleUpToModalRoot(child);
}

bool TGUI_DragWindow::HandleMouseMotion(const TIntPoint& p) {
    if (!dragging) return false;
    const TIntRect& rect = GetRect();
    // Pointer positions are relative to the window: grabbed at x 40 and now at 45, it moves right
    // by 5, which brings the grabbed point back under the pointer.
    MoveTo(rect.left + p.x - grabX, rect.top + p.y - grabY);
    return true;
}

bool TGUI_DragWindow::HandleLeftButtonUp(const TIntPoint&) {
    dragging = false;
    TWindowManager::Instance()->UntrackMouseOver(this);
    return false;
}

bool TGUI_DragWindow::HandleMouseExit() {
    dragging = false;
    TWindowManager::Instance()->UntrackMouseOver(this);
    return true;
}

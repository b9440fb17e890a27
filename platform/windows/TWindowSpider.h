#pragma once
// A visitor over a window's children (TWindow::ForEachChild).
class TWindow;

class TWindowSpider {
public:
    virtual ~TWindowSpider() {}
    // Return false to stop the walk.
    virtual bool VisitWindow(TWindow* window) { return true; }
};

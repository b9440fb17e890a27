#pragma once
// How the window manager draws without knowing the renderer: the system module installs these.
#include <functional>

struct TRenderHooks {
    std::function<void()> beginFrame;
    std::function<void()> endFrame;
    std::function<void(float x, float y)> setOrigin;  // screen top-left of the window about to draw
    std::function<bool()> isForeground;               // empty = always in the foreground
};

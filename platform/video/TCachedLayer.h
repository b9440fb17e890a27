#pragma once
// A part of the screen drawn by a block of draws that seldom changes (a side panel). Between
// Begin and End the block's draws are recorded; while they are the very draws of the last frame
// (the same pictures, none of them changed since, at the same places with the same colours) the
// part is copied from a picture kept of it, else the picture is drawn anew from them first.
// The block must start with an opaque fill of exactly the part, so that nothing under it shows,
// and stay inside it; a block that does not is drawn as it is. So is any block drawn into a
// render target or on a scaled screen: the kept picture gives exactly the pixels the draws give.
#include <memory>

#include "platform/core/Geometry.h"

class TCachedLayer {
public:
    TCachedLayer();
    ~TCachedLayer();
    TCachedLayer(const TCachedLayer&) = delete;
    TCachedLayer& operator=(const TCachedLayer&) = delete;

    // `area` relative to the renderer's draw origin. A Begin while another layer records (or
    // before this one's End) draws that block as it is.
    void Begin(const TIntRect& area);
    void End();
    // Drops the kept picture.
    void Release();

    // How often the kept picture was drawn anew, and how often it stood in for the draws.
    int GetRenderCount() const;
    int GetReuseCount() const;

    // Off, every layer's blocks are drawn as they are (to compare pictures with, and to measure
    // without). On at the start.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    struct TState;
    std::unique_ptr<TState> mState;
};

#pragma once
// A part of the screen drawn by a block of draws that seldom changes (a side panel). Between
// Begin and End the block's draws are recorded; while they are the very draws of the last frame
// (the same pictures, none of them changed since, at the same places with the same colours) the
// part is copied from a picture kept of it, else the picture is drawn anew from them first.
// The block must start with an opaque fill of exactly the part, so that nothing under it shows,
// and stay inside it; a block that does not is drawn as it is. So is any block drawn into a
// render target or on a scaled screen: the kept picture gives exactly the pixels the draws give
// (on the software renderer; GL renderers may round a unit apart or settle a pixel centre lying
// exactly on a picture's edge the other way, since they draw into textures upside down).
//
// BeginTranslucent keeps a block that blends over whatever lies under it (a note over a room):
// its draws, all alpha-blended and inside the part, go into a transparent picture whose colours
// come out premultiplied, and the picture is blended over the screen as such. That gives the
// draws' pixels to within a unit of rounding, so only GL renderers keep it (the software one
// cannot blend premultiplied pictures); elsewhere the block is drawn as it is. A block that
// changes is drawn as it is too; its picture is made once it has stayed the same for a frame.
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
    void BeginTranslucent(const TIntRect& area);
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
    void Start(const TIntRect& area, bool translucent);
    struct TState;
    std::unique_ptr<TState> mState;
};

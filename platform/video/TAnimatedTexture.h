#pragma once
// An animation read from an ".xml" file of ours: frames (a source rectangle in one image and a
// registration point) and named sequences (frame order, per-frame time, loop or hold).
// The format is in platform/video/README.md.
#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TTexture.h"

struct TAnimFrame {
    TIntRect source;    // in the image
    TIntPoint origin;   // registration point, from the source's top-left
    // The frame relative to the sprite's position: left/top = minus the registration point.
    TIntRect FrameRect() const {
        return TIntRect(-origin.x, -origin.y, source.Width() - origin.x, source.Height() - origin.y);
    }
};

// Bounds on what an animation file may ask for: longer step times are cut to an hour, and a
// frame wider or higher than a picture may be is refused.
const uint32_t kAnimMaxStepMs = 3600000;
const int kAnimMaxFrameSide = kMaxPictureSide;

struct TAnimStep {
    int frame = 0;
    uint32_t durationMs = 100;  // at most kAnimMaxStepMs
};

struct TAnimSequence {
    TSharedString name;
    std::vector<TAnimStep> steps;
    bool loop = false;  // else it stops on its last step
};

class TAnimatedTexture;
typedef boost::shared_ptr<TAnimatedTexture> TAnimatedTextureRef;

class TAnimatedTexture {
public:
    // Cached by name. "x.xml" or "x" (then "x.xml" is tried). Empty, quietly, when there is no
    // such file (so callers can probe); a file that is there but broken logs one line.
    static TAnimatedTextureRef Get(const TSharedString& name);
    // Has the pictures of these animations (names as for Get) decoded ahead on the worker
    // threads (TTexture::Preload); files that are missing or broken are left to Get.
    static void Preload(const std::vector<TSharedString>& names);
    // Builds one from XML text; `folder` is where the image name is looked up ("" = data root).
    static TAnimatedTextureRef FromXml(const std::string& xml, const TSharedString& folder,
                                       const TSharedString& nameForLog);
    static void ClearCache();

    const TTextureRef& GetImage() const { return mImage; }
    int GetFrameCount() const { return static_cast<int>(mFrames.size()); }
    const TAnimFrame* GetFrame(int index) const;
    const TAnimSequence* FindSequence(const TSharedString& name) const;
    const std::vector<TAnimSequence>& Sequences() const { return mSequences; }
    const TSharedString& GetName() const { return mName; }

    // Copies frame `index`'s pixels into `target` at (0, 0) (replacing them).
    bool CopyFrameTo(int index, const TTextureRef& target) const;
    // Draws frame `index` with its registration point at the spec's translation.
    void DrawFrame(int index, const TDrawSpec& spec) const;

private:
    TTextureRef mImage;
    std::vector<TAnimFrame> mFrames;
    std::vector<TAnimSequence> mSequences;
    TSharedString mName;
};

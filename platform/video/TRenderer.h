#pragma once
// The one renderer: window, logical screen (1024 + extra width by 768, letterboxed into the
// window), frames, render targets, fills, blend mode and draw origin. Usable headless: the
// first use without OpenDisplay makes a hidden window.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/BlendModes.h"
#include "platform/video/TTexture.h"

// Where the logical screen lies in a window: window = logical * scale + offset.
struct TLetterbox {
    float offsetX = 0, offsetY = 0, scale = 1;
};
TLetterbox ComputeLetterbox(int logicalW, int logicalH, int windowW, int windowH);

class TRenderer {
public:
    static TRenderer* Instance();

    // Creates (or resizes and shows) the window. The renderer lives on, so textures survive.
    bool OpenDisplay(int width, int height, bool fullscreen);
    bool IsDisplayOpen() const { return mDisplayOpen; }
    // Destroys window and renderer; textures keep their pixels and come back on next use.
    void Shutdown();

    void SetLogicalSize(int width, int height);
    int GetLogicalWidth() const { return mLogicalW; }
    int GetLogicalHeight() const { return mLogicalH; }
    // The window's size in window coordinates (those of pointer events).
    void GetWindowSize(int& width, int& height);

    // Clears the whole window to black (bars included) and sets the logical view.
    void BeginFrame();
    void EndFrame();
    // Nothing has been drawn on the screen since BeginFrame cleared it.
    bool IsScreenBlank() const { return mScreenBlank; }
    // Internal: something is drawn on the screen.
    void NoteScreenDrawn() { mScreenBlank = false; }

    // Nestable; usable inside a render target and outside a frame.
    void Begin2d();
    void End2d();
    int Get2dDepth() const { return m2dDepth; }

    // Draws go into `texture` (a render texture) until EndRenderTarget; coordinates are its
    // pixels from (0, 0) and the draw origin is (0, 0) meanwhile. Nestable; the previous
    // target and origin come back. False (and nothing pushed) for an empty or non-target texture.
    bool BeginRenderTarget(const TTextureRef& texture, bool clear);
    void EndRenderTarget();
    bool InRenderTarget() const { return !mTargets.empty(); }
    // How many render targets are open (0: drawing goes to the screen).
    size_t GetTargetDepth() const { return mTargets.size(); }
    // Whether `texture` is on the stack of open render targets.
    bool IsOpenTarget(const TTexture* texture) const;

    // A rectangle relative to the draw origin unless `absolute`; the colour's alpha is honoured
    // (with the current blend mode). With a render texture as `texture`, fills into it instead
    // (in its pixels, origin ignored). Opaque black on a blank screen changes nothing and is
    // skipped.
    void FillRect(const TIntRect& rect, const TRgbaColor& color, bool absolute = false,
                  const TTextureRef& texture = TTextureRef());

    // kBlendNormal..kBlendMultiplicative (BlendModes.h); others are logged and ignored.
    void SetBlendMode(int mode);
    int GetBlendMode() const { return mBlendMode; }

    // Stored; "vsync" ("1"/"0") also switches vertical sync.
    void SetOption(const TSharedString& key, const TSharedString& value);
    TSharedString GetOption(const TSharedString& key) const;

    void SetDrawOrigin(float x, float y) { mOrigin = TVec2(x, y); }
    TVec2 GetDrawOrigin() const { return mOrigin; }

    // The single mapping between window coordinates and the logical screen.
    TVec2 WindowToLogical(int wx, int wy);
    TIntPoint LogicalToWindow(float lx, float ly);

    // Pixels of the current target (the window's output, or the render texture), 0xAARRGGBB.
    bool ReadPixels(const TIntRect& rect, std::vector<TPackedColor>& out);

    // Internal: makes sure SDL video, a window and a renderer exist.
    bool EnsureReady();
    // Internal: re-applies the view of the current target.
    void RestoreView();
    // Internal: points SDL at the current target again after drawing elsewhere for a moment.
    void RebindTarget();
    // Internal: points SDL at the target open at `depth` (0 the screen) with its view, for a
    // moment; RebindTarget goes back.
    void BindTargetAt(size_t depth);

private:
    TRenderer() = default;
    struct TargetEntry {
        TTextureRef texture;
        TVec2 savedOrigin;
    };
    TLetterbox CurrentLetterbox(bool outputPixels);
    // The letterboxed view of the screen, or a render target's own pixels.
    void ApplyView(bool screen);

    std::vector<TargetEntry> mTargets;
    std::map<std::string, TSharedString> mOptions;
    TVec2 mOrigin;
    int mLogicalW = 1024;
    int mLogicalH = 768;
    int m2dDepth = 0;
    int mBlendMode = kBlendNormal;
    bool mDisplayOpen = false;
    bool mScreenBlank = false;
};

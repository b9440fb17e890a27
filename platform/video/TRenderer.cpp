/*
 * Holds the one SDL window and renderer, made on first need by EnsureReady, and the state draws
 * depend on: a stack of render targets, the draw origin, the blend mode and the view. With the
 * stack empty the view is the logical picture, scaled and centred in the window; inside a target
 * it is the whole texture at 1:1. Whoever changes the SDL target therefore sets the view after it.
 * BeginFrame and EndFrame need an empty stack, and targets nest between them, each restoring the
 * origin it replaced.
 */
#include "platform/video/TRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/video/DrawCommands.h"
#include "platform/video/VideoBackend.h"

namespace {
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
// Set when EnsureReady started SDL video itself, so Shutdown leaves alone a video subsystem that
// somebody else started.
bool gOwnVideoInit = false;

// Clamps before scaling, so a colour outside 0..1 cannot wrap round in the byte; 0.5 gives 127.5,
// rounded to 128.
uint8_t ToByte(float v) {
    v = std::min(1.0f, std::max(0.0f, v));
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

TLetterbox ComputeLetterbox(int logicalW, int logicalH, int windowW, int windowH) {
    TLetterbox lb;
    if (logicalW <= 0 || logicalH <= 0 || windowW <= 0 || windowH <= 0) return lb;
    lb.scale = std::min(static_cast<float>(windowW) / logicalW, static_cast<float>(windowH) / logicalH);
    // Whole-pixel offsets, so the viewport and the pointer mapping agree exactly.
    lb.offsetX = std::floor((windowW - logicalW * lb.scale) * 0.5f);
    lb.offsetY = std::floor((windowH - logicalH * lb.scale) * 0.5f);
    return lb;
}

// kBlendNormal has no case of its own: it, kBlendDefault and unknown values all come out as
// ordinary alpha blending.
SDL_BlendMode SdlBlendMode(int mode) {
    switch (mode) {
        case kBlendOpaque: return SDL_BLENDMODE_NONE;
        case kBlendAdditive: return SDL_BLENDMODE_ADD;
        case kBlendModulate: return SDL_BLENDMODE_MOD;
        case kBlendMultiplicative: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Asking makes the window if need be. It can be there even when no renderer could be made, so a
// window does not prove that drawing works.
SDL_Window* VideoBackendWindow() {
    TRenderer::Instance()->EnsureReady();
    return gWindow;
}

SDL_Renderer* VideoBackendRenderer() {
    TRenderer::Instance()->EnsureReady();
    return gRenderer;
}

TRenderer* TRenderer::Instance() {
    static TRenderer* instance = new TRenderer();  // lives to the end: textures may outlive main
    return instance;
}

// Each stage is skipped once done, so a call after a failure goes on from where the last one
// stopped, for instance with the window kept and only the renderer tried again.
bool TRenderer::EnsureReady() {
    if (gRenderer) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            DebugPrintf("TRenderer: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        gOwnVideoInit = true;
    }
    if (!gWindow) {
        // Hidden until OpenDisplay shows it, so textures and targets can be used before there is a
        // display.
        gWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mLogicalW,
                                   mLogicalH, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!gWindow) {
            DebugPrintf("TRenderer: cannot make a window: %s", SDL_GetError());
            return false;
        }
    }
    // SDL looks at this hint when a texture is created, so it has to be set before the first one;
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!gRenderer) {
        DebugPrintf("TRenderer: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    // An option set before there was a renderer was only stored, so it takes effect here.
    auto vsync = mOptions.find("vsync");
    if (vsync != mOptions.end()) SDL_RenderSetVSync(gRenderer, vsync->second.ToInt() != 0);
    RestoreView();
    return true;
}

bool TRenderer::OpenDisplay(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        DebugPrintf("TRenderer: bad display size %dx%d", width, height);
        return false;
    }
    if (!EnsureReady()) return false;
    if (!fullscreen) {
        SDL_SetWindowFullscreen(gWindow, 0);
        SDL_SetWindowSize(gWindow, width, height);
        SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowSize(gWindow, width, height);
        // A refusal is only logged: the window is still shown and the call succeeds.
        if (SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            DebugPrintf("TRenderer: cannot go full screen: %s", SDL_GetError());
    }
    SDL_ShowWindow(gWindow);
    mDisplayOpen = true;
    if (mTargets.empty()) RestoreView();
    return true;
}

void TRenderer::Shutdown() {
    // The open targets and native textures go before the renderer, because SDL frees a renderer's
    // textures with it and handles kept past that would dangle. Null handles then let EnsureReady
    // start afresh.
    mTargets.clear();
    ReleaseAllNativeTextures();
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    if (gWindow) SDL_DestroyWindow(gWindow);
    gRenderer = nullptr;
    gWindow = nullptr;
    mDisplayOpen = false;
    m2dDepth = 0;
    if (gOwnVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gOwnVideoInit = false;
}

void TRenderer::SetLogicalSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        DebugPrintf("TRenderer: bad logical size %dx%d", width, height);
        return;
    }
    mLogicalW = width;
    mLogicalH = height;
    // With a target open the view belongs to the texture; closing the last target works out the
    // screen's view from the new size.
    if (gRenderer && mTargets.empty()) RestoreView();
}

void TRenderer::GetWindowSize(int& width, int& height) {
    // The logical size stands in when no window can be made.
    width = mLogicalW;
    height = mLogicalH;
    if (EnsureReady()) SDL_GetWindowSize(gWindow, &width, &height);
}

// Drawing is laid out in the renderer's output pixels and the pointer in window units. The two can
// differ, so ApplyView asks for the first and the pointer mappings for the second.
TLetterbox TRenderer::CurrentLetterbox(bool outputPixels) {
    int w = mLogicalW, h = mLogicalH;
    if (EnsureReady()) {
        if (outputPixels)
            SDL_GetRendererOutputSize(gRenderer, &w, &h);
        else
            SDL_GetWindowSize(gWindow, &w, &h);
    }
    return ComputeLetterbox(mLogicalW, mLogicalH, w, h);
}

void TRenderer::RestoreView() { ApplyView(mTargets.empty()); }

// For the screen's view the screen must already be bound: with a texture bound, SDL reports that
// texture's size as the output size.
void TRenderer::ApplyView(bool screen) {
    if (!gRenderer) return;
    // SDL multiplies a viewport by the scale in force, so the scale goes back to 1 first and the
    // new one is set only after the viewport.
    SDL_RenderSetScale(gRenderer, 1.0f, 1.0f);
    if (!screen) {
        SDL_RenderSetViewport(gRenderer, nullptr);  // the whole texture, 1:1
        return;
    }
    const TLetterbox lb = CurrentLetterbox(true);
    SDL_Rect vp;
    vp.x = static_cast<int>(lb.offsetX);
    vp.y = static_cast<int>(lb.offsetY);
    vp.w = static_cast<int>(std::lround(mLogicalW * lb.scale));
    vp.h = static_cast<int>(std::lround(mLogicalH * lb.scale));
    SDL_RenderSetViewport(gRenderer, &vp);
    SDL_RenderSetScale(gRenderer, lb.scale, lb.scale);
}

// With scale 2 and a left bar of 200, window x 1000 is logical 400. A point on a bar falls outside
// the logical picture: x 100 gives -50.
TVec2 TRenderer::WindowToLogical(int wx, int wy) {
    const TLetterbox lb = CurrentLetterbox(false);
    return TVec2((wx - lb.offsetX) / lb.scale, (wy - lb.offsetY) / lb.scale);
}

TIntPoint TRenderer::LogicalToWindow(float lx, float ly) {
    const TLetterbox lb = CurrentLetterbox(false);
    return TIntPoint(static_cast<int>(std::lround(lx * lb.scale + lb.offsetX)),
                     static_cast<int>(std::lround(ly * lb.scale + lb.offsetY)));
}

void TRenderer::BeginFrame() {
    if (!EnsureReady()) return;
    if (!mTargets.empty()) {
        DebugPrintf("TRenderer: BeginFrame inside a render target; the target is left open");
        return;
    }
    SDL_SetRenderTarget(gRenderer, nullptr);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);  // the whole window, bars included
    RestoreView();
    mScreenBlank = true;
}

void TRenderer::EndFrame() {
    if (!gRenderer) return;
    if (!mTargets.empty()) {
        DebugPrintf("TRenderer: EndFrame inside a render target; nothing presented");
        return;
    }
    SDL_RenderPresent(gRenderer);
    mScreenBlank = false;
}

void TRenderer::Begin2d() {
    // The depth goes up even when this fails, so the matching End2d still balances.
    EnsureReady();
    ++m2dDepth;
}

void TRenderer::End2d() {
    // A surplus End2d is ignored; the depth stays at zero or above.
    if (m2dDepth > 0) --m2dDepth;
}

// On false nothing was pushed, so EndRenderTarget must be called only after true, or it would
// close an outer target.
bool TRenderer::BeginRenderTarget(const TTextureRef& texture, bool clear) {
    if (!texture || !texture->IsRenderTexture()) {
        DebugPrintf("TRenderer: BeginRenderTarget needs a render texture");
        return false;
    }
    if (!EnsureReady()) return false;
    // Recorded draws of this texture must come out before it changes.
    DrawRecordingTextureChanging(*texture);
    SDL_Texture* native = NativeTexture(*texture);
    if (!native || SDL_SetRenderTarget(gRenderer, native) != 0) {
        DebugPrintf("TRenderer: cannot draw into a texture: %s", SDL_GetError());
        RestoreView();
        return false;
    }
    // The origin starts at zero inside the texture, so draws count from its top-left corner; the
    // caller's origin waits in the entry for EndRenderTarget.
    mTargets.push_back(TargetEntry{texture, mOrigin});
    mOrigin = TVec2();
    RestoreView();
    if (clear) {
        SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 0);
        SDL_RenderClear(gRenderer);
    }
    TTextureAccess::MarkDrawn(*texture);
    return true;
}

void TRenderer::EndRenderTarget() {
    if (mTargets.empty()) {
        DebugPrintf("TRenderer: EndRenderTarget without BeginRenderTarget");
        return;
    }
    // A copy, since the stack may hold the last reference to the texture, which is still used
    // after the pop.
    TargetEntry top = mTargets.back();
    mTargets.pop_back();
    TTextureAccess::MarkDrawn(*top.texture);
    mOrigin = top.savedOrigin;
    if (!gRenderer) return;
    SDL_Texture* previous = mTargets.empty() ? nullptr : NativeTexture(*mTargets.back().texture);
    SDL_SetRenderTarget(gRenderer, previous);
    RestoreView();
}

// With a texture, the rectangle is in that texture's pixels and what lies outside it is kept, as
// the target is opened without clearing. Otherwise the draw origin is added unless `absolute`:
// left 5 with origin 10 fills from 15.
void TRenderer::FillRect(const TIntRect& rect, const TRgbaColor& color, bool absolute,
                         const TTextureRef& texture) {
    if (texture) {
        if (!texture->IsRenderTexture()) {
            DebugPrintf("TRenderer: FillRect into \"%s\", which is not a render texture",
                        texture->GetName().CStr());
            return;
        }
        if (!BeginRenderTarget(texture, false)) return;
        FillRect(rect, color, true);
        EndRenderTarget();
        return;
    }
    if (rect.IsEmpty() || !EnsureReady()) return;
    const float ox = absolute ? 0.0f : mOrigin.x, oy = absolute ? 0.0f : mOrigin.y;
    SDL_FRect r{rect.left + ox, rect.top + oy, static_cast<float>(rect.Width()),
                static_cast<float>(rect.Height())};
    const uint8_t a = ToByte(color.a);
    // Blending an opaque colour gives that colour: written as it is, it costs the software
    // renderer a plain fill instead of a blend per pixel.
    const bool opaque = a == 255 && mBlendMode == kBlendNormal;
    // The clear left the screen opaque black: the same again would only cost a pass over it.
    const bool black = color.r <= 0.0f && color.g <= 0.0f && color.b <= 0.0f && a == 255;
    // The clear touched only the screen, so a black fill inside a target must still be drawn.
    if (black && (opaque || mBlendMode == kBlendOpaque) && mScreenBlank && mTargets.empty()) return;
    SubmitFill(opaque ? SDL_BLENDMODE_NONE : SdlBlendMode(mBlendMode), ToByte(color.r), ToByte(color.g),
               ToByte(color.b), a, r);
}

void TRenderer::SetBlendMode(int mode) {
    // kBlendDefault is refused too, as there is no parent here to take a mode from; the old mode
    // stays.
    if (mode < 0 || mode >= kBlendModeCount) {
        DebugPrintf("TRenderer: unknown blend mode %d", mode);
        return;
    }
    mBlendMode = mode;
}

void TRenderer::SetOption(const TSharedString& key, const TSharedString& value) {
    mOptions[key.Str()] = value;
    if (key == "vsync" && gRenderer) SDL_RenderSetVSync(gRenderer, value.ToInt() != 0);
}

TSharedString TRenderer::GetOption(const TSharedString& key) const {
    auto it = mOptions.find(key.Str());
    return it == mOptions.end() ? TSharedString() : it->second;
}

bool TRenderer::ReadPixels(const TIntRect& rect, std::vector<TPackedColor>& out) {
    // `out` ends up either empty or with exactly width x height pixels, row by row.
    out.clear();
    if (rect.IsEmpty() || !EnsureReady()) return false;
    // Draws being recorded for this target belong in what is read.
    if (IsRecordingAt(mTargets.size())) InterruptDrawRecording();
    // Read in output pixels of the whole target, whatever the view.
    SDL_RenderSetScale(gRenderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(gRenderer, nullptr);
    out.resize(static_cast<size_t>(rect.Width()) * rect.Height());
    SDL_Rect r{rect.left, rect.top, rect.Width(), rect.Height()};
    const bool ok = SDL_RenderReadPixels(gRenderer, &r, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                         rect.Width() * 4) == 0;
    // Comes before the failure check, so the view is put back either way.
    RestoreView();
    if (!ok) {
        DebugPrintf("TRenderer: cannot read pixels: %s", SDL_GetError());
        out.clear();
    }
    return ok;
}

// Depth 0 is the screen and depth n the nth texture opened. The stack itself is untouched, so
// RebindTarget must follow to get back to the innermost target.
void TRenderer::BindTargetAt(size_t depth) {
    if (!gRenderer) return;
    if (depth >= mTargets.size()) {
        RebindTarget();
        return;
    }
    SDL_SetRenderTarget(gRenderer, depth == 0 ? nullptr : NativeTexture(*mTargets[depth - 1].texture));
    // RestoreView would choose by the whole stack and give the screen a texture's view while a
    // target is open.
    ApplyView(depth == 0);
}

void TRenderer::RebindTarget() {
    if (!gRenderer) return;
    SDL_Texture* current = mTargets.empty() ? nullptr : NativeTexture(*mTargets.back().texture);
    SDL_SetRenderTarget(gRenderer, current);
    RestoreView();
}

// Looks through the whole stack, as outer targets are still open while an inner one is drawn into.
bool TRenderer::IsOpenTarget(const TTexture* texture) const {
    for (const TargetEntry& e : mTargets)
        if (e.texture.get() == texture) return true;
    return false;
}

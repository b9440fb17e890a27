// Texture lifetime, pixels in memory, and the SDL texture behind them.
#include "platform/video/TTexture.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/core/Log.h"
#include "platform/video/DrawCommands.h"
#include "platform/video/TRenderer.h"
#include "platform/video/VideoBackend.h"

namespace {
// Every live texture, so their SDL textures can be dropped before the renderer goes.
std::set<TTexture*>& LiveTextures() {
    // Allocated once and not freed, so a texture destroyed during static destruction at exit still
    // finds the set.
    static std::set<TTexture*>* live = new std::set<TTexture*>();
    return *live;
}
}  // namespace

void ForEachLiveTexture(const std::function<void(TTexture&)>& visit) {
    // Walks a copy, so textures may be created during the visit; those are not visited. The copy
    // holds raw pointers, so `visit` must not destroy a texture that is still to come.
    const std::set<TTexture*> live(LiveTextures());
    for (TTexture* t : live) visit(*t);
}

void ReleaseAllNativeTextures() {
    for (TTexture* t : LiveTextures()) {
        TTextureNative* n = t->Native();
        if (n->texture) {
            // What lives only on the renderer (a render texture's picture, a loaded picture's
            // colours) is read into memory first, so that it can be made again.
            if (t->IsRenderTexture()) {
                TPackedColor* p;
                int pitch;
                // Locking reads the picture back if the renderer's is newer. The pixels stay in
                // memory after the unlock, and NativeTexture uploads them into the next SDL
                // texture.
                if (t->LockPixels(p, pitch)) t->UnlockPixels();
            } else {
                TTextureAccess::KeepPixels(*t);
            }
            SDL_DestroyTexture(n->texture);
            *n = TTextureNative();
        }
    }
}

TTexture::TTexture(int width, int height, bool alpha, bool target)
    : mNative(new TTextureNative()), mWidth(width), mHeight(height), mHasAlpha(alpha), mIsTarget(target) {
    LiveTextures().insert(this);
}

TTexture::~TTexture() {
    LiveTextures().erase(this);
    // Destroying an SDL renderer frees its textures too, so without a renderer there is nothing
    // left to destroy here.
    if (mNative->texture && VideoBackendRenderer()) SDL_DestroyTexture(mNative->texture);
}

TTextureRef TTexture::CreateRenderTexture(int width, int height, bool alpha) {
    if (width <= 0 || height <= 0) {
        DebugPrintf("TTexture: bad render texture size %dx%d", width, height);
        return TTextureRef();
    }
    if (!TRenderer::Instance()->EnsureReady()) return TTextureRef();
    // Its pixels are made when it is first drawn into or drawn: a level makes some that it may
    // never use (the camera's), and each costs its size in memory and a clear.
    return TTextureRef(new TTexture(width, height, alpha, true));
}

TTextureRef TTexture::CreateFromPixels(int width, int height, const TPackedColor* pixels, int pitch) {
    if (width <= 0 || height <= 0 || !pixels) return TTextureRef();
    // The pitch counts pixels, not bytes; zero or less means rows without padding.
    if (pitch <= 0) pitch = width;
    TTextureRef t(new TTexture(width, height, true, false));
    t->mPixels.resize(static_cast<size_t>(width) * height);
    // Row by row, so padding is dropped: with width 3 and pitch 4 the rows start at source pixels
    // 0, 4, 8. No SDL texture is made here; NativeTexture does that on first use.
    for (int y = 0; y < height; ++y)
        std::memcpy(&t->mPixels[static_cast<size_t>(y) * width], pixels + static_cast<size_t>(y) * pitch,
                    static_cast<size_t>(width) * 4);
    return t;
}

// Returns the SDL texture, making it on demand. Callers must expect null: there may be no
// renderer, SDL may refuse, or a loaded picture may have no pixels in memory.
SDL_Texture* NativeTexture(TTexture& t) {
    TTextureNative* n = t.Native();
    if (n->texture) return n->texture;
    SDL_Renderer* renderer = VideoBackendRenderer();
    if (!renderer) return nullptr;
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (t.IsRenderTexture()) {
        const Uint32 format = t.HasAlpha() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
        n->texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, t.GetWidth(), t.GetHeight());
        if (!n->texture) {
            DebugPrintf("TTexture: cannot make a %dx%d render texture: %s", t.GetWidth(), t.GetHeight(),
                        SDL_GetError());
            return nullptr;
        }
        // `formatOpaque` is what the pixel format guarantees; `opaque` falls back to it whenever
        // the pixels change.
        n->formatOpaque = n->opaque = !t.HasAlpha();
        // Start from the pixels kept in memory, or from transparent (or opaque) black.
        if (!TTextureAccess::Pixels(t).empty()) {
            // The unlock does the upload, even though nothing was edited, so `n->texture` has to
            // be set before this.
            if (t.LockPixels(pixels, pitch)) t.UnlockPixels();
        } else {
            // SDL leaves the content of a new target texture undefined, so it is cleared. That
            // moves SDL's target, possibly in the middle of other drawing, and RebindTarget moves
            // it back.
            SDL_SetRenderTarget(renderer, n->texture);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, t.HasAlpha() ? 0 : 255);
            SDL_RenderClear(renderer);
            TRenderer::Instance()->RebindTarget();
        }
    } else {
        // A loaded picture is made when it is loaded; only one with pixels in memory is made here.
        if (TTextureAccess::Pixels(t).empty()) return nullptr;
        n->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       t.GetWidth(), t.GetHeight());
        if (!n->texture) {
            DebugPrintf("TTexture: cannot make a %dx%d texture for \"%s\": %s", t.GetWidth(), t.GetHeight(),
                        t.GetName().CStr(), SDL_GetError());
            return nullptr;
        }
        n->formatOpaque = n->opaque = false;
        if (t.LockPixels(pixels, pitch)) t.UnlockPixels();
    }
    // -1 equals no SDL blend mode, so the next SetNativeState is sure to set one.
    n->blend = -1;
    return n->texture;
}

// Remembers what SDL was last told and calls it only for changes. This holds only while the
// texture's blend and colour modes are changed through here.
void SetNativeState(TTextureNative& n, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // At full alpha an opaque picture looks the same unblended, so blending is switched off; with
    // an alpha of 128 it stays on.
    if (blend == SDL_BLENDMODE_BLEND && a == 255 && n.opaque) blend = SDL_BLENDMODE_NONE;
    if (n.blend != static_cast<int>(blend)) {
        SDL_SetTextureBlendMode(n.texture, blend);
        n.blend = static_cast<int>(blend);
    }
    if (n.r != r || n.g != g || n.b != b) {
        SDL_SetTextureColorMod(n.texture, r, g, b);
        n.r = r;
        n.g = g;
        n.b = b;
    }
    if (n.a != a) {
        SDL_SetTextureAlphaMod(n.texture, a);
        n.a = a;
    }
}

// Fills the memory pixels of a loaded picture from its SDL texture. That texture may be replaced
// on the way, so an SDL_Texture pointer fetched earlier must be fetched again.
bool TTexture::ReadBackPicture() {
    SDL_Renderer* renderer = VideoBackendRenderer();
    if (!renderer || !mNative->texture) return false;
    // Copied unblended into a target of our own layout, then read.
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, mWidth, mHeight);
    if (!copy) {
        DebugPrintf("TTexture: cannot read \"%s\" back: %s", mName.CStr(), SDL_GetError());
        return false;
    }
    // Goes through SetNativeState so that the remembered state stays true. White and full alpha
    // leave the colours as they are.
    SetNativeState(*mNative, SDL_BLENDMODE_NONE, 255, 255, 255, 255);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, copy);
    // Scale 1 and the full viewport map each texture pixel to exactly one pixel of the copy.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    std::vector<TPackedColor> pixels(static_cast<size_t>(mWidth) * mHeight);
    const bool ok = SDL_RenderCopy(renderer, mNative->texture, nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), mWidth * 4) == 0;
    SDL_DestroyTexture(copy);
    TRenderer::Instance()->RebindTarget();
    if (!ok) {
        DebugPrintf("TTexture: cannot read \"%s\" back: %s", mName.CStr(), SDL_GetError());
        return false;
    }
    // Swapped in only after a successful read; on failure the alpha mask goes on answering
    // AlphaAt.
    mPixels.swap(pixels);
    mMask = TAlphaMask();  // the pixels answer from now on
    // Uploads of changed pixels are ARGB8888: a picture uploaded in its decoder's layout is made
    // again in that one.
    Uint32 format = 0;
    SDL_QueryTexture(mNative->texture, &format, nullptr, nullptr, nullptr);
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_DestroyTexture(mNative->texture);
        *mNative = TTextureNative();
        // The pixels are in memory by now, so this makes an ARGB8888 texture and uploads them.
        NativeTexture(*this);
    }
    return true;
}

// Brings the pixels in memory up to date, reading from the renderer only when needed. A loaded
// picture is read at most once, since its memory copy then counts as current.
bool TTexture::SyncPixels() {
    if (!mIsTarget) return !mPixels.empty() || ReadBackPicture();
    const size_t count = static_cast<size_t>(mWidth) * mHeight;
    if (mPixels.size() != count) {
        // Never read yet: what the renderer holds, or the cleared start.
        mPixels.assign(count, TPackedColor(mHasAlpha ? 0u : 0xFF000000u));
    }
    // Without the flag, or without an SDL texture, memory already holds the latest picture.
    if (!mGpuNewer || !mNative->texture) return true;
    SDL_Renderer* renderer = VideoBackendRenderer();
    if (!renderer) return false;
    SDL_SetRenderTarget(renderer, mNative->texture);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, mPixels.data(),
                                         mWidth * 4) == 0;
    TRenderer::Instance()->RebindTarget();
    if (!ok) {
        DebugPrintf("TTexture: cannot read a render texture back: %s", SDL_GetError());
        return false;
    }
    // Still being drawn into: the next lock must read again.
    mGpuNewer = TRenderer::Instance()->IsOpenTarget(this);
    return true;
}

// Pixel (x, y) is at y * pitch + x: (3, 2) in a texture 10 wide is index 23. Each successful lock
// needs one UnlockPixels; a failed one leaves the count alone and needs none.
bool TTexture::LockPixels(TPackedColor*& pixels, int& pitchInPixels) {
    pixels = nullptr;
    pitchInPixels = 0;
    if (!SyncPixels() || mPixels.empty()) return false;
    pixels = mPixels.data();
    pitchInPixels = mWidth;
    ++mLockCount;
    return true;
}

void TTexture::WillChange() {
    // The recording is told first, while version and opacity still describe the old picture. In
    // UnlockPixels this also comes before the upload, so the SDL texture is still unchanged then.
    DrawRecordingTextureChanging(*this);
    PixelsChanged();
}

void TTexture::PixelsChanged() {
    ++mVersion;
    // What was known about the old pixels being opaque may not hold for the new ones.
    mNative->opaque = mNative->formatOpaque;
}

void TTexture::UnlockPixels() {
    if (mLockCount <= 0) return;
    // With nested locks only the last unlock uploads: of two, the first takes the count to 1 and
    // returns.
    if (--mLockCount > 0) return;
    WillChange();
    if (mNative->texture)
        SDL_UpdateTexture(mNative->texture, nullptr, mPixels.data(), mWidth * 4);
    mGpuNewer = false;
}

uint8_t TTexture::AlphaAt(int x, int y) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // A loaded picture without pixels in memory answers from its mask, which spares a read from
    // the renderer for each hit test.
    if (!mIsTarget && mPixels.empty()) return mMask.At(x, y);
    if (!SyncPixels() || mPixels.empty()) return 0;
    return mPixels[static_cast<size_t>(y) * mWidth + x].GetAlpha();
}

// Counts capacity, the memory really held, and leaves out the SDL texture.
size_t TTexture::HeldBytes() const { return mPixels.capacity() * sizeof(TPackedColor) + mMask.HeldBytes(); }

bool TTexture::CopyRect(const TTextureRef& src, const TIntRect& srcRect, int dstX, int dstY) {
    if (!src) return false;
    // Clip to the source, then to this texture.
    TIntRect s(std::max(srcRect.left, 0), std::max(srcRect.top, 0), std::min(srcRect.right, src->mWidth),
               std::min(srcRect.bottom, src->mHeight));
    // What the source clip cuts off at the left or top shifts the destination equally: left -3
    // with dstX 5 becomes left 0 with dstX 8.
    dstX += s.left - srcRect.left;
    dstY += s.top - srcRect.top;
    // A negative destination skips source columns instead: dstX -4 moves s.left right by 4 and
    // starts at 0.
    if (dstX < 0) { s.left -= dstX; dstX = 0; }
    if (dstY < 0) { s.top -= dstY; dstY = 0; }
    // No more than fits: in a texture 100 wide with dstX 90, at most 10 columns remain.
    s.right = std::min(s.right, s.left + (mWidth - dstX));
    s.bottom = std::min(s.bottom, s.top + (mHeight - dstY));
    // Leaves before WillChange, so a copy that misses entirely does not raise the version.
    if (s.IsEmpty()) return false;
    WillChange();

    // Copied on the renderer without a read back. A texture cannot be source and target at once,
    // so a copy within itself takes the path through memory.
    if (mIsTarget && src.get() != this) {
        SDL_Renderer* renderer = VideoBackendRenderer();
        SDL_Texture* from = renderer ? NativeTexture(*src) : nullptr;
        // Both textures are made before the target is set, because NativeTexture may itself switch
        // targets.
        SDL_Texture* to = from ? NativeTexture(*this) : nullptr;
        if (!to) return false;
        SetNativeState(*src->mNative, SDL_BLENDMODE_NONE, 255, 255, 255, 255);
        SDL_SetRenderTarget(renderer, to);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_Rect a{s.left, s.top, s.Width(), s.Height()};
        SDL_Rect b{dstX, dstY, s.Width(), s.Height()};
        const bool ok = SDL_RenderCopy(renderer, from, &a, &b) == 0;
        TRenderer::Instance()->RebindTarget();
        if (!ok) return false;
        // Memory is now out of date; the next SyncPixels reads the picture back.
        mGpuNewer = true;
        return true;
    }
    // In memory: works for any source, and for a texture copying within itself.
    if (!src->SyncPixels() || !SyncPixels()) return false;
    std::vector<TPackedColor> own;
    if (src.get() == this) own = mPixels;  // overlapping rectangles of one texture
    const std::vector<TPackedColor>& from = src.get() == this ? own : src->mPixels;
    for (int y = 0; y < s.Height(); ++y)
        std::memcpy(&mPixels[static_cast<size_t>(dstY + y) * mWidth + dstX],
                    &from[static_cast<size_t>(s.top + y) * src->mWidth + s.left], static_cast<size_t>(s.Width()) * 4);
    if (mNative->texture) {
        SDL_Rect r{dstX, dstY, s.Width(), s.Height()};
        // Uploads only the changed rectangle; the pitch is still a full row of this texture in
        // bytes.
        SDL_UpdateTexture(mNative->texture, &r, &mPixels[static_cast<size_t>(dstY) * mWidth + dstX], mWidth * 4);
    }
    if (mIsTarget) mGpuNewer = false;
    return true;
}

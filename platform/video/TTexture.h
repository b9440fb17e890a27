#pragma once
// A picture on the renderer. A loaded picture keeps only its alpha in memory (TAlphaMask, for
// pixel hit tests); its full pixels (ARGB8888, alpha in the top byte) are read back from the
// renderer the first time LockPixels or CopyRect asks for them, and kept from then on. Render
// textures keep their pixels, and so do pictures made from pixels. Loaded pictures are cached by
// name; render textures are drawn into between TRenderer::BeginRenderTarget and EndRenderTarget.
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <boost/enable_shared_from_this.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/AlphaMask.h"
#include "platform/video/TDrawSpec.h"

class TTexture;
typedef boost::shared_ptr<TTexture> TTextureRef;

// A picture wider or higher than this is refused when loaded (its pixels alone would take
// 256 MB and more).
const int kMaxPictureSide = 8192;
struct TTextureNative;  // the renderer's side of a texture (VideoBackend.h)

class TTexture : public boost::enable_shared_from_this<TTexture> {
public:
    // A PNG or JPEG through the file system, cached by name. A name without an extension tries
    // ".png", then ".jpg". "" gives an empty reference quietly; a missing or broken file, or one
    // larger than kMaxPictureSide either way, gives an empty reference and one log line (per
    // name). `flags` is kept for callers; unused.
    static TTextureRef Get(const TSharedString& name, int flags = 0);
    // Starts decoding pictures on worker threads (names as for Get; names cached, on their way
    // already, or with no file are skipped). Get then takes a started picture, waiting for it
    // if it is still being decoded.
    static void Preload(const std::vector<TSharedString>& names);
    // Makes the textures of started pictures that are decoded by now, for about `budgetMs` at
    // most, into the cache. Returns how many started pictures are still to be made.
    static int MakePreloaded(double budgetMs);
    // A texture to draw into, cleared to transparent black. Without `alpha` it is opaque
    // (reads back with alpha 255). Empty reference when w or h is not positive.
    static TTextureRef CreateRenderTexture(int width, int height, bool alpha = true);
    // A picture made from pixels (0xAARRGGBB, `pitchInPixels` per row; 0 = width).
    static TTextureRef CreateFromPixels(int width, int height, const TPackedColor* pixels,
                                        int pitchInPixels = 0);
    // Forgets every cached picture (references still held stay valid) and every started one.
    static void ClearCache();
    // Drops cached pictures nobody else holds; returns how many.
    static int ReleaseUnused();

    ~TTexture();
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool HasAlpha() const { return mHasAlpha; }
    bool IsRenderTexture() const { return mIsTarget; }
    const TSharedString& GetName() const { return mName; }

    // Centred at (x, y) (plus the renderer's draw origin), uniformly scaled, turned clockwise
    // by `rotation` radians, with the renderer's blend mode. Alpha is clamped to 0..1; scale 0
    // draws nothing. Flags: kDrawFlipX, kDrawFlipY.
    void DrawSprite(float x, float y, float alpha = 1.0f, float scale = 1.0f, float rotation = 0.0f,
                    int flags = 0);
    // The full transform of a draw spec (blend mode -1 = the renderer's).
    void Draw(const TDrawSpec& spec);
    // Pixel rectangle `source` (may reach outside the texture; that part stays transparent)
    // stretched onto (x, y, w, h), with an alpha.
    void DrawRegion(const TIntRect& source, float x, float y, float w, float h, float alpha = 1.0f);

    // The pixels, 0xAARRGGBB, `pitchInPixels` per row. A render texture is read back first.
    // UnlockPixels uploads whatever was changed. False only when the texture has no pixels.
    bool LockPixels(TPackedColor*& pixels, int& pitchInPixels);
    void UnlockPixels();
    // Replaces this texture's pixels at (dstX, dstY) with `srcRect` of `src`, alpha included,
    // without blending. The rectangle is clipped to both textures. False when nothing was copied.
    bool CopyRect(const TTextureRef& src, const TIntRect& srcRect, int dstX, int dstY);
    // Alpha of one pixel (0 outside), from the alpha mask of a loaded picture; reads back a
    // render texture when needed.
    uint8_t AlphaAt(int x, int y);
    // Bytes of pixels and alpha this texture holds in memory beside the renderer's copy.
    size_t HeldBytes() const;

    // Counts the changes of the picture (drawn into, unlocked, copied into), so that a picture
    // of it kept elsewhere knows when it is stale.
    uint32_t GetVersion() const { return mVersion; }

    // Renderer internals (VideoBackend.h).
    TTextureNative* Native() const { return mNative.get(); }

private:
    friend struct TTextureAccess;
    friend struct TTextureLoader;
    TTexture(int width, int height, bool alpha, bool target);
    // The current pixels (read back from a render texture when it was drawn into, from the
    // renderer for a loaded picture the first time).
    bool SyncPixels();
    bool ReadBackPicture();
    // Before the picture changes.
    void WillChange();
    // A new version of the pixels, which may no longer all be opaque.
    void PixelsChanged();

    std::unique_ptr<TTextureNative> mNative;
    // width * height, or empty for a loaded picture nobody asked for them; a render texture's
    // are stale while mGpuNewer.
    std::vector<TPackedColor> mPixels;
    TAlphaMask mMask;  // a loaded picture's alpha while mPixels is empty
    TSharedString mName;
    int mWidth;
    int mHeight;
    bool mHasAlpha;
    bool mIsTarget;
    bool mGpuNewer = false;  // a render texture was drawn into since its pixels were read
    int mLockCount = 0;
    uint32_t mVersion = 0;
};

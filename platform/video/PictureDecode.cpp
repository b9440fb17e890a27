/*
 * Turns the bytes of a picture file, or a surface the caller already has, into a surface, the
 * texture format to upload it as, and an alpha mask. DecodePicture checks the size in the header,
 * decodes with SDL_image, checks the real size and hands the surface to PrepareSurface, which
 * either borrows it or makes one ARGB8888 conversion. ownsSurface records who frees the result:
 * PrepareSurface leaves a borrowed surface to its caller, and DecodePicture then claims it. A
 * failure leaves surface null and a text in error.
 */
#include "platform/video/PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/video/PictureSize.h"
#include "platform/video/TTexture.h"

namespace {

bool Takes(const std::vector<Uint32>& formats, Uint32 format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

bool TooLarge(long width, long height, std::string& error) {
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) return false;
    error = "is " + std::to_string(width) + " x " + std::to_string(height) + "; pictures larger than " +
            std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) + " are refused";
    return true;
}

// 32 bits a pixel, no palette: the alpha (if any) is one byte that a shift reaches.
bool Plain32(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && !f->palette && !SDL_ISPIXELFORMAT_FOURCC(f->format) &&
           (f->Amask == 0 || f->Amask == (0xFFu << f->Ashift));
}

bool Plain24(const SDL_PixelFormat* f) {
    return f->format == SDL_PIXELFORMAT_RGB24 || f->format == SDL_PIXELFORMAT_BGR24;
}

void BuildMask(TDecodedPicture& out) {
    SDL_Surface* s = out.surface;
    if (!out.hasAlpha) {
        out.mask = TAlphaMask::Opaque(s->w, s->h);
        return;
    }
    // Some surfaces (RLE ones, for instance) have readable pixels only while locked.
    const bool lock = SDL_MUSTLOCK(s);
    if (lock) SDL_LockSurface(s);
    out.mask = TAlphaMask::FromPixels32(s->pixels, s->pitch, s->w, s->h, s->format->Ashift);
    if (lock) SDL_UnlockSurface(s);
}

}  // namespace

TDecodedPicture::~TDecodedPicture() {
    if (surface && ownsSurface) SDL_FreeSurface(surface);
}

// The member defaults make this an empty object first, so the assignment finds no old surface to
// free.
TDecodedPicture::TDecodedPicture(TDecodedPicture&& other) noexcept { *this = std::move(other); }

TDecodedPicture& TDecodedPicture::operator=(TDecodedPicture&& other) noexcept {
    if (this == &other) return *this;
    if (surface && ownsSurface) SDL_FreeSurface(surface);
    surface = other.surface;
    ownsSurface = other.ownsSurface;
    textureFormat = other.textureFormat;
    hasAlpha = other.hasAlpha;
    mask = std::move(other.mask);
    error = std::move(other.error);
    // Without this both objects would free the same surface.
    other.surface = nullptr;
    other.ownsSurface = false;
    return *this;
}

std::vector<Uint32> RendererTextureFormats(SDL_Renderer* renderer) {
    std::vector<Uint32> formats;
    SDL_RendererInfo info{};
    // A null renderer or a failed query gives an empty list; PrepareSurface then converts
    // everything except plain 24-bit surfaces.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        formats.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    return formats;
}

TDecodedPicture PrepareSurface(SDL_Surface* surface, const std::vector<Uint32>& formats) {
    TDecodedPicture out;
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        out.error = "is empty";
        return out;
    }
    const SDL_PixelFormat* f = surface->format;
    const bool keyed = SDL_HasColorKey(surface) == SDL_TRUE;
    // A colour key counts as alpha even without an alpha mask, because the conversion below turns
    // it into alpha.
    out.hasAlpha = f->Amask != 0 || keyed;
    if (!keyed && Plain32(f) && Takes(formats, f->format)) {
        // The decoder's own layout is one the renderer takes: uploaded as it is.
        out.surface = surface;
        out.textureFormat = f->format;
    } else if (!keyed && Plain24(f) && (Takes(formats, SDL_PIXELFORMAT_RGB888) || formats.empty())) {
        // Three bytes a pixel: widened row by row while uploading, never copied whole.
        out.surface = surface;
        // Surface and texture formats differ here, so the upload has to convert. There is no
        // alpha, so BuildMask takes its opaque path and never reads these pixels as 32-bit ones.
        out.textureFormat = SDL_PIXELFORMAT_RGB888;
    } else {
        // Palettes, colour keys and the rest: one conversion, the key becoming alpha.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) {
            out.error = std::string("cannot be converted: ") + SDL_GetError();
            return out;
        }
        out.surface = argb;
        out.ownsSurface = true;
        out.textureFormat = SDL_PIXELFORMAT_ARGB8888;
    }
    BuildMask(out);
    return out;
}

TDecodedPicture DecodePicture(const std::string& bytes, const std::vector<Uint32>& formats) {
    TDecodedPicture out;
    long width = 0, height = 0;
    // A header that can't be read is no failure yet: the check after decoding covers those
    // pictures.
    if (ReadPictureSize(bytes, width, height) && TooLarge(width, height, out.error)) return out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, also when decoding fails.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        out.error = std::string("cannot be decoded: ") + IMG_GetError();
        return out;
    }
    if (TooLarge(decoded->w, decoded->h, out.error)) {
        SDL_FreeSurface(decoded);
        return out;
    }
    out = PrepareSurface(decoded, formats);
    // The same pointer means the surface was only borrowed, so the result takes it over. Otherwise
    // it was converted or preparing failed, and the decoded original is no longer needed.
    if (out.surface == decoded) {
        out.ownsSurface = true;
    } else {
        SDL_FreeSurface(decoded);
    }
    return out;
}

#pragma once
// Internal to the video module (includes SDL). A picture file decoded into a surface that the
// renderer takes as it is, with its alpha mask: the one copy left is the texture's upload. Safe
// on any thread: no renderer call and no log line (failures come back as text).
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/video/AlphaMask.h"

struct TDecodedPicture {
    TDecodedPicture() = default;
    ~TDecodedPicture();
    TDecodedPicture(TDecodedPicture&& other) noexcept;
    TDecodedPicture& operator=(TDecodedPicture&& other) noexcept;
    TDecodedPicture(const TDecodedPicture&) = delete;
    TDecodedPicture& operator=(const TDecodedPicture&) = delete;

    SDL_Surface* surface = nullptr;  // null when the picture failed (see error)
    bool ownsSurface = false;        // false: the caller's surface, taken as it is
    Uint32 textureFormat = SDL_PIXELFORMAT_UNKNOWN;  // the texture to make; rows converted on upload
                                                     // when it differs from the surface's
    bool hasAlpha = false;
    TAlphaMask mask;
    std::string error;  // what went wrong, to follow the picture's name in a log line
};

// The texture formats the renderer takes (SDL_GetRendererInfo), read on the main thread.
std::vector<Uint32> RendererTextureFormats(SDL_Renderer* renderer);

// The bytes of a PNG, JPEG or other SDL_image file. A picture larger than kMaxPictureSide either
// way is refused (a PNG or JPEG from its header, before its pixels are made).
TDecodedPicture DecodePicture(const std::string& bytes, const std::vector<Uint32>& formats);
// A surface the caller keeps (and frees after the texture is made): used as it is when the
// renderer takes its format, else converted once.
TDecodedPicture PrepareSurface(SDL_Surface* surface, const std::vector<Uint32>& formats);

/*
 * Condenses a picture's alpha into 8 x 8 tiles and answers lookups from them. Building first looks
 * for a pixel that is not opaque; without one no tiles are stored, and the lookup takes an empty
 * tile list to mean 255 inside the picture. Otherwise a tile entry is either an alpha value or a
 * reference to 64 stored bytes, with 256 as the dividing line that builder and lookup must agree
 * on.
 */
#include "platform/video/AlphaMask.h"

#include <cstring>

namespace {
const int kTileArea = TAlphaMask::kTile * TAlphaMask::kTile;

uint8_t AlphaOf(const uint8_t* row, int x, int alphaShift) {
    uint32_t pixel;
    // Copying avoids an unaligned read, since rows may start at any address. The shift applies to
    // the pixel as a native 32-bit number, not to a byte position.
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
    return static_cast<uint8_t>((pixel >> alphaShift) & 0xFF);
}
}  // namespace

TAlphaMask TAlphaMask::Opaque(int width, int height) {
    TAlphaMask mask;
    mask.mWidth = width > 0 ? width : 0;
    mask.mHeight = height > 0 ? height : 0;
    return mask;
}

TAlphaMask TAlphaMask::FromPixels32(const void* pixels, int pitchBytes, int width, int height, int alphaShift) {
    TAlphaMask mask;
    // Unusable input gives a 0 x 0 mask, for which At returns 0 everywhere.
    if (!pixels || width <= 0 || height <= 0) return mask;
    mask.mWidth = width;
    mask.mHeight = height;
    const uint8_t* base = static_cast<const uint8_t*>(pixels);

    // Opaque pictures (backgrounds, most often) keep nothing: one pass finds the first pixel
    // that is not.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const uint8_t* row = base + static_cast<size_t>(y) * pitchBytes;
        for (int x = 0; x < width; ++x)
            if (AlphaOf(row, x, alphaShift) != 255) {
                opaque = false;
                break;
            }
    }
    if (opaque) return mask;

    mask.mTilesX = (width + kTile - 1) / kTile;
    const int tilesY = (height + kTile - 1) / kTile;
    mask.mTiles.assign(static_cast<size_t>(mask.mTilesX) * tilesY, 0);
    uint8_t tile[kTileArea];
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < mask.mTilesX; ++tx) {
            // Pixels past the picture's edge count as the tile's first value, so that a uniform
            // edge tile stays one number; At never reads them.
            const int x0 = tx * kTile, y0 = ty * kTile;
            // This read stays inside the picture because the tile counts round up: 20 pixels make
            // 3 tiles, and the last starts at 16.
            const uint8_t first = AlphaOf(base + static_cast<size_t>(y0) * pitchBytes, x0, alphaShift);
            bool uniform = true;
            for (int dy = 0; dy < kTile; ++dy) {
                const int y = y0 + dy;
                const uint8_t* row = y < height ? base + static_cast<size_t>(y) * pitchBytes : nullptr;
                for (int dx = 0; dx < kTile; ++dx) {
                    const int x = x0 + dx;
                    const uint8_t a = (row && x < width) ? AlphaOf(row, x, alphaShift) : first;
                    tile[dy * kTile + dx] = a;
                    if (a != first) uniform = false;
                }
            }
            uint32_t& entry = mask.mTiles[static_cast<size_t>(ty) * mask.mTilesX + tx];
            if (uniform) {
                entry = first;
            } else {
                // Taken before the insert, so the first edge tile gets 256 and the second 257.
                entry = 256 + static_cast<uint32_t>(mask.mEdges.size() / kTileArea);
                mask.mEdges.insert(mask.mEdges.end(), tile, tile + kTileArea);
            }
        }
    }
    mask.mEdges.shrink_to_fit();
    return mask;
}

uint8_t TAlphaMask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    if (mTiles.empty()) return 255;
    const uint32_t entry = mTiles[static_cast<size_t>(y / kTile) * mTilesX + x / kTile];
    if (entry < 256) return static_cast<uint8_t>(entry);
    // Pixel (10, 9) in a picture 20 wide is in tile 1 * 3 + 1 = 4. If that entry is 257, its byte
    // is at 64 + 1 * 8 + 2 = 74.
    return mEdges[static_cast<size_t>(entry - 256) * kTileArea + (y % kTile) * kTile + x % kTile];
}

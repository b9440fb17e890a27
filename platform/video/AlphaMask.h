#pragma once
// The alpha of a picture for pixel hit tests, without the picture's colours: 8 x 8 tiles, where a
// tile of one alpha value (the inside and the outside of a shape, most of a picture) is one number
// and only the tiles on an edge keep their 64 alpha bytes. A fully opaque picture needs none.
#include <cstddef>
#include <cstdint>
#include <vector>

class TAlphaMask {
public:
    static const int kTile = 8;

    TAlphaMask() = default;
    // Every pixel opaque (a picture without an alpha channel).
    static TAlphaMask Opaque(int width, int height);
    // The alpha bytes of 32-bit pixels: (pixel >> alphaShift) & 0xFF, rows `pitchBytes` apart.
    static TAlphaMask FromPixels32(const void* pixels, int pitchBytes, int width, int height, int alphaShift);

    // True when every pixel is fully opaque: no tiles are kept.
    bool IsOpaque() const { return mTiles.empty(); }
    // The alpha at (x, y); 0 outside the picture, 255 everywhere in an opaque one.
    uint8_t At(int x, int y) const;
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // Bytes held for the tiles and the edge tiles' alpha.
    size_t HeldBytes() const { return mTiles.capacity() * sizeof(uint32_t) + mEdges.capacity(); }

private:
    int mWidth = 0;
    int mHeight = 0;
    int mTilesX = 0;
    // Per tile: below 256 the alpha of the whole tile; otherwise 256 + the index of its 64 bytes
    // in mEdges.
    std::vector<uint32_t> mTiles;
    std::vector<uint8_t> mEdges;
};

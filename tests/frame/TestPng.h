/*
 * Encode turns a colour function into a whole PNG file held in a string: it lays out unfiltered
 * RGBA rows, wraps them in a zlib stream and places that between the header and end chunks. Chunk
 * frames each part, using PutBe32 for the numbers and Crc32 for the check. Solid is the same path
 * with one colour for every pixel.
 */
#pragma once
// Writes real RGBA PNG files for the game's tests without any image library: stored (not
// compressed) deflate blocks, with the CRC and Adler checksums computed here.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testpng {

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void PutBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline void Chunk(std::string& png, const char* kind, const std::string& data) {
    PutBe32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the kind and the data but not the length.
    const std::string body = std::string(kind, 4) + data;
    png += body;
    PutBe32(png, Crc32(body));
}

// A PNG of w x h pixels whose colours come from argb(x, y) (0xAARRGGBB).
inline std::string Encode(int w, int h, const std::function<uint32_t(int, int)>& argb) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            const uint32_t c = argb(x, y);
            raw += static_cast<char>((c >> 16) & 0xFF);
            raw += static_cast<char>((c >> 8) & 0xFF);
            raw += static_cast<char>(c & 0xFF);
            raw += static_cast<char>((c >> 24) & 0xFF);
        }
    }
    std::string z = "\x78\x01";
    size_t pos = 0;
    // A block's length field has 16 bits, hence at most 65535 bytes a block; a 4 x 4 image is 4 *
    // 17 = 68 bytes, one block. With no rows the loop still writes its final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);

    std::string header;
    PutBe32(header, static_cast<uint32_t>(w));
    PutBe32(header, static_cast<uint32_t>(h));
    // The count is needed because the literal holds zero bytes.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

inline std::string Solid(int w, int h, uint32_t argb) {
    return Encode(w, h, [argb](int, int) { return argb; });
}

}  // namespace testpng

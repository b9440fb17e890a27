/*
 * Encodes ARGB pixels as a PNG in memory and writes it to disk. EncodePng packs the pixels into
 * byte rows, FilterRows puts a filter number and filtered bytes in their place, Deflate compresses
 * the result, and Chunk frames each part with its length and checksum. Deflate sends its codes
 * through BitWriter, which appends to the same string that later takes the checksum, so the writer
 * must be flushed in between. WritePng adds the file handling around EncodePng.
 */
#include "tests/support/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {
namespace {

uint32_t Crc32(const std::string& bytes) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // The mask is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            table[n] = c;
        }
        made = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the four kind letters as well.
void Chunk(std::string& png, const char* kind, const std::string& data) {
    PutBe32(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(kind, 4) + data;
    png += body;
    PutBe32(png, Crc32(body));
}

// Deflate's bit order: values from their lowest bit, Huffman codes from their highest.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : mOut(out) {}
    // Fills each byte from its lowest bit. Bits(1, 1) followed by Bits(1, 2) leaves binary 011 in
    // mByte, with three bits used.
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            mByte |= static_cast<uint8_t>(((value >> i) & 1u) << mUsed);
            if (++mUsed == 8) Flush();
        }
    }
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    // Pads a part-filled byte with zero bits; on a byte border it adds nothing.
    void Flush() {
        if (mUsed == 0) return;
        mOut += static_cast<char>(mByte);
        mByte = 0;
        mUsed = 0;
    }

private:
    std::string& mOut;
    uint8_t mByte = 0;
    int mUsed = 0;
};

// The fixed literal/length code of symbol 0..287.
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

const int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                           193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes a length of 3 to 258 and a distance of 1 to 32768. Both searches run down from the top to
// the largest base that fits, and the remainder goes into extra bits. Length 20 gives base 19,
// symbol 269 and remainder 1 in 2 bits; distance 10 gives base 9, code 6 and remainder 1 in 2
// bits. Length 258 finds its own entry, which needs no extra bits.
void PutMatch(BitWriter& bits, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    PutSymbol(bits, 257 + l);
    bits.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistBase[d] > distance) --d;
    bits.Code(static_cast<uint32_t>(d), 5);
    bits.Bits(static_cast<uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

// One final block of fixed codes; back-references found through hash chains of three-byte keys.
std::string Deflate(const std::string& in) {
    const int kWindow = 32768, kMaxMatch = 258, kChain = 24, kGoodEnough = 128;
    const int kHashBits = 15;
    const size_t n = in.size();
    const auto* b = reinterpret_cast<const unsigned char*>(in.data());
    // head holds the newest position for each hash, and prev links a position to the one before it
    // with the same hash. prev is a ring of one window, so a slot is reused 32768 bytes later. -1
    // ends a chain.
    std::vector<int> head(1u << kHashBits, -1), prev(kWindow, -1);
    auto hash = [&](size_t i) { return ((b[i] << 10) ^ (b[i + 1] << 5) ^ b[i + 2]) & ((1u << kHashBits) - 1); };
    auto insert = [&](size_t i) {
        // The hash reads three bytes, so the last two positions cannot be keyed.
        if (i + 3 > n) return;
        const unsigned h = hash(i);
        prev[i & (kWindow - 1)] = head[h];
        head[h] = static_cast<int>(i);
    };

    std::string z = "\x78\x01";
    BitWriter bits(z);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // fixed codes
    size_t i = 0;
    while (i < n) {
        int best = 0, bestDistance = 0;
        if (i + 3 <= n) {
            const int limit = static_cast<int>(std::min<size_t>(kMaxMatch, n - i));
            int candidate = head[hash(i)];
            for (int chain = 0; candidate >= 0 && chain < kChain; ++chain) {
                const int distance = static_cast<int>(i) - candidate;
                if (distance > kWindow) break;
                // Bytes are compared from the start because different keys can share a hash. The
                // match may run into the bytes being coded: "aaaa" becomes one literal and a match
                // of length 3 at distance 1.
                int length = 0;
                while (length < limit && b[candidate + length] == b[i + length]) ++length;
                // Candidates come nearest first, so on equal length the shorter distance stays.
                if (length > best) {
                    best = length;
                    bestDistance = distance;
                    if (length >= kGoodEnough) break;
                }
                const int next = prev[candidate & (kWindow - 1)];
                // The walk goes on only to an older position, which guarantees that it ends.
                if (next >= candidate) break;
                candidate = next;
            }
        }
        if (best >= 3) {
            PutMatch(bits, best, bestDistance);
            // Every position the match covers is entered, so later matches can start inside it.
            for (int k = 0; k < best; ++k) insert(i + k);
            i += best;
        } else {
            PutSymbol(bits, b[i]);
            insert(i);
            ++i;
        }
    }
    // The end mark closes the block, and the flush brings the output to a byte border for the
    // checksum.
    PutSymbol(bits, 256);
    bits.Flush();

    // Adler-32 over the uncompressed bytes, stored with s2 in the high half. For the single byte
    // "a" (97) both sums are 98, giving 0x00620062.
    uint32_t s1 = 1, s2 = 0;
    for (size_t k = 0; k < n; ++k) {
        s1 = (s1 + b[k]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    PutBe32(z, (s2 << 16) | s1);
    return z;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 10 the estimate is 20, so b is returned. A decoder repeats this choice, so the tie order
// matters.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row with the filter whose bytes are smallest as signed values (the usual rule of thumb).
std::string FilterRows(const std::vector<std::string>& rows, int bpp) {
    std::string out;
    std::string candidates[5];
    const std::string none;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        const std::string& up = r > 0 ? rows[r - 1] : none;
        for (std::string& c : candidates) c.assign(row.size(), '\0');
        for (size_t x = 0; x < row.size(); ++x) {
            const int cur = static_cast<unsigned char>(row[x]);
            // Neighbours are unfiltered bytes one pixel to the left and one row up; outside the
            // picture they count as 0.
            const int a = x >= static_cast<size_t>(bpp) ? static_cast<unsigned char>(row[x - bpp]) : 0;
            const int u = r > 0 ? static_cast<unsigned char>(up[x]) : 0;
            const int c = r > 0 && x >= static_cast<size_t>(bpp) ? static_cast<unsigned char>(up[x - bpp]) : 0;
            candidates[0][x] = static_cast<char>(cur);
            candidates[1][x] = static_cast<char>(cur - a);
            candidates[2][x] = static_cast<char>(cur - u);
            candidates[3][x] = static_cast<char>(cur - (a + u) / 2);
            candidates[4][x] = static_cast<char>(cur - Paeth(a, u, c));
        }
        int chosen = 0;
        long bestCost = -1;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            // Read as signed, 0xFF costs 1 and not 255, so small steps down are as cheap as small
            // steps up. On equal cost the lower filter number stays.
            for (char ch : candidates[f]) cost += std::abs(static_cast<int>(static_cast<signed char>(ch)));
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                chosen = f;
            }
        }
        out += static_cast<char>(chosen);
        out += candidates[chosen];
    }
    return out;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return std::string();
    // One pixel that is not fully opaque switches the whole picture to four bytes per pixel.
    const bool opaque = std::all_of(argb.begin(), argb.end(), [](uint32_t c) { return (c >> 24) == 0xFF; });
    const int bpp = opaque ? 3 : 4;
    std::vector<std::string> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::string& row = rows[static_cast<size_t>(y)];
        row.reserve(static_cast<size_t>(width) * bpp);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = argb[static_cast<size_t>(y) * width + x];
            row += static_cast<char>((c >> 16) & 0xFF);
            row += static_cast<char>((c >> 8) & 0xFF);
            row += static_cast<char>(c & 0xFF);
            if (!opaque) row += static_cast<char>((c >> 24) & 0xFF);
        }
    }

    std::string header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header += static_cast<char>(8);                // bits per channel
    header += static_cast<char>(opaque ? 2 : 6);  // RGB or RGBA
    header += std::string(3, '\0');                // deflate, adaptive filters, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Deflate(FilterRows(rows, bpp)));
    Chunk(png, "IEND", "");
    return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    const std::string png = EncodePng(width, height, argb);
    if (png.empty()) return false;
    // The temporary file sits beside the target, so the rename stays within one folder.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        // Closing writes out what is still buffered, so the single check below covers opening,
        // writing and closing.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace testsupport

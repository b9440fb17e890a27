/*
 * Finds a picture's declared size by trying the PNG layout, then the JPEG one. Each reader checks
 * the opening bytes first and writes width and height only on success. The numbers come back as
 * the file states them, so limits are the caller's job.
 */
#include "platform/video/PictureSize.h"

namespace {

// The caller must have checked that `count` bytes exist at `at`. Bytes 01 40 give 320.
unsigned long Big(const std::string& b, size_t at, int count) {
    unsigned long v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
bool PngSize(const std::string& b, long& width, long& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    width = static_cast<long>(Big(b, 16, 4));
    height = static_cast<long>(Big(b, 20, 4));
    return true;
}

// Walks the marker segments up to the first start-of-frame (height, then width).
bool JpegSize(const std::string& b, long& width, long& height) {
    if (b.size() < 4 || Big(b, 0, 2) != 0xFFD8) return false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
        const unsigned marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {  // fill byte
            // Moves one byte only, so the last FF pairs with the marker code behind it.
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            i += 2;
            continue;
        }
        const size_t length = Big(b, i + 2, 2);
        if (length < 2 || marker == 0xDA) return false;  // the image data starts: no frame header
        // C4, C8 and CC lie within the range but aren't frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return false;
            height = static_cast<long>(Big(b, i + 5, 2));
            width = static_cast<long>(Big(b, i + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker's: FF E0 00 10 at offset 2 leads
        // to 2 + 2 + 16 = 20.
        i += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadPictureSize(const std::string& bytes, long& width, long& height) {
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height);
}

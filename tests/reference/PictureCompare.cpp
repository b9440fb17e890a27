/*
 * Compares two ARGB pictures pixel by pixel and reports how far they are apart. ComparePictures
 * gathers the figures, Describe turns them into a sentence, and DiffPicture paints the places.
 * Both picture functions apply the same test, so for whole pictures of one size the red pixels are
 * the counted ones. Whether maxDiffering is exceeded is left to the caller.
 */
#include "tests/reference/PictureCompare.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace refpics {
namespace {

// The widest gap of the four channels, alpha included, not their sum: 0xFF102030 against
// 0xFF122830 gives 8.
int LargestChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, d);
    }
    return largest;
}

bool Inside(const SPicture& p, int x, int y) { return x < p.width && y < p.height; }

// Checks no bounds; callers first make sure the array is whole.
uint32_t At(const SPicture& p, int x, int y) { return p.argb[static_cast<size_t>(y) * p.width + x]; }

}  // namespace

SComparison ComparePictures(const SPicture& expected, const SPicture& actual, int channelTolerance) {
    SComparison result;
    // An array that does not fill its width and height also counts as a different size.
    result.sameSize = expected.width == actual.width && expected.height == actual.height &&
                      expected.argb.size() == static_cast<size_t>(expected.width) * expected.height &&
                      actual.argb.size() == static_cast<size_t>(actual.width) * actual.height;
    if (!result.sameSize) return result;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const int d = LargestChannelDifference(At(expected, x, y), At(actual, x, y));
            // Taken before the tolerance test, so it can be above zero while `differing` is 0.
            result.largest = std::max(result.largest, d);
            if (d <= channelTolerance) continue;
            // Rows are scanned from the top, so this is the topmost differing pixel, leftmost in
            // its row.
            if (result.differing == 0) {
                result.firstX = x;
                result.firstY = y;
            }
            ++result.differing;
        }
    return result;
}

SPicture DiffPicture(const SPicture& expected, const SPicture& actual, int channelTolerance) {
    SPicture diff;
    diff.width = actual.width;
    diff.height = actual.height;
    diff.argb.assign(actual.argb.size(), 0xFFFF0000u);
    if (actual.argb.size() != static_cast<size_t>(actual.width) * actual.height) return diff;
    const bool expectedWhole = expected.argb.size() == static_cast<size_t>(expected.width) * expected.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint32_t a = At(actual, x, y);
            // The order matters: At may read `expected` only after both checks.
            if (!expectedWhole || !Inside(expected, x, y) ||
                LargestChannelDifference(At(expected, x, y), a) > channelTolerance)
                continue;  // stays red
            // A third of 255 is 85, so matching pixels never look like the full red marks.
            const uint32_t r = ((a >> 16) & 0xFF) / 3, g = ((a >> 8) & 0xFF) / 3, b = (a & 0xFF) / 3;
            diff.argb[static_cast<size_t>(y) * actual.width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    return diff;
}

std::string Describe(const SComparison& comparison, const STolerance& tolerance) {
    std::ostringstream text;
    if (!comparison.sameSize) {
        text << "the pictures differ in size";
        return text.str();
    }
    text << comparison.differing << " pixels off by more than " << tolerance.channel << " (at most "
         << tolerance.maxDiffering << " allowed), the largest by " << comparison.largest;
    if (comparison.differing > 0) text << ", the first at (" << comparison.firstX << ", " << comparison.firstY << ")";
    return text.str();
}

}  // namespace refpics

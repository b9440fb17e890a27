#pragma once
// Comparing a rendered picture with its reference within a tolerance, and the picture of their
// difference that a failing comparison leaves for a person to look at.
#include <cstdint>
#include <string>
#include <vector>

namespace refpics {

// Pixels 0xAARRGGBB, row after row.
struct SPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

struct STolerance {
    int channel;        // a pixel differs when one of its channels is further off than this
    long maxDiffering;  // and the pictures still match with at most this many such pixels
};

struct SComparison {
    bool sameSize = false;
    long differing = 0;   // pixels further off than the tolerance
    int largest = 0;      // the largest difference of one channel
    int firstX = -1, firstY = -1;  // the first differing pixel, row by row
    bool Matches(const STolerance& tolerance) const {
        return sameSize && differing <= tolerance.maxDiffering;
    }
};

// Alpha counts as a channel.
SComparison ComparePictures(const SPicture& expected, const SPicture& actual, int channelTolerance);

// The actual picture at a third of its brightness, with every pixel further off than the
// tolerance in full red. Pictures of different sizes give the actual one's size, every pixel
// outside the expected one red.
SPicture DiffPicture(const SPicture& expected, const SPicture& actual, int channelTolerance);

// "N pixels off by more than C (at most M allowed), the largest by L, the first at (x, y)".
std::string Describe(const SComparison& comparison, const STolerance& tolerance);

}  // namespace refpics

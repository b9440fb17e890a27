#pragma once
// Writes pictures as compressed PNG files for the tests, without any image library: each row
// gets the PNG filter that suits it best, then one deflate stream of fixed Huffman codes with
// back-references. Small enough for committed reference pictures; the engine's own loader reads
// them back.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A PNG of w x h pixels (0xAARRGGBB, row after row). Stored as RGB when every pixel is opaque,
// as RGBA otherwise. Empty when the sizes do not match the pixels.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb);

// EncodePng written to `path` through a temporary file renamed over it, so a broken run never
// leaves half a picture. False (nothing replaced) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace testsupport

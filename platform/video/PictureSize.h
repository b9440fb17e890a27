#pragma once
// The width and height a PNG or JPEG file declares, read from its header without decoding it,
// so an oversized picture can be refused before its pixels are allocated.
#include <string>

// False when the bytes are neither, or the header is cut short.
bool ReadPictureSize(const std::string& bytes, long& width, long& height);

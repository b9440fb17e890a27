#pragma once
// UTF-8 to code points, for the character events of text input.
#include <cstdint>
#include <string>
#include <vector>

// Every code point of `text`; a malformed sequence gives U+FFFD and decoding goes on after it.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

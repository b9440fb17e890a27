#pragma once
// Cutting UTF-8 text to a byte budget without leaving half a character behind.
#include "platform/core/TSharedString.h"

// The longest start of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// sequence; text that fits is returned whole.
TSharedString CutUtf8(const TSharedString& text, int maxBytes);

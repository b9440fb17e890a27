#pragma once
// Alignment flags of TTextLayout: one horizontal and one vertical choice, or-ed together.
enum ETextAlignFlags {
    kHAlignLeft = 0,
    kHAlignCenter = 1,
    kHAlignRight = 2,
    kVAlignTop = 0,
    kVAlignCenter = 4,
    kVAlignBottom = 8,
};

#pragma once
// A text layout owned by one object: destroyed when replaced, reset or when the owner goes, so
// releasing it twice is harmless.
#include <memory>

#include "platform/text/TTextLayout.h"

struct STextLayoutDestroyer {
    void operator()(TTextLayout* layout) const { TTextLayout::Destroy(layout); }
};

typedef std::unique_ptr<TTextLayout, STextLayoutDestroyer> TOwnedTextLayout;

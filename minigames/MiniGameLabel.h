#pragma once
// The small mini-games' labels: a text of the texts file centred in its box, in their gold.
#include "platform/core/TSharedString.h"
#include "platform/text/TTextLayout.h"

TTextLayout* MakeMiniGameLabel(const TSharedString& label, int width, int height, int size);

#pragma once
// Effect sprites stepped by a frame task of their own, as the scene objects and the mini-games
// make them.
#include <cstdint>

#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "play/FxSprite.h"

class TClock;

// How often an effect's task steps it.
const uint32_t kFxTaskPeriodMs = 15;

// An effect sprite on layer 1 with its own task, stepping on `clock` (null: the engine's time)
// from the platform's frame tasks. When the script could not be loaded the sprite never took
// the task: it is removed again instead of stepping nothing forever. With kFxLoadWhenDrawn the
// script loads at the first draw, and the task stays.
TSpriteRef NewFxSprite(const TSharedString& spec, TClock* clock, TFxLoad when = kFxLoadNow);

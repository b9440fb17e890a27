#pragma once
// The particle effects of anchor animations are effect sprites, which belong to the level's
// code above the toolkit: start-up hands their maker in once. Without one, an effect content
// is no content.
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"

class GUI_AnchorEffects {
public:
    virtual ~GUI_AnchorEffects() {}
    // An effect running the particle script `file`, stepped every 15 ms; empty when none
    // could be made.
    virtual TSpriteRef Make(const TSharedString& file) = 0;
    // Stops the effect's steps (true) or schedules them again (false).
    virtual void Pause(const TSpriteRef& effect, bool paused) = 0;
};

void SetAnchorEffects(GUI_AnchorEffects* effects);
GUI_AnchorEffects* GetAnchorEffects();

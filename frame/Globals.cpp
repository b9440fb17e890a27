// The game's three global objects live here, in their construction order (profile store,
// level context, sound channels), so that each is built before those that come after it and
// destroyed after them.
#include "frame/SoundChannels.h"
#include "play/GameContext.h"

// Profile store: TQEProfileManager gProfileManager; goes here once profiles exist.
TQEGameContext gGameContext;
TQESoundChannels gSoundChannels;

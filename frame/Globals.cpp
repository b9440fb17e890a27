// The game's three global objects live here, in their construction order (profile store,
// level context, sound channels), so that each is built before those that come after it and
// destroyed after them.
#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "play/GameContext.h"

TQEProfileManager gProfileManager;
TQEGameContext gGameContext;
TQESoundChannels gSoundChannels;

/*
 * Makes the two demo window types known to a window manager and, when that manager has a window
 * script, gives the script a function that starts a sound by file name.
 */
#include "platform/windows/DemoWindows.h"

#include "platform/audio/TSound.h"
#include "platform/audio/TSoundInstance.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "platform/windows/TAnimImage.h"
#include "platform/windows/TParticleView.h"
#include "platform/windows/TWindowManager.h"

namespace {

// PlaySound(file) -> true when it started. The sound manager keeps the instance until it ends.
int LuaPlaySound(lua_State* L) {
    TSoundRef sound;
    TSoundInstanceRef instance;
    // Play runs only after Get succeeded, so an empty sound reference is not used.
    const bool started = TSound::Get(sound, LuaArgString(L, 1)) && sound->Play(instance, false);
    lua_pushboolean(L, started);
    return 1;
}

}  // namespace

void RegisterDemoWindows(TWindowManager& manager) {
    manager.RegisterWindowClass("AnimImage", &TAnimImage::Create);
    manager.RegisterWindowClass("ParticleView", &TParticleView::Create);
    if (TScript* script = manager.WindowScript()) script->RegisterFunction("PlaySound", LuaPlaySound, nullptr);
}

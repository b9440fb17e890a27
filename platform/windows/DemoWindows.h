#pragma once
// The engine's demo pieces: the window types "AnimImage" (TAnimImage) and "ParticleView"
// (TParticleView), and the script function PlaySound(file) -> true when the sound started
// (TSound::Get + Play; a missing sound logs). The window manager does not know them: whoever
// shows the demo screen ("scripts/demo.lua") registers them first. Registering again is harmless.
class TWindowManager;

void RegisterDemoWindows(TWindowManager& manager);

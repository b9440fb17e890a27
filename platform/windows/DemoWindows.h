#pragma once
// Internal: the engine's demo pieces, registered when the window manager is made: the window
// types "AnimImage" (TAnimImage) and "ParticleView" (TParticleView), and the script function
// PlaySound(file) -> true when the sound started (TSound::Get + Play; a missing sound logs).
class TScript;
class TWindowManager;

void RegisterDemoWindows(TWindowManager* manager, TScript& script);

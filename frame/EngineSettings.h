#pragma once
// The engine settings stored before the engine starts.
void ConfigureEngineSettings();

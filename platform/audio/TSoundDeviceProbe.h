#pragma once
// Counts the sound output devices, for the game's question whether sound can be heard.
// The default asks SDL after opening the mixer; tests install their own answer.
class TSoundDeviceProbe {
public:
    virtual ~TSoundDeviceProbe() {}
    virtual int CountOutputDevices() = 0;
};

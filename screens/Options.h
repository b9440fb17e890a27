#pragma once
// The options screen, opened from the main menu and from the pause menu. Its script lays out
// the toggle buttons "fullscreen", "mutebox", "customcursor" and "tutorial" and the sliders
// "sfxlevelslider" and "musiclevelslider"; the class sets them from the settings and the
// current profile once they exist, turns slider changes into volumes, disables the sound
// controls when there is no sound output, and gives the script five functions bound to it:
// "SaveOptions", "ToggleFullScreen", "ToggleSoundMute", "ToggleTutorial", "ToggleCustomCursor".
// Changes stay in memory until "SaveOptions" (or another save) writes them.
#include "gui/FadeWindow.h"
#include "platform/script/ScriptBinding.h"

class TKAZ_Options : public TGUI_FadeWindow {
public:
    TKAZ_Options();
    WINDOW_TYPE(TKAZ_Options)
    ~TKAZ_Options() override;
    void ConfigureAfterChildren(TWindowStyle& style) override;
    // kSliderValChanged from one of the two volume sliders.
    bool HandleMessage(const TMessage& message) override;

    // The script functions.
    void SaveOptions();
    void ToggleFullScreen();
    void ToggleSoundMute();
    void ToggleTutorial();
    void ToggleCustomCursor();

    // A slider's value (0..1) as the per-cent volume it stands for, rounded to the nearest.
    static float VolumeOfSlider(float value);

private:
    void SetControls();
    // Places the slider's knob and returns the value its place stands for.
    float PlaceKnob(TWindow* slider);

    // While the controls are set from the settings, the sliders' messages only place their
    // knobs: the volumes stay as stored, also one that lies in a slider's margin.
    bool mSettingControls = false;
    TScriptObjectRef<TKAZ_Options> mScriptSelf{*this};
};

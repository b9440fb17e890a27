#pragma once
// The main menu screen ("mainmenu" in the scripts). Its layout comes from its script; the class
// plays the menu music, fills the welcome text with the player's name, keeps the screen black
// until its fade-in begins, shows a one-time message when there is no sound output, and gives
// the scripts five functions bound to it: "SetWelcomeName", "Pause", "Resume", "CreateNewUser"
// and "PlayMenuMusic".
#include "gui/FadeWindow.h"
#include "platform/script/ScriptBinding.h"

class TKAZ_MainMenu : public TGUI_FadeWindow {
public:
    TKAZ_MainMenu();
    WINDOW_TYPE(TKAZ_MainMenu)
    ~TKAZ_MainMenu() override;
    void Configure(TWindowStyle& style) override;  // steps every 10 ms
    void RenderOverChildren() override;
    bool AnimateStep() override;

    // The script functions.
    // "layer0".."layer2" of the "welcome" text get the current player's name (or "defaultname").
    void SetWelcomeName();
    // Holds the screen still (no fade step, no sound check) with its animated objects.
    void Pause();
    void Resume();
    // A new player of that name, made current; a name left empty, blank or in use is refused.
    void CreateNewUser(const TSharedString& name);
    void PlayMenuMusic();

    bool IsPaused() const { return paused; }

    // Whether the no-sound message was shown in this run (once per run, however many menus).
    static bool soundMessageShown;

    // Fields, in order.
    bool paused = false;

private:
    void PauseAnimations(bool pause);

    TScriptObjectRef<TKAZ_MainMenu> mScriptSelf{*this};
};

#pragma once
// The player-choice screen: up to six toggle buttons "button0".."button5", one per profile (each
// with a text child "label"), a name entry "nameedit" and the action buttons, laid out by its
// script. Once its children exist it hands the script the player list through the script's own
// "UpdatePlayerChoices(current, count, names)", and gives the script five functions bound to
// it: "SetPlayerChoices", "GetCurrentSelectedProfile", "DeleteProfile", "AddProfile" and
// "CurrProfileChangeName". While it is on top, the entry's OK button ("okbutton") is enabled
// exactly while the entry holds a name that may be added.
#include "gui/FadeWindow.h"
#include "platform/script/ScriptBinding.h"

class TScript;

class TKAZ_ChoosePlayer : public TGUI_FadeWindow {
public:
    static constexpr int kShownPlayers = 6;

    TKAZ_ChoosePlayer();
    WINDOW_TYPE(TKAZ_ChoosePlayer)
    ~TKAZ_ChoosePlayer() override;
    void ConfigureAfterChildren(TWindowStyle& style) override;
    bool AnimateStep() override;

    // The script functions.
    void SetPlayerChoices();
    // The label of the first of "button0".."button5" that is toggled on; "" when none is.
    TSharedString GetCurrentSelectedProfile();
    void DeleteProfile(const TSharedString& name);
    // A new player of that name, made current; refused for a blank name or one in use.
    void AddProfile(const TSharedString& name);
    // The chosen player (GetCurrentSelectedProfile) takes the new name; refused likewise.
    void CurrProfileChangeName(const TSharedString& newName);

    // The OK button ("okbutton") follows the name entry ("nameedit").
    void UpdateOkButton();

    // Fields, in order.
    TScript* script = nullptr;

private:
    TScriptObjectRef<TKAZ_ChoosePlayer> mScriptSelf{*this};
};

#include "screens/ChoosePlayer.h"

#include <string>
#include <vector>

#include "frame/ProfileManager.h"
#include "gui/MenuButton.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TText.h"
#include "platform/windows/TTextEdit.h"
#include "platform/windows/TWindowManager.h"
#include "screens/PlayerNames.h"

namespace {

// A menu button shows its disabled look; any other window just stops taking presses.
void SetButtonEnabled(TWindow* button, bool enabled) {
    if (TGUI_MenuButton* menuButton = WindowCast<TGUI_MenuButton>(button)) {
        if (menuButton->IsButtonEnabled() != enabled) menuButton->SetEnabled(enabled);
    } else if (button && button->IsEnabled() != enabled) {
        button->Enable(enabled);
        TWindowManager::Instance()->RequestRedraw();
    }
}

}  // namespace

TKAZ_ChoosePlayer::TKAZ_ChoosePlayer() {
    script = TWindowManager::Instance()->WindowScript();
    TScript& s = *script;
    RegisterScriptMethod(s, "SetPlayerChoices", mScriptSelf, &TKAZ_ChoosePlayer::SetPlayerChoices);
    RegisterScriptMethod(s, "GetCurrentSelectedProfile", mScriptSelf, &TKAZ_ChoosePlayer::GetCurrentSelectedProfile);
    RegisterScriptMethod(s, "DeleteProfile", mScriptSelf, &TKAZ_ChoosePlayer::DeleteProfile);
    RegisterScriptMethod(s, "AddProfile", mScriptSelf, &TKAZ_ChoosePlayer::AddProfile);
    RegisterScriptMethod(s, "CurrProfileChangeName", mScriptSelf, &TKAZ_ChoosePlayer::CurrProfileChangeName);
}

// The bindings go with this screen only: a later screen's registrations are its own.
TKAZ_ChoosePlayer::~TKAZ_ChoosePlayer() { mScriptSelf.Clear(); }

void TKAZ_ChoosePlayer::ConfigureAfterChildren(TWindowStyle& style) {
    TWindow::ConfigureAfterChildren(style);
    // The players' names are shown as they were typed, never read as markup.
    for (int i = 0; i < kShownPlayers; ++i)
        if (TWindow* button = FindDescendant(TSharedString::Format("button%d", i), -1))
            if (TText* label = WindowCast<TText>(button->FindDescendant("label", -1))) label->SetLiteral(true);
    // The children start at the screen's alpha: a frame drawn before the first step would show
    // them fully opaque over a screen that has not begun to fade in.
    ApplyFader();
    SetPlayerChoices();
    UpdateOkButton();
}

bool TKAZ_ChoosePlayer::AnimateStep() {
    TGUI_FadeWindow::AnimateStep();
    UpdateOkButton();
    return true;
}

void TKAZ_ChoosePlayer::SetPlayerChoices() {
    std::vector<TSharedString> names;
    for (int i = 0; i < gProfileManager.GetProfileCount(); ++i) names.push_back(gProfileManager.GetProfileName(i));
    if (script)
        script->DoLuaString(PlayerChoicesCall(gProfileManager.GetCurrentProfileIndex(), names, kShownPlayers));
}

TSharedString TKAZ_ChoosePlayer::GetCurrentSelectedProfile() {
    for (int i = 0; i < kShownPlayers; ++i) {
        TButton* button = WindowCast<TButton>(FindDescendant(TSharedString::Format("button%d", i), -1));
        if (button && button->GetToggleState()) return button->GetLabel();
    }
    return TSharedString();
}

void TKAZ_ChoosePlayer::DeleteProfile(const TSharedString& name) { gProfileManager.DeleteProfile(name); }

void TKAZ_ChoosePlayer::AddProfile(const TSharedString& name) {
    CreatePlayer(name);
    UpdateOkButton();
}

void TKAZ_ChoosePlayer::CurrProfileChangeName(const TSharedString& newName) {
    RenamePlayer(GetCurrentSelectedProfile(), newName);
    UpdateOkButton();
}

void TKAZ_ChoosePlayer::UpdateOkButton() {
    TTextEdit* entry = WindowCast<TTextEdit>(FindDescendant("nameedit", -1));
    if (!entry) return;
    const bool allowed = IsNewPlayerNameAllowed(entry->GetText());
    SetButtonEnabled(FindDescendant("okbutton", -1), allowed);
    SetButtonEnabled(FindDescendant("renamebutton", -1), allowed && !GetCurrentSelectedProfile().IsEmpty());
}

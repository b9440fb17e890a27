/*
 * Runs the main menu's fade, music, welcome text and pause state. The constructor binds the script
 * functions and starts the music, and Configure then starts the steps that drive the fade.
 * AnimateStep looks for a sound device only after the fade-in is complete. Pausing sets a flag
 * that stops those steps and separately passes the state on to the animated children, which have
 * animations of their own.
 */
#include "screens/MainMenu.h"

#include "frame/ProfileManager.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "gui/AnchorAnim.h"
#include "gui/AnimObject.h"
#include "platform/core/Config.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/TWindowSpider.h"
#include "screens/PlayerNames.h"
#include "screens/ScreenCommands.h"

// Static, so that a menu created later in the same run still knows the message was shown.
bool TKAZ_MainMenu::soundMessageShown = false;

TKAZ_MainMenu::TKAZ_MainMenu() {
    TScript& script = *TWindowManager::Instance()->WindowScript();
    RegisterScriptMethod(script, "SetWelcomeName", mScriptSelf, &TKAZ_MainMenu::SetWelcomeName);
    RegisterScriptMethod(script, "Pause", mScriptSelf, &TKAZ_MainMenu::Pause);
    RegisterScriptMethod(script, "Resume", mScriptSelf, &TKAZ_MainMenu::Resume);
    RegisterScriptMethod(script, "CreateNewUser", mScriptSelf, &TKAZ_MainMenu::CreateNewUser);
    RegisterScriptMethod(script, "PlayMenuMusic", mScriptSelf, &TKAZ_MainMenu::PlayMenuMusic);
    paused = false;
    PlayMenuMusic();
    SetConfig("vsync", "1");
}

// The bindings go with this menu only: a later menu's registrations are its own.
TKAZ_MainMenu::~TKAZ_MainMenu() { mScriptSelf.Clear(); }

void TKAZ_MainMenu::Configure(TWindowStyle& style) {
    TGUI_FadeWindow::Configure(style);
    StartWindowAnim(10, true, true, false);
}

bool TKAZ_MainMenu::AnimateStep() {
    // Returning before the base step freezes the fade at its current alpha, and Resume lets it go
    // on from there.
    if (paused) return true;
    TGUI_FadeWindow::AnimateStep();
    if (currentAlpha == 1.0f && !soundMessageShown && !ScreenHasSoundDevice()) {
        // Set before the message is shown, so that a step taken during that call could not show it
        // a second time.
        soundMessageShown = true;
        ScreenShowSoundMessage();
    }
    return true;
}

void TKAZ_MainMenu::RenderOverChildren() {
    // This runs after the children are drawn, so the black rectangle covers them too.
    if (currentAlpha != 0.0f) return;
    // Black until the fade-in has begun, and again once faded out.
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0, 0, 0, 1), false);
    renderer->End2d();
}

// The stored profile name is used only if it is not empty and at least one profile exists;
// otherwise the text table's "defaultname" replaces it. If that is empty too, the layers keep the
// text they have. Layers that are not found are skipped.
void TKAZ_MainMenu::SetWelcomeName() {
    TText* welcome = WindowCast<TText>(FindDescendant("welcome", -1));
    if (!welcome) return;
    const TQESettings* settings = TQESettings::GetInstance();
    TSharedString name = settings ? settings->currentProfileName : TSharedString();
    if (name.IsEmpty() || gProfileManager.GetProfileCount() == 0)
        name = TPlatform::Instance()->TextTable()->GetString("defaultname");
    if (name.IsEmpty()) return;
    for (const char* layer : {"layer0", "layer1", "layer2"}) {
        if (TText* text = WindowCast<TText>(welcome->FindDescendant(layer, -1))) {
            // A name is shown as it was typed, never read as markup.
            text->SetLiteral(true);
            text->SetText(name);
        }
    }
}

void TKAZ_MainMenu::Pause() {
    // A repeated Pause does nothing, so the child animations get one pause call for each change of
    // state, and likewise for Resume.
    if (paused) return;
    paused = true;
    PauseAnimations(true);
}

void TKAZ_MainMenu::Resume() {
    if (!paused) return;
    paused = false;
    PauseAnimations(false);
}

// Only the direct children: the menu's own decorations.
class TAnimObjectPauser : public TWindowSpider {
public:
    explicit TAnimObjectPauser(bool pause) : mPause(pause) {}
    bool VisitWindow(TWindow* window) override {
        // Children that are not animated objects, or have no animation at the moment, are passed
        // over.
        if (TGUI_AnimObject* object = WindowCast<TGUI_AnimObject>(window))
            if (GUI_AnchorAnim* animation = object->GetAnimation()) animation->Pause(mPause);
        return true;
    }

private:
    bool mPause;
};

void TKAZ_MainMenu::PauseAnimations(bool pause) {
    TAnimObjectPauser pauser(pause);
    ForEachChild(pauser, true);
}

// The result of CreatePlayer is dropped, so the script is not told whether the name was refused.
void TKAZ_MainMenu::CreateNewUser(const TSharedString& name) { CreatePlayer(name); }

void TKAZ_MainMenu::PlayMenuMusic() {
    gSoundChannels.PlayMusic("audio/bg/menu.ogg", true);
    gSoundChannels.PlayAmbience("audio/snd_tracks/menu.ogg", true);
}

// The HUD's life per level, its state switches and locks, the bag flags, the overlays and the
// per-frame step.
#include "hud/GameInterface.h"

#include "frame/SoundChannels.h"
#include "hud/CameraState.h"
#include "hud/GameInventory.h"
#include "hud/HudPictures.h"
#include "hud/TaskListState.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TAnimatedTexture.h"
#include "play/GameContext.h"
#include "play/TutorialCodes.h"

namespace {

TTextureRef Picture(const char* name) { return TTexture::Get(TSharedString("assets/interface/") + name, 0); }

TAnimatedSpriteRef NewAnim(const char* file) {
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get(file));
    return anim;
}

TSharedString LocalText(const TSharedString& label) { return TPlatform::Instance()->TextTable()->GetString(label); }

// Moves `value` by `step` toward `target`, not past it.
float Toward(float value, float target, float step) {
    // A value equal to the target takes the second line and comes back unchanged. With step 0.04
    // and target 1, 0.95 becomes 0.99 and then exactly 1; the step must not be negative.
    if (value < target) return value + step > target ? target : value + step;
    return value - step < target ? target : value - step;
}

}  // namespace

TQEGameInterface::TQEGameInterface() {}

TQEGameInterface::~TQEGameInterface() { Release(); }

// ---------------------------------------------------------------- loading

void TQEGameInterface::Load(int step) {
    if (step == 0) {
        overlayAlpha = 0.0f;
        bagHighlight = 0.0f;
        stateAlpha = 1.0f;
        paused = false;
        overlayShown = false;
        locked = false;
        bagFade = 0.0f;
        bagHovered = false;
        bagOpen = false;
        // requestedState needs no reset: Update reads it only during a fade-out, and SetState
        // writes it before starting one.
        currentState = kHudTaskList;
        statePhase = 0;
        bagEnabled = true;
        LoadButtonPictures();
        return;
    }
    if (step != 1) return;

    TQEGameInterfaceStateTask::CreateShared(states[kHudTaskList]);
    TQEGameInterfaceStateCamera::CreateShared(states[kHudCamera]);
    // The phone (slot 2) comes with its state; its slot stays empty, so SetState refuses it.
    caseAnim = NewAnim("assets/interface/common/case.xml");
    panelFrameImage = Picture("int_13");
    caseShadowImage = Picture("common/case_shadow");
    hintTimerAnim = NewAnim("interface/hint_timer.xml");
    panelImage = Picture("int_00");

    // LoadButtonPictures gives the menu button its pictures but places just the first four
    // buttons, so its place and pulse are set here. From 0 in mode 1 the pulse reaches 1 in a
    // third of a second.
    SGameButton& menu = buttons[kHudMenuButton];
    menu.pulse = 0.0f;
    menu.enabled = true;
    menu.pulseMode = 1;
    menu.hovered = false;
    menu.x = 926;
    menu.y = 745;

    for (int i = 0; i < 3; ++i)
        if (states[i]) states[i]->Load();
    hintTimer = 0;
    hintRecharge = 60000;
    MakeCaptions();
}

void TQEGameInterface::LoadButtonPictures() {
    struct SPictures {
        const char* hover;
        const char* normal;
        const char* disabled;
    };
    // Rows follow EHudButton, since the row index is also the index into buttons. The menu button
    // has no disabled picture and gets an empty reference.
    static const SPictures kPictures[kHudButtonCount] = {
        {"int_07_", "int_07", "int_07_1"},
        {"int_09_", "int_09", "int_09_1"},
        {"int_08_", "int_08", "int_08_1"},
        {"int_10_", "int_10", "int_10_1"},
        {"button_menu2", "button_menu1", nullptr},
    };
    for (int i = 0; i < kHudButtonCount; ++i) {
        SGameButton& b = buttons[i];
        b.hoverImage = Picture(kPictures[i].hover);
        b.normalImage = Picture(kPictures[i].normal);
        b.disabledImage = kPictures[i].disabled ? Picture(kPictures[i].disabled) : TTextureRef();
    }
    // The hint and the three mode buttons sit side by side on one line, each growing into view.
    // The phone button gets the place between the task-list and camera buttons, inside the
    // panel: left at x 0 it would sit in the scene and catch presses there.
    const int lefts[4] = {866, 896, 920, 944};
    for (int i = 0; i < 4; ++i) {
        SGameButton& b = buttons[i];
        b.pulse = 0.0f;
        b.pulseMode = 1;
        b.hovered = false;
        b.enabled = true;
        // A button's x and y are its centre, while these numbers are left and top edges, so half
        // the picture is added: a hover picture 30 wide at left 866 gives x = 881.
        b.x = lefts[i] + hudpictures::Width(b.hoverImage) / 2;
        b.y = 497 + hudpictures::Height(b.hoverImage) / 2;
    }
}

void TQEGameInterface::MakeCaptions() {
    const int centred = kHAlignCenter | kVAlignCenter;
    menuCaption.reset(TTextLayout::Create("<outline size=\"1\" color=\"ab9d79\"><b>" + LocalText("menu") +
                                              "</b></outline>",
                                          140, 50, centred, "fonts/arial.mvec", 26, TRgbaColor(1, 1, 1, 1)));
    menuCaption->SetColor(TRgbaColor(0.06f, 0.06f, 0.01f, 0.9f));
    hintCaption.reset(TTextLayout::Create("<outline size=\"1\" color=\"000000\"><b>" +
                                              LocalText(TSharedString::Format("inteface_btn_%d", 0)) + "</b></outline>",
                                          160, 40, centred, "fonts/arial.mvec", 16,
                                          TRgbaColor(0.9f, 0.9f, 0.9f, 1.0f)));
}

void TQEGameInterface::Release() {
    if (caseAnim) caseAnim->Die();
    if (hintTimerAnim) hintTimerAnim->Die();
    menuCaption.reset();
    hintCaption.reset();
    hintTimerAnim.reset();
    caseAnim.reset();
    // The states stay until the next Load(1) replaces them; each release is safe to repeat.
    for (TQEGameInterfaceStateRef& state : states)
        if (state) state->Release();
    overlays.clear();
}

// ---------------------------------------------------------------- states

TQEGameInterfaceStateRef TQEGameInterface::GetState(int index) const {
    if (index < 0 || index >= kStateSlots) return TQEGameInterfaceStateRef();
    return states[index];
}

TQEGameInterfaceStateTask* TQEGameInterface::GetTaskState() const {
    const TQEGameInterfaceStateRef& slot = states[kHudTaskList];
    // The tag check is what makes the cast below valid: the slot is typed as the base class, and
    // an empty slot or a different state gives null.
    if (!slot || !slot->HasTypeTag(TQEGameInterfaceStateTask::TypeTag())) return nullptr;
    return static_cast<TQEGameInterfaceStateTask*>(slot.get());
}

TQEGameInterfaceStateCamera* TQEGameInterface::GetCameraState() const {
    const TQEGameInterfaceStateRef& slot = states[kHudCamera];
    if (!slot || !slot->HasTypeTag(TQEGameInterfaceStateCamera::TypeTag())) return nullptr;
    return static_cast<TQEGameInterfaceStateCamera*>(slot.get());
}

void TQEGameInterface::SetState(int index) {
    if (locked || index < 0 || index > kHudPhone || !states[index]) return;
    requestedState = index;
    // A switch under way then ends back in the current state.
    if (index == currentState) return;
    // Update steps only the current state, so the hidden camera's slots may be out of date. Its
    // Update comes first because it sets shotRoom, and TakeSnapshot returns at once while that is
    // empty. A step of 0 seconds moves no photo along.
    if (index == kHudCamera)
        if (TQEGameInterfaceStateCamera* camera = GetCameraState()) {
            // The present room at once: the shot's slots, then the pictures to cut photos from.
            camera->Update(0.0f);
            camera->RenderRoom();
            camera->TakeSnapshot();
        }
    statePhase = 1;
}

void TQEGameInterface::SetMode(int kind) {
    // An earlier lock has to go first, or the SetState below would be refused; the new lock is set
    // only after the switch has been requested.
    locked = false;
    if (kind < 0) {
        // The range covers the three mode buttons, 1 to 3, and leaves hint and menu alone.
        // Unlocking keeps the state that is showing.
        for (int b = kHudTaskListButton; b <= kHudCameraButton; ++b) buttons[b].enabled = true;
        return;
    }
    for (int b = kHudTaskListButton; b <= kHudCameraButton; ++b) buttons[b].enabled = false;
    if (kind == kHudTaskList) buttons[kHudTaskListButton].enabled = true;
    if (kind == kHudCamera) buttons[kHudCameraButton].enabled = true;
    if (kind == kHudPhone) buttons[kHudPhoneButton].enabled = true;
    SetState(kind);
    locked = true;
}

// ---------------------------------------------------------------- bag and overlays

void TQEGameInterface::ToggleBag(int how) {
    const bool open = how == -1 ? !bagOpen : how == 1;
    bagOpen = open;
    // Closing ends here. Opening goes on even when the bag was already open, so a repeated call
    // with 1 notifies the tutorial and plays the sound again.
    if (!open) return;
    if (TQEGameInventory* bag = gGameContext.inventory) bag->ResetAutoClose();
    gGameContext.tutorial.Notify(kTutorialCase, TSharedString());
    gSoundChannels.PlaySfx("audio/sfx/openbag.ogg");
}

// Unlike ToggleBag this neither notifies the tutorial nor plays a sound. Without an inventory just
// the flag changes and ms is dropped.
void TQEGameInterface::SetBagOpen(bool open, int ms) {
    bagOpen = open;
    if (TQEGameInventory* bag = gGameContext.inventory) {
        bag->autoCloseTime = ms;
        bag->ResetAutoClose();
    }
}

void TQEGameInterface::ShowOverlay(bool show, const TSharedString& name, int x, int y) {
    overlayShown = show;
    if (!show) {
        buttons[kHudPhoneButton].enabled = true;
        buttons[kHudCameraButton].enabled = true;
        // The list stays until the fade-out has ended.
        return;
    }
    SHudOverlay overlay;
    overlay.name = name;
    overlay.x = x;
    overlay.y = y;
    overlay.image = TTexture::Get(name, 0);
    overlays.push_back(overlay);
    buttons[kHudPhoneButton].enabled = false;
    buttons[kHudCameraButton].enabled = false;
    // The overlays share one alpha. Only the first starts from nothing; one added to a list that
    // is still showing or fading out takes the present alpha, and in the second case the older
    // pictures come back with it.
    if (overlays.size() == 1) overlayAlpha = 0.0f;
}

// ---------------------------------------------------------------- frame step

void TQEGameInterface::Update(float dt) {
    bagFade = Toward(bagFade, bagEnabled ? 1.0f : 0.0f, 2.0f * dt);
    // Disabling the bag also closes it at the next step, however it was opened.
    bagOpen = bagOpen && bagEnabled;
    // The highlight settles at 1 while open, 0.4 while hovered and 0 otherwise. Closing can pass
    // the hover level by part of a step: with dt 0.02, 0.42 drops to 0.38, and the hover branch
    // brings it back to 0.4 on the next step.
    if (bagOpen) {
        bagHighlight = Toward(bagHighlight, 1.0f, 2.0f * dt);
    } else if (bagHighlight > 0.4f) {
        bagHighlight -= 2.0f * dt;  // toward the hover level; the branches below take over there
    } else if (bagHovered) {
        bagHighlight = Toward(bagHighlight, 0.4f, 2.0f * dt);
    } else {
        bagHighlight = Toward(bagHighlight, 0.0f, dt);
    }

    if (TQEGameInterfaceState* state = GetState(currentState).get()) state->Update(dt);

    if (statePhase == 0) {
        stateAlpha = Toward(stateAlpha, 1.0f, 3.0f * dt);
    } else {
        stateAlpha -= 3.0f * dt;
        // A fade lasts about a third of a second each way. With dt 0.1 the alpha goes from 1 to
        // 0.7, 0.4, 0.1 and then below 0, so the swap falls on the fourth step.
        if (stateAlpha < 0.0f) {
            stateAlpha = 0.0f;
            statePhase = 0;
            currentState = requestedState;  // the new state fades in from nothing
        }
    }

    for (SGameButton& b : buttons) b.UpdatePulse(dt);

    SGameButton& hint = buttons[kHudHintButton];
    if (hintTimer > 0 && !paused) hintTimer -= static_cast<int>(dt * 1000.0f);
    // This runs while paused too, and it enables the hint whenever no time is left, so whoever
    // disables the button must set hintTimer above 0 to keep it off.
    if (hintTimer <= 0 && !hint.enabled) {
        hintTimer = 0;
        hint.enabled = true;
    }

    if (overlayShown) {
        overlayAlpha = Toward(overlayAlpha, 1.0f, 2.0f * dt);
    } else if (overlayAlpha > 0.0f) {
        overlayAlpha -= 2.0f * dt;
        if (overlayAlpha <= 0.0f) {
            overlayAlpha = 0.0f;
            // From full opacity the pictures go about half a second after ShowOverlay(false).
            overlays.clear();
        }
    }
}

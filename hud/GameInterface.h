#pragma once
// The HUD: the panel right of x = 816 during play. It draws the panel, shows one of its states
// (task list, camera, phone) in the middle and fades between them, and owns what stays
// whatever the state: the hint button with its 60 s recharge, the menu button, the bag icon
// whose area opens and closes the bag, and overlay pictures that level tasks show.
//
// One HUD lives for the whole run (a local of the main function, reached through
// gGameContext.gameInterface); Load makes its contents for a level and Release drops them.
#include <vector>

#include "hud/GameButton.h"
#include "hud/GameInterfaceState.h"
#include "hud/OwnedTextLayout.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TQEGameInterfaceStateCamera;
class TQEGameInterfaceStateTask;

// The HUD states, by slot.
enum EHudState {
    kHudTaskList = 0,
    kHudCamera = 1,
    kHudPhone = 2,
};

// The HUD's buttons, by index.
enum EHudButton {
    kHudHintButton = 0,
    kHudTaskListButton = 1,
    kHudPhoneButton = 2,
    kHudCameraButton = 3,
    kHudMenuButton = 4,
    kHudButtonCount = 5,
};

// A picture a level task shows over the HUD, centred at (x, y).
struct SHudOverlay {
    TSharedString name;
    int x = 0;
    int y = 0;
    TTextureRef image;
};

class TQEGameInterface {
public:
    // The panel starts here; the scene lies left of it.
    static constexpr int kPanelLeft = 816;
    static constexpr int kStateSlots = 4;

    TQEGameInterface();
    virtual ~TQEGameInterface();
    TQEGameInterface(const TQEGameInterface&) = delete;
    TQEGameInterface& operator=(const TQEGameInterface&) = delete;

    // Virtual operations, in slot order.
    virtual void Draw();
    // Step 0 (flags, button pictures and places) and step 1 (states, sprites, menu button,
    // recharge, captions) of the level loader; other steps do nothing.
    virtual void Load(int step);
    // A left press anywhere on the game window; the game window ignores the result.
    virtual bool OnMouseDown(const TIntPoint& point);
    // Always false.
    virtual bool OnMouseMove(const TIntPoint& point);
    // Asks for another state: refused while locked, for an index outside 0..2 or an empty slot.
    virtual void SetState(int index);
    virtual void Update(float seconds);
    // Drops the level's contents; harmless to repeat (a level's end, then shut-down).
    virtual void Release();
    // The menu button's action (also called by the dressing game, which shows the button).
    virtual void OnButtonClick(const TIntPoint& point);
    // The first button in index order that the point hits, or -1.
    virtual int HitButton(int x, int y);

    // A copy of state slot `index`; empty outside 0..3.
    TQEGameInterfaceStateRef GetState(int index) const;
    // Slot 0 as the task list it holds; null before Load(1).
    TQEGameInterfaceStateTask* GetTaskState() const;
    // Slot 1 as the camera it holds; null before Load(1).
    TQEGameInterfaceStateCamera* GetCameraState() const;
    // Kind below 0 unlocks (the mode buttons on); 0, 1 or 2 switches to that state and locks
    // there until the next SetMode.
    void SetMode(int kind);
    // -1 toggles, 1 opens, anything else closes.
    void ToggleBag(int how);
    // Opens or closes the bag, which then closes by itself after `ms`.
    void SetBagOpen(bool open, int ms);
    void ShowOverlay(bool show, const TSharedString& name, int x, int y);
    void UpdateMenuButton(float seconds);
    // The hover of the menu button for the point; the hover sound's channel or 0.
    int HoverMenuButton(const TIntPoint& point);
    // The menu button and its caption (inside the caller's 2D block).
    void DrawMenuButton();
    // Left of the panel clears the bag hover and the hover of buttons 0 to 3; every state
    // gets the point.
    void BroadcastMousePos(int x, int y);

    // Fields, in order.
    TSharedString dialledNumber;  // the last call made on the phone keypad
    bool bagOpen = false;         // the game window copies it into the bag every frame
    bool bagEnabled = false;      // the bag icon shows and its area works
    SGameButton buttons[kHudButtonCount];
    bool locked = false;          // set by SetMode(0..2): SetState is refused
    TOwnedTextLayout hintCaption;
    TOwnedTextLayout menuCaption;
    TTextureRef panelFrameImage;
    TAnimatedSpriteRef hintTimerAnim;  // the recharge clock, frames 0..59
    TTextureRef panelImage;
    bool bagHovered = false;
    float bagHighlight = 0.0f;  // selects the bag icon's frame
    float bagFade = 0.0f;       // the bag icon's opacity, following bagEnabled
    int hintTimer = 0;          // ms of recharge left; 0 = ready
    int hintRecharge = 60000;
    float overlayAlpha = 0.0f;
    int statePhase = 0;     // 0 fading in or shown, 1 fading out before a switch
    int currentState = kHudTaskList;
    int requestedState = kHudTaskList;
    float stateAlpha = 1.0f;
    TAnimatedSpriteRef caseAnim;  // the bag icon; its frame follows bagHighlight
    TTextureRef caseShadowImage;
    bool paused = false;  // the hint recharge stands still ("PauseGame")
    TQEGameInterfaceStateRef states[kStateSlots];  // slot 3 stays empty
    std::vector<SHudOverlay> overlays;              // in the order they were shown
    bool overlayShown = false;

private:
    void LoadButtonPictures();
    void MakeCaptions();
    void PressHint();
    // Whether a mini-game other than the four small ones is shown: the HUD then takes no input.
    static bool LargeGameShown();
};

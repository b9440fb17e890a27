#pragma once
// The dressing and gadget game ("Disguise"), a full-screen mini-game: the player drags items from
// the panel at the bottom onto their places in a picture (the pieces of a disguise, or gadgets
// into a box), pushing the other panel items aside on the way. An item is placed when it is let
// go inside its drop box once the items it waits for have left the panel; otherwise it falls back
// into the panel, with a dialog and the error sound when it was let go outside the panel. The game
// is won when every slot holds the item it expects; 2 s later it ends and fades out as a picture.
// The skip button, usable after 90 s, places everything. Started by "Disguise=<level file>": a
// path containing "disguise" plays the dressing kind, any other the gadget kind.
//
// The game covers the HUD, so it draws the HUD's menu button itself and passes it presses and
// moves, which keeps the pause menu in reach.
#include <vector>

#include "hud/MiniGameSkipButton.h"
#include "hud/OwnedTextLayout.h"
#include "minigames/DisguiseItems.h"
#include "minigames/MiniGameBase.h"
#include "platform/core/Geometry.h"
#include "platform/video/TTexture.h"

// A circle of the pushes between panel items.
struct SDisguiseCircle {
    float x = 0.0f, y = 0.0f, r = 0.0f;
};

// How far `a` must move away from `b` so that the two circles no longer overlap: `out` points
// from b's centre toward a's with the overlap as its length. False (out unchanged) when they do
// not overlap or their centres coincide.
bool ResolveCircleOverlap(const SDisguiseCircle& a, const SDisguiseCircle& b, TVec2& out);

class TKAZ_MiniGameDisguise : public TQEMiniGameBase {
public:
    // The panel area items are laid out in and fall back to.
    static constexpr int kPanelLeft = 198;
    static constexpr int kPanelRight = 668;
    static constexpr int kPanelTop = 660;
    static constexpr int kPanelBottom = 768;
    // A returned item's picture falls to here and is gone.
    static constexpr float kFallEnd = 750.0f;
    // Placements past the seventh play the last placement sound again.
    static constexpr int kPlaceSounds = 6;
    static constexpr float kClosingSeconds = 2.0f;
    static const char* const kDefaultDialog;

    TKAZ_MiniGameDisguise() = default;
    ~TKAZ_MiniGameDisguise() override;
    TKAZ_MiniGameDisguise(const TKAZ_MiniGameDisguise&) = delete;
    TKAZ_MiniGameDisguise& operator=(const TKAZ_MiniGameDisguise&) = delete;

    static TQEMiniGameRef CreateShared();

    // Reads the level file the parameter names and deals its items into the panel (shuffled
    // and laid out with rand()); the skip button is locked for 90 s.
    void Start(const TSharedString& parameter) override;
    // Ends the placed animations, drops the items, slots and labels, and lets go of a held item;
    // harmless to repeat and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    void Update(float seconds) override;
    // All five return false: the registry reports every event as not taken anyway.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;
    bool OnMouseUp(const TIntPoint& point) override;
    // Lets a held item go where the pointer was last seen.
    void OnMouseLeave() override;
    bool OnMouseButton(const TIntPoint& point, int code) override { return false; }

    // The item leaves the panel into a slot that expects its key: the first empty one, else the
    // first one. An item that no slot expects, or that has left the panel, stays as it is.
    void PlaceItem(int index);
    // Wins when every slot holds what it expects: the win sound, and the game ends 2 s later.
    void CheckWin();
    // The items of that key at their places: their black silhouettes, then the `rank`th placed
    // one (so the second slot of a key shows the second placed item of that key).
    void DrawSlotItems(const TSharedString& key, float alpha, int rank = 0);

    bool IsHolding() const { return HeldItem() != nullptr; }
    // The item being dragged, or null.
    SDisguiseItem* HeldItem();
    const SDisguiseItem* HeldItem() const;

    // Fields, in order.
    std::vector<SDisguiseItem> items;
    std::vector<SDisguiseSlot> slots;
    TSharedString levelFile;
    bool disguiseMode = false;
    bool tutorialDisguise = false;
    bool tutorialGadget = false;
    bool firstPressDone = false;
    bool firstPlacementDone = false;
    int placeCount = 0;         // chooses the placement sound of the dressing kind
    bool won = false;           // since the win, also while the ended game fades out
    float closingTimer = 0.0f;  // 2 after the win, counting down to the end
    TTextureRef snapshot;       // the won game, shown while it fades out
    TTextureRef backImage;
    TTextureRef panelImage;
    TTextureRef frameImage;
    SMiniGameSkipButton skipButton;  // its lockLeft is the skip charge
    TOwnedTextLayout skipLabel;
    TOwnedTextLayout modeLabel;
    TIntPoint lastMousePos;
    // The drag: the held item's index in `items` (-1 none), the pointer's offset from its centre
    // at the press, its last move (old position minus new), the length of the last push and the
    // pointer's height at the last returned drop.
    int heldIndex = -1;
    TIntPoint grabOffset;
    TVec2 dragDelta;
    float lastPushLength = 0.0f;
    int fallStartY = 0;

private:
    void ClearDrag();
    void BuildItems(const std::vector<SDisguiseItem>& read);
    void DealItems();
    // A new random height in the panel for a picture `h` high (its centre).
    static int RandomPanelY(int h);
    void Win();
    void PressSkip();
    void DropHeld(const TIntPoint& point);
    bool PrerequisitesMet(const SDisguiseItem& item) const;
    bool HasSlotFor(const TSharedString& key) const;
    void PushOthers();
};

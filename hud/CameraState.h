#pragma once
// HUD state 1, the camera. While a photo ("Shot") task is active, its objects wait in up to
// eight slots of the panel as empty frames with their captions. A click on one in the scene
// (judged by the level logic, which deactivates the object) makes its photo: an 88 x 88 square
// of a fresh picture of the room around the object, shaped by the slot mask, which appears on
// the object and flies, turning once, into its slot. Once every listed object is photographed
// and landed, the photos shrink away together.
#include <cstdint>

#include "hud/GameInterfaceState.h"
#include "hud/OwnedTextLayout.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TTexture.h"

// One photo slot of the panel.
struct SCameraPhoto {
    enum { kEmpty = 0, kWaiting = 2, kTaken = 3, kFading = 4 };

    uint8_t state = kEmpty;
    float progress = 0.0f;  // waiting: caption opacity; taken: 0 -> 1 over the flight; fading: 1 -> 0
    int object = -1;        // index of the scene object; -1 for a slot never used
    int sceneX = 0;         // the object's place on the screen, where the photo starts
    int sceneY = 0;
    TTextureRef image;  // the 88 x 88 photo
    TOwnedTextLayout caption;
};

class TQEGameInterfaceStateCamera : public TQEGameInterfaceState {
public:
    enum { kSlotCount = 8 };
    static constexpr int kPhotoSize = 88;
    // The snapshots are this square; the room's picture fills their top 1024 x 768.
    static constexpr int kSnapshotSize = 1024;
    static constexpr int kRoomWidth = 1024;
    static constexpr int kRoomHeight = 768;

    TYPE_TAGGED(TQEGameInterfaceStateCamera)
    static void CreateShared(TQEGameInterfaceStateRef& out);
    ~TQEGameInterfaceStateCamera() override;

    void Draw(float fade) override;
    void Load() override;
    void Update(float seconds) override;
    // Clicks on objects reach the level logic through the room.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;
    // Drops the snapshots and the frame picture; nothing is drawn until the next Load.
    void Release() override;
    // The shot's room into shotSnapshot, while a shot is listed.
    virtual void TakeSnapshot();
    virtual void DrawPhotos(float fade);

    // The current room into roomSnapshot; the photos that are taken are cut again from it.
    void RenderRoom();
    // Cuts slot i's photo out of roomSnapshot around the slot's scene place and masks it.
    void MakePhoto(int slot);
    // The pixel rectangle (sx0, sy0)-(sx1, sy1) of `texture` stretched over the w x h screen
    // rectangle at (x, y); what lies outside the texture stays transparent.
    static void DrawTexturedQuad(float x, float y, float w, float h, int sx0, int sy0, int sx1, int sy1,
                                 const TTextureRef& texture, float alpha);
    // The centre of slot i's cell: two columns of four under each other.
    static TIntPoint SlotCentre(int slot);

    // Fields, in order.
    SCameraPhoto photos[kSlotCount];
    TTextureRef roomSnapshot;  // the last picture of the current room
    TTextureRef shotSnapshot;  // the last picture of the shot's room
    TTextureRef photoFrameImage;
    TTextureRef photoMaskImage;  // its alpha shapes every photo
    TTextureRef emptySlotImage;
    TSharedString shotRoom;  // Location of the listed objects; empty while no shot is listed
    bool redo = false;       // a render target could not be begun: render again next update

private:
    TQEGameInterfaceStateCamera() = default;
    // The room drawn into a fresh 1024 x 768 picture and copied into `snapshot`; false when no
    // render target could be begun.
    bool RenderInto(const TTextureRef& snapshot, const TSharedString* roomName);
    // Slots for the active objects of the first active photo task.
    void ListShot();
    void GiveSlot(int object);
    void StepSlots(float dt);
    void DrawPhoto(const SCameraPhoto& photo, const TIntPoint& cell, float fade);
};

#pragma once
// HUD state 2, the phone: a keypad on the HUD panel on which the player types a number of up
// to 12 characters and presses the call key. A call rings ("audio/sfx/numbercall.ogg"), lights
// the call light and hands the number to the HUD's dialledNumber, where the phone game judges
// it. Once the ring has ended the light goes out, the number is cleared and, unless a mini-game
// shows, the phone dialog plays.
#include <boost/weak_ptr.hpp>

#include "hud/GameButton.h"
#include "hud/GameInterfaceState.h"
#include "hud/OwnedTextLayout.h"
#include "platform/audio/TSoundInstance.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TQEGameInterfaceStatePhone : public TQEGameInterfaceState {
public:
    // The keypad, by index: 0-8 the digits 1-9, then star, zero, hash, call and delete.
    enum {
        kKeyStar = 9,
        kKeyZero = 10,
        kKeyHash = 11,
        kKeyCall = 12,
        kKeyDelete = 13,
        kKeyCount = 14,
    };
    static constexpr int kMaxDigits = 12;

    TYPE_TAGGED(TQEGameInterfaceStatePhone)
    // The state writes its calls into `hudNumber` (the HUD's dialledNumber), which must
    // outlive it. Nothing is loaded before Load.
    static void CreateShared(TQEGameInterfaceStateRef& out, TSharedString& hudNumber);

    void Draw(float fade) override;
    void Load() override;
    void Update(float seconds) override;
    // Both always return false: the HUD goes on with its own buttons.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;
    // Safe to repeat; the key pictures stay until the state goes.
    void Release() override;

    // The first key, in index order, that the point hits; -1 for none.
    int HitKey(int x, int y) const;
    // Whether the ring of the last call still sounds; reports the end only once (callChannel
    // goes back to -1).
    bool IsCallSoundPlaying();
    // The number being typed.
    TSharedString GetNumber() const;

    // Fields, in order.
    TSharedString& dialledNumber;  // the HUD's; overwritten by every call that rings
    int callChannel = -1;          // effect channel of the ring; -1 none
    float callLightAlpha = 0.0f;   // opacity of the call light and the call animation
    float callLightTarget = 0.0f;  // 0 or 1
    TOwnedTextLayout numberText;   // its text is the only copy of the number typed
    TTextureRef bodyImage;
    TTextureRef callLightImage;
    TAnimatedSpriteRef callAnim;
    SGameButton keys[kKeyCount];
    // The ring itself: its channel may be freed and taken by another sound meanwhile.
    boost::weak_ptr<TSoundInstance> callInstance;

private:
    explicit TQEGameInterfaceStatePhone(TSharedString& hudNumber);
    void SetNumber(const TSharedString& number);
    void Call(const TSharedString& number);
    // Centre of the call light and the call animation.
    TVec2 LightCentre() const;
};

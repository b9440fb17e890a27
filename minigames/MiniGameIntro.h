#pragma once
// The introduction ("Intro"): the opening story scene, over everything, out of black. Layers of
// a street drift sideways at their own speeds under rain, with curtains and a girl animated at
// the windows, and a caption of three texts moves on every ten seconds or at any click; after
// the third the scene ends and the room shown starts its own ambience and music.
#include <cstdint>

#include "minigames/MiniGameIntroBase.h"
#include "minigames/SceneEffect.h"
#include "platform/video/TAnimatedSprite.h"

class TKAZ_MiniGameIntro : public TKAZ_MiniGameIntroBase {
public:
    // The caption moves on by itself once more than this has passed at its step (0, 1, 2).
    static constexpr uint32_t kCaptionTimesMs[3] = {10000, 20000, 30000};
    static constexpr int kLastStep = 3;  // ends the scene

    TKAZ_MiniGameIntro() = default;
    ~TKAZ_MiniGameIntro() override;

    static TQEMiniGameRef CreateShared();

    // The ambience "assets/audio/snd_tracks/track7.ogg", the pictures and the first caption;
    // the parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Stops the sprites and drops everything Start made; harmless twice and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    // The timed caption steps.
    void Update(float seconds) override;
    // Every press moves the caption on; never reported taken.
    bool OnMouseDown(const TIntPoint& point) override;
    // The rain steps on the game window's clock once that exists.
    void OnGameWindowInit() override;

    void NextCaption();

    // How far the layers have drifted: 530 - speed1 * t for layer 1, and so on (t = elapsed
    // seconds x 2).
    float Layer1X() const;
    float Layer2X() const;
    float Layer3X() const;

    // Fields, in order.
    float speed1 = 0.9f, speed2 = 2.1f, speed3 = 3.3f;
    TTextureRef background;
    TSceneEffect rain;
    TTextureRef layer0;
    TAnimatedSpriteRef shtora01;
    TAnimatedSpriteRef shtora02;
    TTextureRef tree;
    TTextureRef layer1;
    TAnimatedSpriteRef girl;
    TTextureRef layer2, layer3, layer4, layer5;
    TOwnedTextLayout caption;
    int8_t captionStep = 0;

private:
    float DriftTime() const;
};

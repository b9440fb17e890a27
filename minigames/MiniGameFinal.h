#pragma once
// The finale ("Final"), the story's closing scene. It saves the game, then shows drifting
// layers of the city with the girl, a lamp and clouds, and a caption of three texts that moves
// on every nine seconds or at a click. After the captions a stamp sequence starts with its
// sound: a cover picture fades in over half a second, the stamp comes down and the case-closed
// picture shows. Ten seconds after the cover is complete, or at a click once the stamp is down,
// the scene leaves the level for the main menu. It never ends by itself: it ends with the level.
//
// The story is over once it leaves: the profile starts the story afresh (no saved game, level
// one), so a later continue does not play the finale again.
#include <cstdint>

#include "minigames/MiniGameIntroBase.h"
#include "minigames/SceneEffect.h"
#include "platform/video/TAnimatedSprite.h"

class TKAZ_MiniGameFinal : public TKAZ_MiniGameIntroBase {
public:
    // The caption moves on by itself once more than this has passed at its step (0, 1, 2).
    static constexpr uint32_t kCaptionTimesMs[3] = {9000, 18000, 27000};
    static constexpr int kLastStep = 3;
    // Without clicks the stamp sequence starts after this.
    static constexpr uint32_t kStampTimeMs = 34000;
    // Counted from the completed stamp: the scene then leaves for the menu.
    static constexpr uint32_t kLeaveTimeMs = 10000;
    // The case-closed picture shows from the frame after this one of the stamp's animation.
    static constexpr int kCaseClosedFrame = 46;

    TKAZ_MiniGameFinal() = default;
    ~TKAZ_MiniGameFinal() override;

    static TQEMiniGameRef CreateShared();

    // Saves the game into the current profile (the profiles file too), then the pictures, the
    // sprites, the clouds, the music and the first caption; the parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Stops the sprites and drops everything Start made; harmless twice and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    void Update(float seconds) override;
    bool OnMouseDown(const TIntPoint& point) override;
    void OnGameWindowInit() override;

    void NextCaption();
    // Whether the scene has asked to leave for the menu (it asks once).
    bool HasLeft() const { return leaving; }

    // Fields, in order.
    float speed1 = -0.9f, speed2 = -2.3f, speed3 = 8.0f, speed4 = -6.0f;
    // 0 before the stamp sequence; rises from 0.001 to 1 in 0.5 s; exactly 1 once complete.
    float stamp = 0.0f;
    bool caseClosedShown = false;
    TTextureRef background;
    TTextureRef cover;
    TTextureRef layer1;
    TTextureRef layer2Right;
    TTextureRef layer2Left;
    TTextureRef layer3;
    TTextureRef caseClosed;
    TAnimatedSpriteRef girl;
    TAnimatedSpriteRef lamp;
    TAnimatedSpriteRef stampSprite;
    TSceneEffect clouds;
    TOwnedTextLayout caption;
    int8_t captionStep = 0;
    bool leaving = false;

private:
    void StartStamp();
    bool StampPlays();
    // Once: the music stopped, the story ended in the profile and the level left for the menu.
    void Leave();
};

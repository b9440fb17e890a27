#pragma once
// The taxi ride ("Taxi"): a car waits in the middle of the picture, wheels turning and lights
// gliding over it, while five strips of street scroll past at their own speeds under a cloud,
// with the ride's own music and ambience. A caption of three texts moves on at each click; the
// third click ends the scene and the room shown starts its own ambience and music. A level
// that has a task starting "Taxi" keeps its first room silent until then.
#include <cstdint>
#include <vector>

#include "minigames/MiniGameIntroBase.h"
#include "minigames/SceneEffect.h"
#include "platform/video/TAnimatedSprite.h"

// One scrolling strip of the street, 1024 pixels wide; copied by value.
struct STaxiLayer {
    TTextureRef picture;
    float speed = 0.0f;
    int y = 0;  // of the picture's centre
};

class TKAZ_MiniGameTaxi : public TKAZ_MiniGameIntroBase {
public:
    static constexpr int kLastStep = 3;       // ends the scene
    static constexpr int kStripWidth = 1024;  // the strips repeat every this many pixels

    TKAZ_MiniGameTaxi() = default;
    ~TKAZ_MiniGameTaxi() override;

    static TQEMiniGameRef CreateShared();

    // The car, the strips, the caption, the sprites, the effects and the ride's sound; the
    // scene's time starts last, once all is loaded. The parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Stops the sprites, drops the caption, the strips and the effects; harmless twice and
    // before any Start. The car's picture stays until the next Start.
    void Release() override;
    void Draw(float alpha) override;
    // The ride moves on by clicks only: no time-out.
    void Update(float seconds) override;
    bool OnMouseDown(const TIntPoint& point) override;
    void OnGameWindowInit() override;

    void NextCaption();

    // Where a strip of `speed` lies after `elapsedMs`: 0 down to -1023, then again from 0.
    static int ScrollOffset(float speed, uint32_t elapsedMs);

    // Fields, in order.
    TTextureRef car;
    TAnimatedSpriteRef wheel1, wheel2;
    TAnimatedSpriteRef reflections;
    TSceneEffect particles;
    TSceneEffect clouds;
    std::vector<STaxiLayer> layers;
    int carX = 500, carY = 580;
    TOwnedTextLayout caption;
    int8_t captionStep = 0;
};

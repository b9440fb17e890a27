/*
 * Plays a street scene whose motion comes from elapsed time and whose progress comes from clicks.
 * Start loads the pictures, sprites, effects and sound, then lets the base class start the time.
 * Draw works out each strip's place afresh from that time, so no scroll position is stored between
 * frames. Each press goes through NextCaption, which changes the caption and at the last step
 * clears active and starts the room's sound.
 */
#include "minigames/MiniGameTaxi.h"

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "minigames/SceneDrawing.h"
#include "platform/video/TRenderer.h"

namespace {

const char kFolder[] = "assets/locations/minigames/taxi/museumentrance/";

TSharedString Asset(const char* name) { return TSharedString(kFolder) + name; }

struct SLayerSpec {
    const char* picture;
    float speed;
    int bottom;  // the y of the picture's bottom edge
};
// Listed from back to front, and Draw relies on the order: the clouds go in after the first strip,
// the car after the last but one.
const SLayerSpec kLayers[] = {
    {"back", 0.0f, 699},
    {"farbuildings", 5.0f, 673},
    {"closebuildings", 30.0f, 673},
    {"road", 180.0f, 673},
    {"forgrnd", 200.0f, 673},
};

}  // namespace

TKAZ_MiniGameTaxi::~TKAZ_MiniGameTaxi() { Release(); }

TQEMiniGameRef TKAZ_MiniGameTaxi::CreateShared() { return boost::make_shared<TKAZ_MiniGameTaxi>(); }

void TKAZ_MiniGameTaxi::Start(const TSharedString& parameter) {
    active = true;
    captionStep = 0;
    car = TTexture::Get(Asset("car"));
    carX = 500;
    carY = 580;

    // A second Start must not add to the old strips, since Draw finds the car's layer by counting
    // from the end.
    layers.clear();
    for (const SLayerSpec& spec : kLayers) {
        STaxiLayer layer;
        layer.picture = TTexture::Get(Asset(spec.picture));
        layer.speed = spec.speed;
        // A missing picture counts as 0 pixels high.
        const int height = layer.picture ? layer.picture->GetHeight() : 0;
        // Strips are drawn by their centre: a road picture 200 pixels high with its bottom at 673
        // gets y = 673 - 100 = 573.
        layer.y = spec.bottom - height / 2;
        layers.push_back(layer);
    }

    caption.reset(scene::MakeCaption("taxi_text", 1024, 90, 20));
    wheel1 = scene::MakeAnim(Asset("anims/wheel1.xml"), true);
    wheel2 = scene::MakeAnim(Asset("anims/wheel2.xml"), true);
    reflections = scene::MakeAnim(Asset("anims/reflected_lights.xml"), true);
    particles.Create("assets/fx/particle2.lua", SceneClock());
    clouds.Create("assets/fx/cloud2.lua", SceneClock());

    gSoundChannels.PlayMusic("audio/bg/minigame_taxi.ogg", true);
    gSoundChannels.PlayAmbience("audio/snd_tracks/taxi.ogg", true);
    // Last, so that the ride's time starts once everything is loaded.
    TKAZ_MiniGameIntroBase::Start(parameter);
}

void TKAZ_MiniGameTaxi::Release() {
    scene::DropAnim(wheel1);
    scene::DropAnim(wheel2);
    scene::DropAnim(reflections);
    caption.reset();
    layers.clear();
    particles.Reset();
    clouds.Reset();
    TKAZ_MiniGameIntroBase::Release();
}

void TKAZ_MiniGameTaxi::Update(float seconds) { (void)seconds; }

// The effects were created on the clock SceneClock() gave at Start, so it is asked again here and
// both are moved to its present answer.
void TKAZ_MiniGameTaxi::OnGameWindowInit() {
    particles.MoveToClock(SceneClock());
    clouds.MoveToClock(SceneClock());
}

// The step counts on even when there is no caption, so the third call still ends the scene. The
// steps are matched exactly, so a call just after the end changes no text and does not start the
// room's sound again.
void TKAZ_MiniGameTaxi::NextCaption() {
    ++captionStep;
    if (captionStep == 1 && caption) caption->SetText(scene::Localized("taxi_text1"));
    if (captionStep == 2 && caption) caption->SetText(scene::Localized("taxi_text2"));
    if (captionStep == kLastStep) {
        active = false;
        // The room at the end of the ride was kept silent until now.
        StartRoomSound();
    }
}

bool TKAZ_MiniGameTaxi::OnMouseDown(const TIntPoint& point) {
    (void)point;
    NextCaption();
    return false;
}

int TKAZ_MiniGameTaxi::ScrollOffset(float speed, uint32_t elapsedMs) {
    // Time counts in half seconds, so a strip moves at twice its speed value in pixels per second.
    // At speed 180 after 5000 ms, t is 10 and the distance 1800; 1800 % 1024 = 776, giving an
    // offset of -776.
    const float t = static_cast<float>(elapsedMs) * 0.002f;
    // Truncated toward zero; the remainder keeps the sign of the distance.
    const long long distance = static_cast<long long>(speed * t);
    return -static_cast<int>(distance % kStripWidth);
}

void TKAZ_MiniGameTaxi::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    DrawBlackCover(alpha);
    // Read once, so that all strips are placed for the same moment.
    const uint32_t elapsed = Elapsed();
    for (size_t i = 0; i < layers.size(); ++i) {
        const STaxiLayer& layer = layers[i];
        const int s = ScrollOffset(layer.speed, elapsed);
        // At s = -776 this copy spans -776 to 248 and the next one, centred 1024 further right,
        // spans 248 to 1272, so the screen stays covered.
        scene::DrawCentred(layer.picture, static_cast<float>(s + 512), static_cast<float>(layer.y), alpha);
        // The strip's next copy closes the gap on the right.
        if (s < 0)
            scene::DrawCentred(layer.picture, static_cast<float>(s + 1536), static_cast<float>(layer.y), alpha);
        if (i == 0) clouds.Draw(0, 350, alpha);
        // True at index 3 of the five strips, the road. Adding to i avoids size() - 2, which would
        // wrap round for a single strip.
        if (i + 2 == layers.size()) {
            // Over the road and under the foreground.
            const float x = static_cast<float>(carX), y = static_cast<float>(carY);
            scene::DrawCentred(car, x, y, alpha);
            // The wheels and lights are placed relative to the car's centre and follow carX and
            // carY; the particles below have a fixed place and do not.
            scene::DrawSprite(wheel1, x - 198, y + 27, alpha);
            scene::DrawSprite(wheel2, x + 10, y + 28, alpha);
            scene::DrawSprite(reflections, x - 115, y - 42, alpha);
            particles.Draw(280, 630, alpha);
        }
    }
    if (caption) caption->RenderInRect(TIntRect(0, 678, 1024, 768), 1.0f, 0.0f, alpha);
    DrawClickPrompt(alpha);
    renderer->End2d();
}

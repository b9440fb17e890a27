/*
 * Plays a scene of layers sliding at different speeds over a black cover, with a caption that
 * moves on by time or by a press. Start loads the pictures and sets the speeds; Update and
 * OnMouseDown both go through NextCaption, which also ends the scene. Positions are worked out
 * from the elapsed time in each Draw, so the drift does not depend on the frame rate.
 */
#include "minigames/MiniGameIntro.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "minigames/SceneDrawing.h"
#include "platform/video/TRenderer.h"

namespace {
const char kFolder[] = "assets/locations/minigames/intro/";

TSharedString Asset(const char* name) { return TSharedString(kFolder) + name; }
}  // namespace

// Before C++17 a static constexpr array indexed at run time needs this definition, or linking can
// fail.
constexpr uint32_t TKAZ_MiniGameIntro::kCaptionTimesMs[3];

TKAZ_MiniGameIntro::~TKAZ_MiniGameIntro() { Release(); }

TQEMiniGameRef TKAZ_MiniGameIntro::CreateShared() { return boost::make_shared<TKAZ_MiniGameIntro>(); }

void TKAZ_MiniGameIntro::Start(const TSharedString& parameter) {
    gSoundChannels.PlayAmbience("assets/audio/snd_tracks/track7.ogg", true);
    TKAZ_MiniGameIntroBase::Start(parameter);
    speed1 = 0.9f;
    speed2 = 2.1f;
    speed3 = 3.3f;
    active = true;

    background = TTexture::Get(Asset("back.png"));
    rain.Create("assets/fx/rain3.lua", SceneClock());
    layer0 = TTexture::Get(Asset("layer0"));
    shtora01 = scene::MakeAnim(Asset("anims/shtora01.xml"), true);
    shtora02 = scene::MakeAnim(Asset("anims/shtora02.xml"), true);
    tree = TTexture::Get(Asset("tree"));
    layer1 = TTexture::Get(Asset("layer1"));
    girl = scene::MakeAnim(Asset("anims/girl.xml"), true);
    layer2 = TTexture::Get(Asset("layer2"));
    layer3 = TTexture::Get(Asset("layer3"));
    layer4 = TTexture::Get(Asset("layer4"));
    layer5 = TTexture::Get(Asset("layer5"));

    caption.reset(scene::MakeCaption("intro_text0", 900, 100, 20));
    captionStep = 0;
}

void TKAZ_MiniGameIntro::Release() {
    scene::DropAnim(shtora01);
    scene::DropAnim(shtora02);
    scene::DropAnim(girl);
    caption.reset();
    background.reset();
    rain.Reset();
    layer0.reset();
    tree.reset();
    layer1.reset();
    layer2.reset();
    layer3.reset();
    layer4.reset();
    layer5.reset();
    TKAZ_MiniGameIntroBase::Release();
}

void TKAZ_MiniGameIntro::OnGameWindowInit() { rain.MoveToClock(SceneClock()); }

// The first two steps swap the text; reaching kLastStep shows nothing new and ends the scene.
void TKAZ_MiniGameIntro::NextCaption() {
    ++captionStep;
    if (captionStep == 1 && caption) caption->SetText(scene::Localized("intro_text1"));
    if (captionStep == 2 && caption) caption->SetText(scene::Localized("intro_text2"));
    if (captionStep == kLastStep) {
        active = false;
        // The room's own sound takes over from the scene's rain.
        StartRoomSound();
    }
}

void TKAZ_MiniGameIntro::Update(float seconds) {
    (void)seconds;
    // Keeps the step a valid index into the times below.
    if (captionStep < 0 || captionStep >= kLastStep) return;
    // A press does not restart the clock, so after an early one the new text stays until its own
    // limit, longer than usual.
    if (Elapsed() > kCaptionTimesMs[captionStep]) NextCaption();
}

bool TKAZ_MiniGameIntro::OnMouseDown(const TIntPoint& point) {
    (void)point;
    NextCaption();
    return false;
}

// Milliseconds become units of half a second: 500 ms gives 1, ten seconds give 20.
float TKAZ_MiniGameIntro::DriftTime() const { return static_cast<float>(Elapsed()) * 0.002f; }
// A positive speed drifts to the left: at 0.9 the layer goes from 530 to 512 in ten seconds.
float TKAZ_MiniGameIntro::Layer1X() const { return 530.0f - speed1 * DriftTime(); }
float TKAZ_MiniGameIntro::Layer2X() const { return 570.0f - speed2 * DriftTime(); }
float TKAZ_MiniGameIntro::Layer3X() const { return 240.0f - speed3 * DriftTime(); }

void TKAZ_MiniGameIntro::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // Everything but the cover and the prompt fades in over the first 500 ms.
    const float a = alpha * std::min(DriftTime(), 1.0f);
    DrawBlackCover(alpha);
    scene::DrawCentred(background, 512, 344, a);
    rain.Draw(248, 72, a);
    scene::DrawCentred(layer0, 541, 299, a);
    scene::DrawSprite(shtora01, 199, 333, a, 1.81f);
    scene::DrawSprite(shtora02, 870, 328, a, 1.81f);
    scene::DrawCentred(tree, 880, 410, a);
    const float x1 = Layer1X();
    scene::DrawCentred(layer1, x1, 412, a);
    // Tied to layer1's x, so the girl moves with that layer.
    scene::DrawSprite(girl, x1 + 95, 377, a);
    scene::DrawCentred(layer2, Layer2X(), 536, a);
    const float x3 = Layer3X();
    scene::DrawCentred(layer3, x3, 516, a);
    // This layer and the next keep fixed distances from layer3, so the three slide as one long
    // strip.
    scene::DrawCentred(layer4, x3 + 600, 529, a);
    scene::DrawCentred(layer5, x3 + 1000, 521, a);
    if (caption) caption->RenderInRect(TIntRect(62, 660, 962, 760), 1.0f, 0.0f, a);
    DrawClickPrompt(alpha);
    renderer->End2d();
}

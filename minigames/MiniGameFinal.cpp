// The finale's life: Start saves the game and builds the scene, Update runs the captions and
// the stamp sequence on the engine timer, presses move it on, and the exit to the menu is
// asked for once.
#include "minigames/MiniGameFinal.h"

#include <boost/make_shared.hpp>

#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "minigames/SceneDrawing.h"
#include "platform/system/TPlatform.h"
#include "play/GameContext.h"
#include "play/LevelExits.h"
#include "play/SavedGame.h"

namespace {

const char kFolder[] = "assets/locations/minigames/outro/";
const char kStampSound[] = "audio/sfx/pe4at.ogg";

TSharedString Asset(const char* name) { return TSharedString(kFolder) + name; }

}  // namespace

constexpr uint32_t TKAZ_MiniGameFinal::kCaptionTimesMs[3];

TKAZ_MiniGameFinal::~TKAZ_MiniGameFinal() { Release(); }

TQEMiniGameRef TKAZ_MiniGameFinal::CreateShared() { return boost::make_shared<TKAZ_MiniGameFinal>(); }

void TKAZ_MiniGameFinal::Start(const TSharedString& parameter) {
    SaveGameState(gProfileManager.Current());
    gProfileManager.SaveProfiles();
    TKAZ_MiniGameIntroBase::Start(parameter);
    gSoundChannels.PlayMusic("audio/bg/final_back.ogg", true);
    gSoundChannels.PlayAmbience("audio/snd_tracks/taxi.ogg", true);

    speed1 = -0.9f;
    speed2 = -2.3f;
    speed3 = 8.0f;
    speed4 = -6.0f;
    caseClosedShown = false;
    active = true;
    stamp = 0.0f;
    leaving = false;

    background = TTexture::Get(Asset("back.png"));
    cover = TTexture::Get(Asset("back1.jpg"));
    layer1 = TTexture::Get(Asset("layer1.png"));
    layer2Right = TTexture::Get(Asset("layer2_1.png"));
    layer2Left = TTexture::Get(Asset("layer2_2.png"));
    layer3 = TTexture::Get(Asset("layer3_tail.png"));
    caseClosed = TTexture::Get(Asset("images/case_closed.png"));
    girl = scene::MakeAnim(Asset("anims/girl.xml"), true);
    lamp = scene::MakeAnim(Asset("anims/lamp.xml"), true);
    stampSprite = scene::MakeAnim(Asset("anims/stamp.xml"), false);
    clouds.Create("assets/fx/cloud2.lua", SceneClock());

    caption.reset(scene::MakeCaption("outro_text0", 900, 100, 20));
    captionStep = 0;
}

void TKAZ_MiniGameFinal::Release() {
    background.reset();
    cover.reset();
    layer1.reset();
    layer2Right.reset();
    layer2Left.reset();
    layer3.reset();
    caseClosed.reset();
    scene::DropAnim(girl);
    scene::DropAnim(lamp);
    scene::DropAnim(stampSprite);
    caption.reset();
    clouds.Reset();
    TKAZ_MiniGameIntroBase::Release();
}

void TKAZ_MiniGameFinal::OnGameWindowInit() { clouds.MoveToClock(SceneClock()); }

void TKAZ_MiniGameFinal::NextCaption() {
    if (captionStep >= kLastStep) return;
    ++captionStep;
    if (captionStep == 1 && caption) caption->SetText(scene::Localized("outro_text1"));
    if (captionStep == 2 && caption) caption->SetText(scene::Localized("outro_text2"));
    // At the last step the caption keeps its third text.
}

void TKAZ_MiniGameFinal::StartStamp() {
    stamp = 0.001f;
    gSoundChannels.PlaySfx(kStampSound);
}

bool TKAZ_MiniGameFinal::StampPlays() { return stampSprite && stampSprite->IsPlaying(-1); }

void TKAZ_MiniGameFinal::Update(float seconds) {
    if (leaving) return;
    if (stamp > 0.0f && stamp < 1.0f) {
        stamp += 2.0f * seconds;
        if (stamp >= 1.0f) {
            stamp = 1.0f;
            if (stampSprite) stampSprite->Play("DoAnim");
            // From here the time counts from the completed cover.
            startTime = TPlatform::Instance()->GetTimer();
        }
    }
    if (captionStep >= 0 && captionStep < kLastStep && Elapsed() > kCaptionTimesMs[captionStep]) NextCaption();
    if (stamp == 0.0f && Elapsed() > kStampTimeMs) StartStamp();
    if (stampSprite && stampSprite->GetCurrentFrame() > kCaseClosedFrame) caseClosedShown = true;
    if (stamp == 1.0f && Elapsed() > kLeaveTimeMs) Leave();
}

bool TKAZ_MiniGameFinal::OnMouseDown(const TIntPoint& point) {
    (void)point;
    if (leaving) return false;
    if (captionStep < kLastStep) NextCaption();
    // The click that completes the captions also starts the stamp.
    if (captionStep == kLastStep && stamp == 0.0f) StartStamp();
    if (stamp == 1.0f && !StampPlays()) Leave();
    return false;
}

void TKAZ_MiniGameFinal::Leave() {
    if (leaving) return;
    leaving = true;
    gSoundChannels.StopMusic();
    gSoundChannels.StopAmbience();
    // The story is over: the next game starts it afresh. The level counts as finished, so that
    // nothing saves it again while its window closes.
    gGameContext.levelLogic.levelFinished = true;
    gGameContext.SetStat("CompletedYN", "Y");
    gProfileManager.Current().ResetProgress();
    gProfileManager.SaveProfiles();
    SnapshotToLoadingWindow();
}

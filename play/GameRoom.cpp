/*
 * Draws one room of a level, answers the pointer inside it and keeps its ambience tracks rotating.
 * Load fills the fields from a block of lines, and a parent name there turns the room into a
 * close-up, which changes how it is drawn, hovered and left. OnMouseMove leaves closeHovered and
 * the exit caption behind for Draw and for the next press, so a press relies on the move before
 * it. A press is either spent on closing the close-up or handed to the level logic, whose verdict
 * feeds the click statistics. StartSoundTracks has to run before UpdateSoundTracks, which then
 * moves from track to track through the channel and timers kept in each one.
 */
#include "play/GameRoom.h"

#include <algorithm>
#include <cstdlib>

#include "frame/BlockFileReader.h"
#include "frame/CursorManager.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "frame/SpriteHelpers.h"
#include "frame/TextHelpers.h"
#include "frame/VolumeToGain.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"
#include "play/TutorialCodes.h"

namespace {

const int kSceneWidth = 816;      // the HUD starts here
const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kCloseButtonX = 682;
const int kCloseButtonY = 114;
// Wider than the picture test alone needs to be exact about: x 120 still counts as inside, x 119
// as outside, and a press outside closes the close-up.
const TIntRect kCloseUpArea(120, 92, 705, 677);  // bounds included
const int kTrackGapMs = 10000;
const int kTrackFadeMs = 3500;
const float kDarkAlpha = 0.85f;
// The settings' music volume; its default while there are no settings.
int MusicVolumePercent() {
    const TQESettings* settings = TQESettings::GetInstance();
    return settings ? settings->musicVolume : TQESettings::kDefaultVolumePercent;
}

// Ids handed to the cursor manager, so the numbers must match its own; 3 is not used here.
enum {
    kCursorNormal = 0,
    kCursorLeave = 1,
    kCursorCloseUp = 2,
    kCursorHolding = 4,
    kCursorUse = 5,
    kCursorTalk = 6,
};

void SetCursor(int id) {
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(id);
}

TAnimatedSpriteRef MakeAnim(const char* file) {
    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    anim->SetTexture(TAnimatedTexture::Get(file));
    return anim;
}

// An animation that is not playing draws nothing, so the effects stay invisible until one of the
// Play methods starts them.
void DrawAnimAt(const TAnimatedSpriteRef& anim, const TIntPoint& at) {
    if (!anim || !anim->IsPlaying(-1)) return;
    anim->Draw(TDrawSpec(TVec2(static_cast<float>(at.x), static_cast<float>(at.y)), 1.0f, 1.0f, 0), -1);
}

// The room is drawing (and maybe its parent): a close-up chain that loops draws no further.
struct SDrawGuard {
    // The flag is cleared in the destructor, so each way out of Draw releases it; left set, it
    // would keep the room from ever drawing again.
    explicit SDrawGuard(bool& flag) : mFlag(flag) { mFlag = true; }
    ~SDrawGuard() { mFlag = false; }
    bool& mFlag;
};

}  // namespace

TQEGameRoom::TQEGameRoom() {}

TQEGameRoom::~TQEGameRoom() {}

// ---------------------------------------------------------------- loading

// "level.cfg": six lines a room; a block that starts before the end of the file is read in
// full, even from its last line.
const SBlockFileRules TQEGameRoom::kFileRules = {6, 1023, false, "room"};

namespace {
const char* const kCloseImage = "assets/interface/close";
const char* const kSpotMaskImage = "assets/interface/mask2";
const char* const kSpotGlowImage = "assets/interface/mask3";
const char* const kFrameImage = "assets/interface/window";
const char* const kDarkImage = "assets/interface/black2";
const char* const kLabelImage = "assets/interface/int_location.png";
const char* const kFlashAnim = "assets/locations/common/anims/flash.xml";
const char* const kHintAnim = "interface/hint.xml";
const char* const kStarsAnim = "interface/stars.xml";
}  // namespace

// Load fetches these same constants. A picture added there belongs in this list too, or it is not
// loaded ahead.
std::vector<TSharedString> TQEGameRoom::CommonPictures() {
    return {kCloseImage, kSpotMaskImage, kSpotGlowImage, kFrameImage, kDarkImage, kLabelImage};
}

std::vector<TSharedString> TQEGameRoom::CommonAnimations() { return {kFlashAnim, kHintAnim, kStarsAnim}; }

void TQEGameRoom::Load(const TBlockFileReader& block) {
    darkness = kDarkLit;
    closeHovered = false;
    closeImage = TTexture::Get(kCloseImage, 0);
    spotMaskImage = TTexture::Get(kSpotMaskImage, 0);
    spotGlowImage = TTexture::Get(kSpotGlowImage, 0);
    frameImage = TTexture::Get(kFrameImage, 0);
    darkImage = TTexture::Get(kDarkImage, 0);

    name = block.Line(0);
    if (name.IsEmpty()) block.Log(0, "room without a name");
    const TSharedString& backgroundName = block.Line(1);
    background = backgroundName.IsEmpty() ? TTextureRef() : TTexture::Get(backgroundName, 0);
    if (backgroundName.IsEmpty()) block.Log(1, "room \"%s\" without a background", name.CStr());
    parentLocation = block.Line(2);
    // The parent line alone decides the kind of room: with a name in it the room is a close-up,
    // empty it is a full scene.
    isCloseUp = !parentLocation.IsEmpty();
    musicFile = block.Line(3).IsEmpty() ? TSharedString() : TSharedString("assets/audio/bg/") + block.Line(3);

    soundTracks.clear();
    ambienceVolume = 100;
    const std::vector<TSharedString> ambience = SplitString(block.Line(4), ',');
    if (!ambience.empty())
        for (const TSharedString& track : SplitString(ambience[0], '-')) {
            SSoundTrack t;
            t.file = TSharedString("assets/audio/snd_tracks/") + track;
            soundTracks.push_back(t);
        }
    if (ambience.size() >= 2) {
        if (IsNumberText(ambience[1]))
            ambienceVolume = std::max(0, ambience[1].ToInt());
        else
            block.Log(4, "room \"%s\": ambience volume \"%s\" is not a number, 100 used", name.CStr(),
                      ambience[1].CStr());
    }
    currentTrack = 0;

    flashAnim = MakeAnim(kFlashAnim);
    hintAnim = MakeAnim(kHintAnim);
    starsAnim = MakeAnim(kStarsAnim);
    labelShown = false;
    labelImage = TTexture::Get(kLabelImage, 0);
    // The box is 200 by 50 with centred text; DrawLabel relies on that size when it subtracts 100
    // and 25.
    labelText.reset(TTextLayout::Create(TSharedString(), 200, 50, kHAlignCenter | kVAlignCenter,
                                        "fonts/bookantiqua.mvec", 18, TRgbaColor(0, 0, 0, 1)),
                    &TTextLayout::Destroy);
}

void TQEGameRoom::Release() {
    if (flashAnim) {
        flashAnim->Die();
        if (hintAnim) hintAnim->Die();
    }
    spotMaskImage.reset();
    spotGlowImage.reset();
    frameImage.reset();
    hintAnim.reset();
    flashAnim.reset();
    darkImage.reset();
    labelImage.reset();
    // Without labelText there is no exit caption: ChooseCursor and DrawLabel both test for it.
    labelText.reset();
    labelShown = false;
    darkness = kDarkLit;
    labelPos = TIntPoint();
}

// ---------------------------------------------------------------- drawing

void TQEGameRoom::Draw(float alpha) {
    // Two close-ups naming each other as parent would otherwise recurse without end: A draws B, B
    // asks for A again, and that call returns here.
    if (mDrawing) return;
    const SDrawGuard guard(mDrawing);
    if (isCloseUp && gGameContext.roomManager) {
        const boost::shared_ptr<TQEGameRoom> parent = gGameContext.roomManager->FindRoom(parentLocation);
        // The parent is drawn first and at full strength, so a close-up that fades in does so over
        // a solid scene. This happens before Begin2d, which keeps the two rooms' 2d passes from
        // nesting.
        if (parent && parent.get() != this) parent->Draw(1.0f);
    }

    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    if (background) {
        if (isCloseUp)
            background->DrawSprite(414.0f, 384.0f, alpha, 1.0f, 0.0f, 0);
        else
            background->DrawSprite(background->GetWidth() * 0.5f, background->GetHeight() * 0.5f, alpha, 1.0f, 0.0f,
                                   0);
    }
    renderer->End2d();

    gGameContext.sceneObjects.DrawAll(name, alpha);

    renderer->Begin2d();
    DrawDarkness(alpha);
    renderer->SetBlendMode(kBlendNormal);
    // Drawn after the darkness, so the door object is not covered by it.
    gGameContext.sceneObjects.DrawDoorObject(alpha);
    if (isCloseUp) {
        if (frameImage)
            frameImage->DrawSprite(frameImage->GetWidth() * 0.5f, frameImage->GetHeight() * 0.5f, alpha, 1.0f, 0.0f,
                                   0);
        if (closeHovered && closeImage)
            closeImage->DrawSprite(static_cast<float>(kCloseButtonX), static_cast<float>(kCloseButtonY), alpha, 1.0f,
                                   0.0f, 0);
    }
    // The caption waits until the room is fully faded in; the exact comparison works because
    // callers such as DrawWithAnims pass 1.0f itself.
    if (labelShown && alpha == 1.0f) DrawLabel();
    renderer->End2d();
}

// The spotlight is a mask picture centred on the pointer, with four dark rectangles filling the
// screen around it: above, left, right and below. Without a mask picture its size is 0 and the
// rectangles together cover the whole screen.
void TQEGameRoom::DrawDarkness(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    const float dark = kDarkAlpha * alpha;
    if (darkness == kDarkSpotlight) {
        // Keeps the light's centre out of the HUD. The field itself is changed, not a copy.
        if (pointerPos.x > kSceneWidth) pointerPos.x = kSceneWidth;
        const int x = pointerPos.x, y = pointerPos.y;
        const int maskWidth = spotMaskImage ? spotMaskImage->GetWidth() : 0;
        // The light grows as the pointer goes up: the factor is 1.4 at the bottom of the screen (y
        // 768) and 1.9 at the top (y 0).
        const float s = (kScreenHeight - y) * 0.5f / kScreenHeight + 1.4f;
        int d = static_cast<int>(maskWidth * s);
        // An even size makes the half exact, so the rectangles meet the mask without a seam. With
        // a mask 256 wide and y 384 the factor is 1.65, d is 422, h is 211, and k becomes 422 /
        // 256, about 1.648, to draw the picture at just that rounded size.
        if (d % 2 != 0) ++d;
        const float k = maskWidth > 0 ? static_cast<float>(d) / maskWidth : 0.0f;
        const int h = static_cast<int>(d * 0.5f);
        DrawImageFitted(darkImage, 0, 0, kScreenWidth, y - h, dark);
        DrawImageFitted(darkImage, 0, y - h, x - h, d, dark);
        DrawImageFitted(darkImage, x + h, y - h, kScreenWidth - x - h, d, dark);
        DrawImageFitted(darkImage, 0, y + h, kScreenWidth, kScreenHeight - y - h, dark);
        renderer->SetBlendMode(kBlendAdditive);
        if (spotGlowImage) spotGlowImage->DrawSprite(static_cast<float>(x), static_cast<float>(y), 0.9f, k, 0.0f, 0);
        renderer->SetBlendMode(kBlendNormal);
        if (spotMaskImage) spotMaskImage->DrawSprite(static_cast<float>(x), static_cast<float>(y), dark, k, 0.0f, 0);
    } else if (darkness == kDarkDimmed) {
        DrawImageFitted(darkImage, 0, 0, kScreenWidth, kScreenHeight, dark);
    }
    renderer->SetBlendMode(kBlendNormal);
}

void TQEGameRoom::DrawLabel() {
    if (!labelText) return;
    if (labelImage) {
        TDrawSpec spec(TVec2(static_cast<float>(labelPos.x), static_cast<float>(labelPos.y)), 1.0f, 1.0f, 0);
        const TIntRect bounds = labelText->GetTextBounds();
        // Only the width of the plate follows the text: 90 pixels of text give a scale of 1.25,
        // 180 give 2.25. The added 0.25 leaves a margin at the sides.
        spec.transform.ApplyScale(bounds.Width() / 90.0f + 0.25f, 1.0f);
        labelImage->Draw(spec);
    }
    // Half the text box is taken off, so the caption is centred on labelPos like the plate behind
    // it.
    labelText->Render(TVec2(static_cast<float>(labelPos.x - 100), static_cast<float>(labelPos.y - 25)),
                      static_cast<float>(labelText->GetHeight()));
}

// The flash, hint and stars are drawn here and not in Draw, so a parent room drawn behind a
// close-up shows none of its own.
void TQEGameRoom::DrawWithAnims() {
    Draw(1.0f);
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    DrawAnimAt(flashAnim, TIntPoint());
    DrawAnimAt(hintAnim, hintAnimPos);
    DrawAnimAt(starsAnim, starsAnimPos);
    renderer->End2d();
}

void TQEGameRoom::PlayHintAnim(int x, int y) {
    hintAnimPos = TIntPoint(x, y);
    if (hintAnim) hintAnim->Play("DoAnim");
}

void TQEGameRoom::PlayStarsAnim(int x, int y) {
    starsAnimPos = TIntPoint(x, y);
    if (starsAnim) starsAnim->Play("DoAnim");
}

void TQEGameRoom::PlayFlashAnim() {
    if (flashAnim) flashAnim->Play("DoAnim");
}

// ---------------------------------------------------------------- input

void TQEGameRoom::LeaveCloseUp() {
    if (parentLocation.IsEmpty()) return;
    // OnMouseDown closes on this flag, so one left set could close the room again on its next
    // showing before the pointer has moved.
    closeHovered = false;
    if (gGameContext.roomManager) gGameContext.roomManager->SwitchRoomByName(parentLocation, false);
}

bool TQEGameRoom::OnMouseDown(const TIntPoint& point) {
    const int x = point.x, y = point.y;
    TQEGameInventory* bag = gGameContext.inventory;
    const bool holding = bag && bag->GetSelectedItem();
    const TQEGameInterface* hud = gGameContext.gameInterface;
    const bool camera = hud && hud->currentState == kHudCamera;
    // With an item in hand or the camera active, a press never closes the close-up and goes on to
    // the objects instead. Presses on the HUD side, x 816 and up, do not count as outside either.
    if (isCloseUp && !holding && !camera && x < kSceneWidth) {
        const bool outside = x < kCloseUpArea.left || x > kCloseUpArea.right || y < kCloseUpArea.top ||
                             y > kCloseUpArea.bottom;
        if (closeHovered || outside) {
            gGameContext.tutorial.Notify(kTutorialClosePlace, TSharedString());
            LeaveCloseUp();
            return false;
        }
    }
    // Tested after the closing step: with the phone up a press can still close a close-up, but it
    // judges no object and counts in no statistic.
    if (hud && hud->currentState == kHudPhone) return false;

    SSceneObject* object = gGameContext.sceneObjects.PickObject(x, y, name);
    const int result = gGameContext.levelLogic.OnObjectClicked(object);
    // A neutral press leaves before the timing and the statistics, so neither sees it.
    if (result == kClickNeutral) return false;
    // The held item is of no use here: it goes back to the bag.
    if (result == kClickWrong && holding) bag->ReturnHeldItem();

    const uint32_t now = TPlatform::Instance()->GetTimer();
    // The first judged click only sets the mark, so n clicks give n - 1 intervals. Clicks at 1000,
    // 1500 and 2700 ms make clickIntervalTotal 1700 and clickCount 2.
    if (gGameContext.lastClickTime != -1) {
        gGameContext.clickIntervalTotal += now - static_cast<uint32_t>(gGameContext.lastClickTime);
        ++gGameContext.clickCount;
    }
    gGameContext.lastClickTime = static_cast<int>(now);

    gGameContext.AddToStat("NumofClicks", 1);
    if (result == kClickCorrect) {
        gGameContext.AddToStat("CorrectClicks", 1);
        return false;
    }
    // Every result other than neutral and correct counts as incorrect, but only kClickWrong inside
    // the scene plays the error sound and returns true.
    gGameContext.AddToStat("IncorrectClicks", 1);
    if (result == kClickWrong && x < kSceneWidth) {
        gSoundChannels.PlaySfx("audio/sfx/error.ogg");
        return true;
    }
    return false;
}

int TQEGameRoom::ChooseCursor(const TIntPoint& point) {
    int cursor = kCursorNormal;
    const SSceneObject* object = gGameContext.sceneObjects.PickObject(point.x, point.y, name);
    if (!object) return cursor;
    const TQELevelLogic& logic = gGameContext.levelLogic;
    // The loop does not stop at the first match: the break statements leave only the switch, so
    // the last active task with a cursor of its own decides. An active use task followed by an
    // active room switch gives the leave cursor.
    for (const STaskLink& link : object->MouseClick) {
        if (!logic.IsValidIndex(link.taskIndex)) continue;
        const SLogicTask& task = logic.tasks[static_cast<size_t>(link.taskIndex)];
        if (task.state != kTaskActive) continue;
        switch (task.kind) {
        case kTaskSwitchRoom: {
            cursor = kCursorLeave;
            if (task.argument.IsEmpty() || !gGameContext.roomManager || !labelText) break;
            const boost::shared_ptr<TQEGameRoom> target = gGameContext.roomManager->FindRoom(task.argument);
            // Only exits to full scenes get a caption; for a close-up or an unknown room the leave
            // cursor stays and no text shows.
            if (!target || target->isCloseUp) break;
            const TSharedString none;
            // The caption's text key is the target room's name behind "exit_", so a room named
            // "hall" needs an entry "exit_hall".
            labelText->SetText(TPlatform::Instance()->TextTable()->GetString(TSharedString("exit_") + task.argument,
                                                                              none, none, none, none, none));
            labelShown = true;
            labelPos = TIntPoint(point.x + 30, point.y - 24);
            break;
        }
        case kTaskSwitchPlace: cursor = kCursorCloseUp; break;
        case kTaskStartDialog: cursor = kCursorTalk; break;
        case kTaskUse: cursor = kCursorUse; break;
        case kTaskQuitLevel: cursor = kCursorLeave; break;
        default: break;
        }
    }
    return cursor;
}

bool TQEGameRoom::OnMouseMove(const TIntPoint& point) {
    // Both flags are worked out afresh on each move; ChooseCursor only ever sets labelShown, so it
    // has to be cleared here first.
    closeHovered = false;
    labelShown = false;
    const TQEGameInterface* hud = gGameContext.gameInterface;
    if (isCloseUp && !(hud && hud->currentState == kHudCamera))
        closeHovered = std::abs(kCloseButtonX - point.x) < 25 && std::abs(kCloseButtonY - point.y) < 20;
    if ((hud && hud->currentState == kHudPhone) || point.x >= kSceneWidth) return false;
    if (gGameContext.inventory && gGameContext.inventory->GetSelectedItem()) {
        SetCursor(kCursorHolding);
        return false;
    }
    SetCursor(ChooseCursor(point));
    return false;
}

// ---------------------------------------------------------------- sound

void TQEGameRoom::PlayMusic() {
    // A room without music of its own does not stop what is playing; the music of the room before
    // goes on.
    if (!musicFile.IsEmpty()) gSoundChannels.PlayMusic(musicFile, true);
}

void TQEGameRoom::ApplyAmbienceLevel() {
    // The two percentages multiply before the conversion to a gain: music at 50 and ambience at 80
    // pass 0.4 to VolumeToGain.
    gSoundChannels.SetAmbienceLevel(VolumeToGain(MusicVolumePercent() * 0.01f * (ambienceVolume * 0.01f)));
}

// Needs at least one track, which both callers check. If the track cannot be started its channel
// is -1, and UpdateSoundTracks then treats it as finished and moves on after the gap.
void TQEGameRoom::StartCurrentTrack() {
    if (currentTrack < 0 || currentTrack >= static_cast<int>(soundTracks.size())) currentTrack = 0;
    SSoundTrack& track = soundTracks[static_cast<size_t>(currentTrack)];
    track.channel = gSoundChannels.PlayAmbience(track.file, false);
    track.remaining = track.channel >= 0 ? gSoundChannels.GetChannelLength(track.channel) : 0;
}

void TQEGameRoom::StartSoundTracks() {
    if (soundTracks.empty()) return;
    // A random first track; from there UpdateSoundTracks goes through the list in order.
    currentTrack = std::rand() % static_cast<int>(soundTracks.size());
    for (SSoundTrack& t : soundTracks) {
        t.gap = kTrackGapMs;
        t.channel = -1;
    }
    StartCurrentTrack();
    ApplyAmbienceLevel();
}

void TQEGameRoom::UpdateSoundTracks(float seconds) {
    if (soundTracks.empty()) return;
    if (currentTrack < 0 || currentTrack >= static_cast<int>(soundTracks.size())) currentTrack = 0;
    const int ms = static_cast<int>(seconds * 1000.0f);
    SSoundTrack& track = soundTracks[static_cast<size_t>(currentTrack)];
    if (track.channel >= 0 && gSoundChannels.IsChannelBusy(track.channel)) {
        if (track.remaining > 0) {
            track.remaining = std::max(track.remaining - ms, 0);
            if (track.remaining < kTrackFadeMs) {
                // Zero makes the fade start only once: later calls find the channel still busy
                // with nothing remaining and just wait. A track of 60000 ms is faded when less
                // than 3500 ms are left.
                track.remaining = 0;
                gSoundChannels.StopAmbience();  // the player frees the channel once faded
            }
        }
        return;
    }
    // The silence starts counting only when the channel is no longer busy, so the fade is not part
    // of the 10000 ms.
    track.gap = std::max(track.gap - ms, 0);
    if (track.gap > 0) return;
    // Restored before moving on, so the track has its full gap when its turn comes again. With a
    // single track the next index is 0 once more, and the same track repeats after each silence.
    track.gap = kTrackGapMs;
    track.channel = -1;
    currentTrack = (currentTrack + 1) % static_cast<int>(soundTracks.size());
    StartCurrentTrack();
}

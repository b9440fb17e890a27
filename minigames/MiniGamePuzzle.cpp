// The picture puzzle's life: Start reads the layout and deals the parts, Update moves them, tests
// for the win, counts the closing down to the end and charges the skip button.
#include "minigames/MiniGamePuzzle.h"

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "minigames/MiniGameHandOver.h"
#include "minigames/MiniGameLabel.h"
#include "minigames/PuzzleBoard.h"
#include "minigames/PuzzleLayoutFile.h"
#include "platform/core/Log.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "play/FxSprite.h"
#include "play/FxSpriteTask.h"
#include "play/GameContext.h"

namespace {

// The closing runs from 1 to 0, so it lasts 1 / 0.3, or about 3.3 seconds.
const float kClosingPerSecond = 0.3f;
const char* const kEffectSpecs[TKAZ_MiniGamePuzzle::kClosingEffects] = {
    "assets/fx/mini_game_0.lua", "assets/fx/mini_game_1.lua", "assets/fx/mini_game_2.lua",
    "assets/fx/mini_game_3.lua"};

// Null without a modal window. Effects made with a null clock get the window's clock later, in
// OnGameWindowInit.
TClock* TopModalClock() {
    TWindow* top = TWindowManager::Instance()->TopModal();
    return top ? top->GetClock() : nullptr;
}

}  // namespace

TKAZ_MiniGamePuzzle::~TKAZ_MiniGamePuzzle() { Release(); }

TQEMiniGameRef TKAZ_MiniGamePuzzle::CreateShared() { return boost::make_shared<TKAZ_MiniGamePuzzle>(); }

void TKAZ_MiniGamePuzzle::Start(const TSharedString& parameter) {
    // Drops what an earlier run loaded, so that a layout that cannot be read leaves no old parts
    // behind.
    Release();
    closingTimer = 0.0f;
    selectedPart = -1;
    SPuzzleLayout layout;
    if (!ReadPuzzleLayout(parameter, layout)) {
        // Nothing to play: the registry ends the game at its next update, and the level goes on.
        active = false;
        return;
    }
    active = true;
    TClock* clock = TopModalClock();
    rotationEnabled = layout.rotationEnabled;
    // Swapping takes the lists over without copying them; the local layout is left with the
    // emptied ones.
    parts.swap(layout.parts);
    texts.swap(layout.texts);
    images.swap(layout.images);
    selectionFrame = layout.selectionName.IsEmpty() ? TTextureRef() : TTexture::Get(layout.selectionName);
    // Has to follow the swaps, as it finds the pictures by the names in the member lists.
    LoadPictures();
    DealPuzzleParts(parts, rotationEnabled);

    skipButton.Load(406, 686);
    closingLight = TTexture::Get("assets/interface/light_minigame");
    skipText.reset(MakeMiniGameLabel(SMiniGameSkipButton::LabelName(), 200, 50, 20));
    MakeClosingEffects(clock);

    // Comes last, after the early return above, so a puzzle that could not be read never holds the
    // HUD.
    HoldHudOnTaskList();
}

void TKAZ_MiniGamePuzzle::LoadPictures() {
    TTextTable* table = TPlatform::Instance()->TextTable();
    for (SPuzzleText& text : texts) {
        if (!text.backgroundName.IsEmpty()) text.background = TTexture::Get(text.backgroundName);
        // The layout is handed over together with its destroyer, so clearing the texts in Release
        // lets it go the right way.
        text.layout.reset(TTextLayout::Create(table->GetString(text.label), text.width, text.height,
                                              kHAlignCenter | kVAlignCenter, "", 20, TRgbaColor(1, 1, 1, 1)),
                          STextLayoutDestroyer());
    }
    for (SPuzzlePart& part : parts) {
        part.picture = TTexture::Get(part.imageName);
        if (part.picture) {
            TSprite::CreateShared(part.sprite, 0, part.picture);
        } else {
            // It can still be swapped by the hint and the skip, but never picked.
            DebugPrintf("puzzle: part picture \"%s\" not found", part.imageName.CStr());
        }
    }
    for (SPuzzleImage& image : images) image.picture = TTexture::Get(image.imageName);
}

void TKAZ_MiniGamePuzzle::MakeClosingEffects(TClock* clock) {
    for (int k = 0; k < kClosingEffects; ++k) closingEffects[k] = NewFxSprite(kEffectSpecs[k], clock);
}

// Start and the destructor call this too, so it must also work when nothing has been loaded.
void TKAZ_MiniGamePuzzle::Release() {
    for (TSpriteRef& effect : closingEffects) effect.reset();
    texts.clear();
    parts.clear();
    images.clear();
    skipText.reset();
    selectionFrame.reset();
    closingLight.reset();
    skipButton.Release();
    skipButton.button.enabled = false;
}

// Moves the closing effects to the clock of the window now on top, since Start may have run before
// that window existed. Empty effects and those without an animation task are skipped.
void TKAZ_MiniGamePuzzle::OnGameWindowInit() {
    TClock* clock = TopModalClock();
    for (const TSpriteRef& effect : closingEffects) {
        const TFxSpriteRef fx = TFxSprite::Cast(effect);
        if (fx && fx->animTask) fx->animTask->SetClock(clock);
    }
}

void TKAZ_MiniGamePuzzle::Update(float seconds) {
    // Covers both a puzzle whose layout could not be read and one that has ended: neither moves
    // parts or counts down again.
    if (!active) return;
    StepPuzzleMoves(parts, seconds);
    // A timer of exactly 0 means the puzzle is still being played, so the win is noticed and its
    // sound played once. The exact comparison holds because a countdown that reaches or passes 0
    // is set to -1 by End in the same update.
    if (closingTimer == 0.0f && IsPuzzleSolved(parts)) {
        gSoundChannels.PlaySfx("audio/sfx/mg_win.ogg");
        closingTimer = 1.0f;
    }
    if (closingTimer > 0.0f) {
        // The first step is taken in the update that finds the win: at 0.1 s per update the timer
        // goes from 1 to 0.97 at once.
        closingTimer -= kClosingPerSecond * seconds;
        if (closingTimer <= 0.0f) End();
    }
    skipButton.Update(seconds);
}

// Clearing the active flag makes later updates return at once, so the HUD is handed back once for
// each game played to its end.
void TKAZ_MiniGamePuzzle::End() {
    // Below 0 rather than 0, so that the ended puzzle still ignores input while it fades out.
    closingTimer = -1.0f;
    active = false;
    HandHudBack();
}

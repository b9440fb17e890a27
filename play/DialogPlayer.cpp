// The dialog player's life and its blocks: start, the fade of each block, the click that moves
// past one, and the end.
#include "play/DialogPlayer.h"

#include <algorithm>

#include "frame/CursorManager.h"
#include "frame/SoundChannels.h"
#include "platform/core/Log.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/text/TextAlign.h"

namespace {

const char kWindowImage[] = "imagesdialog/window";
const char kBackdropImage[] = "assets/interface/black";
const char kClickSound[] = "assets/audio/sfx/next.ogg";
const char kFont[] = "fonts/georgia_cur.mvec";
const int kFontSize = 20;

TTextLayout* NewLayout() {
    return TTextLayout::Create(TSharedString(), TQEDialogPlayer::kTextWidth, TQEDialogPlayer::kTextHeight,
                               kHAlignCenter | kVAlignCenter, kFont, kFontSize, TRgbaColor(0, 0, 0, 1));
}

// The speaker's text into its layout; an empty speaker empties it.
void ShowText(SDialogLine& line, TTextLayout* layout) {
    if (layout) layout->SetText(TSharedString());
    if (line.textKey.IsEmpty()) {
        line.text = TSharedString();
        return;
    }
    line.text = TPlatform::Instance()->TextTable()->GetString(line.textKey);
    if (layout) layout->SetText(line.text);
}

}  // namespace

TQEDialogPlayer::~TQEDialogPlayer() {
    Release();
    windowImage.reset();
    backdropImage.reset();
}

void TQEDialogPlayer::Init() {
    // A second Init without a Release in between must not leak the first layouts.
    TTextLayout::Destroy(upperText);
    TTextLayout::Destroy(lowerText);
    upperText = NewLayout();
    lowerText = NewLayout();
    windowImage = TTexture::Get(kWindowImage, 0);
    backdropImage = TTexture::Get(kBackdropImage, 0);
}

void TQEDialogPlayer::Release() {
    TTextLayout::Destroy(upperText);
    TTextLayout::Destroy(lowerText);
    upperText = nullptr;
    lowerText = nullptr;
    fade = 0.0f;
    Clear();
}

void TQEDialogPlayer::Clear() {
    blocks.clear();
    active = false;
    currentBlock = -1;
}

const SDialogBlock* TQEDialogPlayer::BlockAt(int index) const {
    if (index < 0 || index >= static_cast<int>(blocks.size())) return nullptr;
    return &blocks[static_cast<size_t>(index)];
}

void TQEDialogPlayer::StartDialog(const TSharedString& file, int firstBlock, bool instant, bool noTyping) {
    (void)noTyping;
    fileName = file;
    fade = instant ? 1.0f : 0.0f;
    active = true;
    // A negative block (a damaged saved game) names no block, like one past the end.
    const bool validStart = firstBlock >= 0;
    currentBlock = validStart ? firstBlock - 1 : -1;
    LoadDialog(file);
    if (!validStart) {
        DebugPrintf("dialog '%s': no block %d to start at; the dialog ends", file.CStr(), firstBlock);
        active = false;
        return;
    }
    NextLine();
}

void TQEDialogPlayer::NextLine() {
    const int next = currentBlock + 1;
    if (next < 0 || next >= static_cast<int>(blocks.size())) {
        // Over; the blocks stay until the next dialog or Clear.
        active = false;
        return;
    }
    opening = true;
    currentBlock = next;
    SDialogBlock& block = blocks[static_cast<size_t>(next)];
    ShowText(block.upper, upperText);
    ShowText(block.lower, lowerText);
    block.upper.alpha = 0.0f;
    block.lower.alpha = 0.0f;
    // fade stays: after a block it is 0, at the start 0 or (instant) 1.
}

void TQEDialogPlayer::Update(float seconds) {
    if (!active) return;
    const float rate = seconds * kFadeRate;
    SDialogLine* lower = currentBlock >= 0 && currentBlock < static_cast<int>(blocks.size())
                             ? &blocks[static_cast<size_t>(currentBlock)].lower
                             : nullptr;
    if (opening) {
        fade = std::min(1.0f, fade + rate);
        if (lower) lower->alpha = std::min(1.0f, lower->alpha + rate);
        return;
    }
    fade -= rate;
    // The lower speaker can be behind the block's fade (an instant start): it stops at 0.
    if (lower) lower->alpha = std::max(0.0f, lower->alpha - rate);
    if (fade < 0.0f) {
        fade = 0.0f;
        NextLine();
    }
}

void TQEDialogPlayer::StopVoices(SDialogBlock& block) {
    for (SDialogLine* line : {&block.upper, &block.lower}) {
        if (line->voiceChannel < 0) continue;
        // An ended voice frees its channel for the next effect: that one is not ours to stop.
        const TSoundInstanceRef held = gSoundChannels.GetChannelInstance(line->voiceChannel);
        if (held && held == line->voice.lock()) gSoundChannels.StopChannel(line->voiceChannel);
        line->voiceChannel = -1;
        line->voice.reset();
    }
}

bool TQEDialogPlayer::OnClick(const TIntPoint& point) {
    (void)point;
    if (!active || blocks.empty() || fade != 1.0f) return false;
    if (currentBlock < 0 || currentBlock >= static_cast<int>(blocks.size())) return false;
    // The voices go first, so that the click sound never lands on a channel about to be stopped.
    StopVoices(blocks[static_cast<size_t>(currentBlock)]);
    gSoundChannels.PlaySfx(kClickSound);
    opening = false;
    return false;
}

bool TQEDialogPlayer::OnMouseMove(const TIntPoint& point) {
    (void)point;
    if (!active) return false;
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(0);
    return false;
}

// The dialog file: the input is "assets/levels/dialogs/fuzz.cfg", started by the dialog player
// as a StartDialog task starts it (its portraits, pictures and voices come from the game's data),
// then played block by block: faded, drawn, pointed at and clicked on, to its end. Then once more
// from its second block at once, as a saved game restarts it.
#include <cstdlib>

#include "frame/SoundChannels.h"
#include "fuzz/FuzzSupport.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace {

void EndLevel() {
    gGameContext.ResetLevel();
}

const char kFile[] = "assets/levels/dialogs/fuzz.cfg";
// Blocks played through per start; a file of thousands of blocks reads in full all the same.
const int kMaxBlocks = 12;

TManualTime* gTime = nullptr;

void Check(const TQEDialogPlayer& player) {
    if (player.fade < 0.0f || player.fade > 1.0f) __builtin_trap();
    if (player.active && !player.BlockAt(player.currentBlock)) __builtin_trap();
}

void Frames(TQEDialogPlayer& player, int count) {
    for (int i = 0; i < count; ++i) {
        gTime->Advance(250);
        player.Update(0.25f);
        Check(player);
    }
}

// Each block drawn once while fully shown: the scene-wide backdrop is the costly part.
void PlayThrough(TQEDialogPlayer& player, const TTextureRef& target) {
    TRenderer* renderer = TRenderer::Instance();
    for (int block = 0; block < kMaxBlocks && player.active; ++block) {
        player.OnMouseMove(TIntPoint(400, 300));
        player.OnClick(TIntPoint(400, 300));  // too early: ignored
        Frames(player, 3);
        if (renderer->BeginRenderTarget(target, true)) {
            player.Draw();
            renderer->EndRenderTarget();
        }
        player.OnClick(TIntPoint(400, 300));
        Frames(player, 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    gTime = &time;
    TPlatform::Instance()->LoadTextTable();
    gGameContext.dialogPlayer.Init();
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TQEDialogPlayer& player = gGameContext.dialogPlayer;
    const TTextureRef target = TTexture::CreateRenderTexture(256, 192, true);

    player.StartDialog(kFile, 0, false, false);
    Check(player);
    PlayThrough(player, target);
    player.StartDialog(kFile, 1, true, true);
    Check(player);
    PlayThrough(player, target);
    player.Clear();

    // Every voice the input started ends, and its channel and notification go with it.
    gTime->Advance(600000);
    TSoundManager::Instance()->ReleaseFinished();
    gSoundChannels.StopAll();
    return 0;
}

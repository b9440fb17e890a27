// The dressing game's level file: the input is the file a "StartGame:Disguise=<file>" task names,
// started through the registry beside the HUD once as a dressing level and once as a gadget level
// (both paths name a tutorial level, so the notes show too). Each time the game is drawn, every
// item is dragged to its place and let go there, then dragged off into the picture; the skip
// button, once charged, must end the game, and Release may come twice.
#include <algorithm>
#include <string>

#include <boost/make_shared.hpp>

#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "fuzz/FuzzSupport.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGameDisguise.h"
#include "platform/core/Time.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace {

const char* const kPaths[] = {"assets/levels/minigames/fuzzdisguise_1_1.cfg",
                              "assets/levels/minigames/fuzzgadget_2_1.cfg"};
// Enough drags to reach every kind of item without making a large file slow.
const size_t kMaxDrags = 40;

TQEGameInterface* gHud = nullptr;
boost::shared_ptr<TKAZ_MiniGameDisguise> gGame;
TTextureRef gTarget;

void EndGame() {
    gGameContext.ResetLevel();
    gGameContext.miniGames.games.clear();
    gGame.reset();
    gHud->Release();
    gGameContext.gameInterface = nullptr;
    gTarget.reset();
}

void Check(const TKAZ_MiniGameDisguise& game) {
    size_t placed = 0, filled = 0;
    for (const SDisguiseItem& item : game.items) {
        if (!item.inPanel) ++placed;
        if (item.appear < 0.0f || item.appear > 1.0f) __builtin_trap();
    }
    for (const SDisguiseSlot& slot : game.slots) {
        if (slot.placedKey.IsEmpty()) continue;
        ++filled;
        if (slot.placedKey != slot.expectedKey) __builtin_trap();
    }
    // Every filled slot holds an item that left the panel.
    if (filled > placed) __builtin_trap();
    if (game.heldIndex >= static_cast<int>(game.items.size())) __builtin_trap();
}

void Frames(TManualTime& time, int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        time.Advance(static_cast<uint32_t>(seconds * 1000.0f));
        if (gGameContext.miniGames.fade > 0.0f) gGameContext.miniGames.Update(seconds);
        gGameContext.dialogPlayer.Clear();
        gGameContext.tutorial.Release();
        Check(*gGame);
    }
}

void Draw() {
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->BeginRenderTarget(gTarget, true)) return;
    gGameContext.miniGames.DrawLayer(false);
    renderer->EndRenderTarget();
}

void Drag(TManualTime& time, const TIntPoint& from, const TIntPoint& to) {
    TQEMiniGameManager& registry = gGameContext.miniGames;
    registry.OnMouseMove(from);
    registry.OnMouseDown(from);
    registry.OnMouseMove(TIntPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    Frames(time, 1, 0.016f);
    registry.OnMouseMove(to);
    registry.OnMouseUp(to);
    Frames(time, 1, 0.016f);
}

void Play(TManualTime& time, const char* path) {
    TKAZ_MiniGameDisguise& game = *gGame;
    gGameContext.miniGames.Start(TSharedString("Disguise=") + path, false);
    if (!game.active) __builtin_trap();
    Frames(time, 6, 0.1f);
    Check(game);
    Draw();

    const size_t drags = std::min(game.items.size(), kMaxDrags);
    for (size_t i = 0; i < drags && i < game.items.size(); ++i) {
        const SDisguiseItem& item = game.items[i];
        Drag(time, TIntPoint(item.panelX, item.panelY), TIntPoint(item.targetX, item.targetY));
    }
    Draw();
    for (size_t i = 0; i < drags && i < game.items.size(); ++i) {
        const SDisguiseItem& item = game.items[i];
        if (item.inPanel) Drag(time, TIntPoint(item.panelX, item.panelY), TIntPoint(600, 300));
    }
    gGameContext.miniGames.OnMouseLeave();
    Draw();

    // The skip button ends every game once it has charged (a won game is ending already).
    Frames(time, 180, 0.5f);
    if (game.active && !game.won) {
        gGameContext.miniGames.OnMouseDown(TIntPoint(790, 114));
        if (!game.won) __builtin_trap();
    }
    Frames(time, 25, 0.1f);
    if (game.active) __builtin_trap();
    Draw();
    gSoundChannels.StopAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TQEGameInterface hud;
    gHud = &hud;
    gGameContext.gameInterface = &hud;
    gGameContext.SetLevelName("level5");
    hud.Load(0);
    hud.Load(1);
    gGame = boost::make_shared<TKAZ_MiniGameDisguise>();
    gGameContext.miniGames.RegisterMiniGame("Disguise", gGame);
    gTarget = TTexture::CreateRenderTexture(1024, 768, true);
    std::atexit(EndGame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TManualTime time(100000);
    for (const char* path : kPaths) fuzzsupport::WriteDataFile(path, data, size);
    gProfileManager.Current().tutorial = 1;
    for (const char* path : kPaths) Play(time, path);
    gGameContext.miniGames.Reset();
    gGame->Release();
    return 0;
}

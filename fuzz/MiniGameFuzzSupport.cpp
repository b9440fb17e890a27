/*
 * Keeps one HUD and one 1024 by 768 render target for the whole process; StartMiniGameWorld must
 * run first, because Hud and DrawMiniGames use them unchecked.
 */
#include "fuzz/MiniGameFuzzSupport.h"

#include <cstdlib>

#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace fuzzsupport {

namespace {

TQEGameInterface* gHud = nullptr;
TTextureRef gTarget;

void EndMiniGameWorld() {
    gGameContext.ResetLevel();
    gGameContext.miniGames.games.clear();
    gHud->Release();
    gGameContext.gameInterface = nullptr;
    // Released by hand because a global would otherwise outlive function statics constructed
    // later, such as hud.
    gTarget.reset();
}

}  // namespace

void StartMiniGameWorld(const char* level, const char* name, const TQEMiniGameRef& game) {
    static TQEGameInterface hud;
    gHud = &hud;
    gGameContext.gameInterface = &hud;
    gGameContext.SetLevelName(level);
    hud.Load(0);
    hud.Load(1);
    gGameContext.miniGames.RegisterMiniGame(name, game);
    gTarget = TTexture::CreateRenderTexture(1024, 768, true);
    // Exit handlers run in reverse order, so registering after hud is constructed lets the cleanup
    // use it before its destructor runs.
    std::atexit(EndMiniGameWorld);
}

TQEGameInterface& Hud() { return *gHud; }

void DrawMiniGames(bool withHud) {
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->BeginRenderTarget(gTarget, true)) return;
    gGameContext.miniGames.DrawLayer(true);
    if (withHud) gHud->Draw();
    renderer->EndRenderTarget();
}

}  // namespace fuzzsupport

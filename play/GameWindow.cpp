#include "play/GameWindow.h"

#include "frame/ScreenWidth.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "platform/core/Config.h"
#include "platform/core/Task.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindowManager.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/LevelExits.h"
#include "play/LevelLogic.h"
#include "play/PauseMenuRequest.h"
#include "minigames/MiniGameManager.h"
#include "play/RoomManager.h"
#include "play/SavedGame.h"
#include "play/SceneObjects.h"

namespace {

uint32_t Now() { return TPlatform::Instance()->GetTimer(); }

void FillBlack(const TIntRect& area) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    renderer->FillRect(area, TRgbaColor(0, 0, 0, 1));
    renderer->End2d();
}

}  // namespace

void LevelCompletedHook1() {}
void LevelCompletedHook2() {}

TQEGameWindow::TQEGameWindow() {
    SetConfig("vsync", "1");
    SetFlag(kWindowFocusable);
    gGameContext.levelStartTime = Now();
    showRoom = false;
}

TQEGameWindow::~TQEGameWindow() {
    RecordLevelEnd(Now());
    gGameContext.ResetLevel();
    showRoom = false;
    snapshot.reset();
}

void TQEGameWindow::Configure(TWindowStyle& style) {
    lastAutosaveTime = Now();
    TGUI_FadeWindow::Configure(style);
    TGUI_FadeWindow::ConfigureAfterChildren(style);
    StartWindowAnim(16, true, true, false);
    // The effects run on this window's clock, so they pause with the game.
    TAnimTask* anim = GetWindowAnim();
    gGameContext.sceneObjects.CreateFx(anim ? anim->GetClock() : GetClock());
    gGameContext.miniGames.OnGameWindowInit();
    UpdateIntroGate();
}

bool TQEGameWindow::AnimateStep() {
    // Faded out with a close script: the base's step runs it, and the script may close this
    // window, so nothing of the window is touched afterwards.
    const bool closing = currentAlpha == 0.0f && targetAlpha == 0.0f && !closeScript.IsEmpty();
    TGUI_FadeWindow::AnimateStep();
    if (closing)
        return true;
    const float dt = GetFrameTime();

    // Away from the game the play stops under the pause menu (which refuses to open twice).
    if (!TPlatform::Instance()->IsForeground())
        RequestPauseMenu();

    const uint32_t now = Now();
    if (gGameContext.loadStep == TQEGameContext::kLevelLoaded && now - lastAutosaveTime > kAutosaveIntervalMs &&
        !gGameContext.levelLogic.levelFinished)
        Autosave(now);

    TQEGameInterface* hud = gGameContext.gameInterface;
    if (hud)
        hud->Update(dt);
    if (gGameContext.miniGames.fade > 0)
        gGameContext.miniGames.Update(dt);
    if (gGameContext.roomManager)
        gGameContext.roomManager->Update(dt);
    // The level logic only records how its level ends; the exit closes this window, so it is
    // carried out here, by the window itself.
    CarryOutLevelEnd(gGameContext.levelLogic.TakeLevelEnd());
    gGameContext.sceneObjects.Update(dt);
    if (TQEGameInventory* bag = gGameContext.inventory) {
        // Whether the bag is open is the HUD's to say.
        if (hud)
            bag->open = hud->bagOpen;
        bag->Update(dt);
    }
    gGameContext.dialogPlayer.Update(dt);
    gGameContext.tutorial.Update(dt);
    UpdateIntroGate();

    // The cross-fade is over once the window is fully shown.
    if (snapshot && GetCurrentAlpha() == 1.0f && GetTargetAlpha() == 1.0f)
        snapshot.reset();

    TWindowManager::Instance()->RequestRedraw();
    return true;
}

void TQEGameWindow::Autosave(uint32_t now) {
    lastAutosaveTime = now;
    ++mAutosaves;
    SaveGameNow();
}

void TQEGameWindow::RenderSelf() {
    TQEMiniGameManager& games = gGameContext.miniGames;
    TQEGameInterface* hud = gGameContext.gameInterface;
    if (GetTargetAlpha() == 1.0f || GetCurrentAlpha() == 1.0f) {
        // The window owns the whole screen: every pixel is painted opaque, so nothing of the
        // window below (the loading screen) shows through. Black stands in for the room while
        // the intro gate is shut, and lies under it where its pictures leave gaps.
        FillBlack(TIntRect(0, 0, kSceneWidth, 768));
        if (showRoom && gGameContext.roomManager)
            gGameContext.roomManager->Draw();
        // A small game leaves the HUD over it.
        if (games.DrawLayer(true) && hud)
            hud->Draw();
        // A dialog lies under the bag and the HUD, unless a large game covers them: then over it.
        const bool largeGameShown = games.fade > 0.0f && !TQEMiniGameManager::IsSmallGame(games.GetCurrentName());
        if (!largeGameShown)
            gGameContext.dialogPlayer.Draw();
        if (gGameContext.inventory)
            gGameContext.inventory->Draw();
        // The HUD's side seldom changes from one frame to the next: it is kept as a picture and
        // drawn again only when its draws change. Black under it, so that its side stays opaque
        // where its panel picture is missing.
        const TIntRect hudSide(kSceneWidth, 0, 1024, 768);
        mHudPicture.Begin(hudSide);
        FillBlack(hudSide);
        if (hud)
            hud->Draw();
        mHudPicture.End();
        games.DrawLayer(false);
        if (largeGameShown)
            gGameContext.dialogPlayer.Draw();
        gGameContext.tutorial.Draw();
    }
    if (snapshot && GetCurrentAlpha() != 1.0f) {
        const float cx = 512.0f + GetExtraScreenWidth() / 2;
        snapshot->Draw(TDrawSpec(TVec2(cx, 384.0f), GetSnapshotAlpha(), 1.0f));
    }
}

float TQEGameWindow::GetSnapshotAlpha() const {
    if (!snapshot || GetCurrentAlpha() == 1.0f)
        return 0.0f;
    // Fading in: the old picture fades away over the scene; fading out: only the picture.
    return GetTargetAlpha() == 1.0f ? 1.0f - GetCurrentAlpha() : GetCurrentAlpha();
}

void TQEGameWindow::TakeKeyboardFocus() { TWindowManager::Instance()->TakeFocus(this); }

bool TQEGameWindow::HandleLeftButtonDown(const TIntPoint& p) {
    TakeKeyboardFocus();
    // Tutorial and bag come first and stop the press when they take it.
    if (gGameContext.tutorial.OnClick(p))
        return false;
    if (gGameContext.inventory && gGameContext.inventory->OnMouseDown(p))
        return false;
    gGameContext.miniGames.OnMouseDown(p);
    if (TQEGameInterface* hud = gGameContext.gameInterface)
        hud->OnMouseDown(p);
    gGameContext.dialogPlayer.OnClick(p);
    if (gGameContext.roomManager)
        gGameContext.roomManager->OnMouseDown(p);
    return false;
}

bool TQEGameWindow::HandleMouseMotion(const TIntPoint& p) {
    TakeKeyboardFocus();
    TQEGameInterface* hud = gGameContext.gameInterface;
    // The phone keeps the spotlight where the pointer is.
    if (hud && hud->currentState == kHudPhone && gGameContext.roomManager) {
        if (TQEGameRoom* room = gGameContext.roomManager->GetCurrentRoom())
            room->pointerPos = p;
    }
    gGameContext.miniGames.OnMouseMove(p);
    if (gGameContext.roomManager)
        gGameContext.roomManager->OnMouseMove(p);
    if (hud)
        hud->OnMouseMove(p);
    gGameContext.dialogPlayer.OnMouseMove(p);
    gGameContext.tutorial.OnMouseMove(p);
    if (gGameContext.inventory)
        gGameContext.inventory->OnMouseMove(p);
    return false;
}

bool TQEGameWindow::HandleOtherMouseEvent(const TIntPoint& p, int code) {
    // A right press sends a held bag item back.
    if (gGameContext.inventory)
        gGameContext.inventory->OnMouseButton(p, code);
    gGameContext.miniGames.OnMouseButton(p, code);
    return false;
}

bool TQEGameWindow::HandleLeftButtonUp(const TIntPoint& p) {
    gGameContext.miniGames.OnMouseUp(p);
    return false;
}

bool TQEGameWindow::HandleMouseExit() {
    gGameContext.miniGames.OnMouseLeave();
    return false;
}

bool TQEGameWindow::HandleKeyPress(int key, int modifiers) {
    // A modal window above the game (the pause menu, a dialog) keeps the keys.
    TWindow* modal = GetModalParent();
    if (!modal || TWindowManager::Instance()->TopModal() != modal)
        return false;
    TakeKeyboardFocus();
    if (key == kKeyEscape)
        RequestPauseMenu();
    return false;
}

void TQEGameWindow::UpdateIntroGate() {
    showRoom = true;
    if (GetConfig("gamename", "") != "Fernlow")
        return;
    showRoom = false;
    const std::vector<SLogicTask>& tasks = gGameContext.levelLogic.tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        // "StartIntro" as the last task has no task after it: the gate stays shut.
        if (tasks[i].name == "StartIntro" && tasks[i].state == kTaskDone && i + 1 < tasks.size() &&
            tasks[i + 1].state == kTaskDone) {
            showRoom = true;
            return;
        }
    }
}

uint32_t TQEGameWindow::AverageClickInterval(uint32_t total, int count) {
    if (count < 1)
        return 0;
    return total / static_cast<uint32_t>(count);
}

bool TQEGameWindow::RecordLevelEnd(uint32_t now) {
    gGameContext.AddToStat("LevelTime", static_cast<int>(now - gGameContext.levelStartTime));
    gGameContext.AddToStat(
        "AvgTimeBetwClicks",
        static_cast<int>(AverageClickInterval(gGameContext.clickIntervalTotal, gGameContext.clickCount)));
    if (gGameContext.GetStat("CompletedYN") != "Y")
        return false;
    LevelCompletedHook1();
    LevelCompletedHook2();
    return true;
}

#include "frame/GameMain.h"

#include "frame/AppCommands.h"
#include "frame/CursorManager.h"
#include "frame/ProfileManager.h"
#include "frame/ScreenWidth.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "gui/AnchorEffects.h"
#include "gui/AnimObject.h"
#include "gui/CustomTextEdit.h"
#include "gui/DragWindow.h"
#include "gui/FadeWindow.h"
#include "gui/FadingText.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "hud/GameInterface.h"
#include "hud/GameInventory.h"
#include "minigames/MiniGameDisguise.h"
#include "minigames/MiniGameFinal.h"
#include "minigames/MiniGameFinalDemo.h"
#include "minigames/MiniGameIntro.h"
#include "minigames/MiniGameLock.h"
#include "minigames/MiniGamePhone.h"
#include "minigames/MiniGamePuzzle.h"
#include "minigames/MiniGameSwitch.h"
#include "minigames/MiniGameTaxi.h"
#include "minigames/MiniGameThreeHours.h"
#include "play/GameContext.h"
#include "play/FxSprite.h"
#include "play/GameWindow.h"
#include "play/LoadingWindow.h"
#include "play/PauseMenuRequest.h"
#include "play/RoomManager.h"
#include "platform/core/Config.h"
#include "platform/core/Task.h"
#include "platform/core/Log.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "screens/ChoosePlayer.h"
#include "screens/Credits.h"
#include "screens/LogoWindow.h"
#include "screens/MainMenu.h"
#include "screens/Options.h"
#include "screens/ScreenCommands.h"

namespace {

TWindow* FindAnywhere(const char* name) {
    return TWindowManager::Instance()->GetRoot()->FindDescendant(name, -1);
}

void RunScript(const char* text) { TWindowManager::Instance()->WindowScript()->DoLuaString(text); }

// The animated objects' particle effects: effect sprites on layer 1, each stepped by a task of
// its own every 15 ms from the platform's frame tasks.
class TAnchorEffectSprites : public GUI_AnchorEffects {
public:
    TSpriteRef Make(const TSharedString& file) override {
        TFxSpriteAnimTask* task = new TFxSpriteAnimTask;
        task->Schedule(15, true, true, false);
        TPlatform::Instance()->AddFrameTask(task);
        TSpriteRef effect;
        TFxSprite::Create(effect, 1, file, task);
        TFxSpriteRef fx = TFxSprite::Cast(effect);
        // A script that did not load leaves the task to nobody: it would run for ever.
        if (!fx || fx->animTask != task) {
            TPlatform::Instance()->RemoveFrameTask(task);
            delete task;
        }
        return effect;
    }
    void Pause(const TSpriteRef& effect, bool paused) override {
        TFxSpriteRef fx = TFxSprite::Cast(effect);
        if (!fx || !fx->animTask) return;
        if (paused)
            fx->animTask->Stop();
        else
            fx->animTask->Schedule(15, true, true, false);
    }
};

// Every type but close, quit, activation and full screen steps the volume fader on the top
// modal window's clock.
void StepSoundFader(int type) {
    if (type == kEventCloseRequested || type == kEventQuit || type == kEventActivation || type == kEventFullScreenToggle) return;
    TWindow* top = TWindowManager::Instance()->TopModal();
    if (!top || !top->GetClock()) return;
    gSoundChannels.Update(top->GetClock()->Now());
}

const char* const kMainScript = "scripts/mainloop.lua";

// Asked before anything is built, so that a data folder without it gives one line and nothing else.
bool HaveMainScript() {
    std::string real;
    if (ResolvePath(kMainScript, false, real)) return true;
    DebugPrintf("GameMain: the main script \"%s\" is missing from the data folder \"%s\"; the game cannot start",
                kMainScript, GetDataFolder().c_str());
    return false;
}

// A script that fails ends the start; the script runner's entry just before says where and why.
bool RunMainScript() {
    if (TWindowManager::Instance()->WindowScript()->ExecuteFile(kMainScript)) return true;
    DebugPrintf("GameMain: the main script \"%s\" failed; the game cannot start", kMainScript);
    return false;
}

}  // namespace

void RegisterCursors(TQECursorManager* cursors) {
    cursors->RegisterCursor(0, "assets/interface/cursor/curcor.png", 15, 16);
    cursors->RegisterCursor(4, "assets/interface/cursor/curcoruse.png", 26, 30);
    cursors->RegisterCursor(1, "assets/interface/cursor/arrowf.png", 5, 13);
    cursors->RegisterCursor(2, "assets/interface/cursor/glass.png", 5, 16);
    cursors->RegisterCursor(3, "assets/interface/cursor/camera.png", 0, 0);
    cursors->RegisterCursor(5, "assets/interface/cursor/hand.png", 16, 25);
    cursors->RegisterCursor(6, "assets/interface/cursor/curcoruse_speak.png", 30, 31);
    cursors->RegisterCursor(8, "assets/interface/cursor/penalty.xml", 13, 30);
    // There is no cursor 7.
}

void RegisterWindowTypes() {
    TWindowManager* wm = TWindowManager::Instance();
    wm->RegisterWindowClass("MainMenu", TKAZ_MainMenu::TypeTag());
    wm->RegisterWindowClass("QEGameWindow", TQEGameWindow::TypeTag());
    wm->RegisterWindowClass("DragWindow", TGUI_DragWindow::TypeTag());
    wm->RegisterWindowClass("FadeWindow", TGUI_FadeWindow::TypeTag());
    wm->RegisterWindowClass("QEMenuButton", TGUI_MenuButton::TypeTag());
    wm->RegisterWindowClass("ChoosePlayerWindow", TKAZ_ChoosePlayer::TypeTag());
    wm->RegisterWindowClass("OptionsWindow", TKAZ_Options::TypeTag());
    wm->RegisterWindowClass("CreditsWindow", TKAZ_Credits::TypeTag());
    wm->RegisterWindowClass("LoadingWindow", TKAZ_LoadingWindow::TypeTag());
    wm->RegisterWindowClass("LogoWindow", TQELogoWindow::TypeTag());
    wm->RegisterWindowClass("TextEdit", TCustomTextEdit::TypeTag());
    wm->RegisterWindowClass("Slider", TGUI_Slider::TypeTag());
    wm->RegisterWindowClass("AnimObject", TGUI_AnimObject::TypeTag());
    static TAnchorEffectSprites effects;
    SetAnchorEffects(&effects);
    wm->RegisterWindowClass("Text", TGUI_Text::TypeTag());
}

void ConnectScreenCommands() {
    SScreenCommands commands;
    commands.hasSoundDevice = &HasSoundDevice;
    commands.showSoundMessage = &ShowSoundMessage;
    commands.refreshCameraSnapshot = &RefreshCameraSnapshot;
    SetScreenCommands(commands);
}

void RegisterMiniGames(TQEMiniGameManager& registry) {
    registry.RegisterMiniGame("Phone", TKAZ_MiniGamePhone::CreateShared());
    registry.RegisterMiniGame("Disguise", TKAZ_MiniGameDisguise::CreateShared());
    registry.RegisterMiniGame("Taxi", TKAZ_MiniGameTaxi::CreateShared());
    registry.RegisterMiniGame("Intro", TKAZ_MiniGameIntro::CreateShared());
    registry.RegisterMiniGame("Final", TKAZ_MiniGameFinal::CreateShared());
    registry.RegisterMiniGame("FinalDemo", TKAZ_MiniGameFinalDemo::CreateShared(&QuitGame));
    registry.RegisterMiniGame("Puzzle", TKAZ_MiniGamePuzzle::CreateShared());
    registry.RegisterMiniGame("Switch", TKAZ_MiniGameSwitch::CreateShared());
    registry.RegisterMiniGame("Lock", TKAZ_MiniGameLock::CreateShared());
    registry.RegisterMiniGame("ThreeHours", TKAZ_MiniGameThreeHours::CreateShared());
}

void HandleGameEvent(TPlatform* platform, const TPlatformEvent& event) {
    TQECursorManager* cursors = TQECursorManager::GetInstance();
    switch (event.type) {
    case kEventPointerLeft:
        if (TWindow* game = FindAnywhere("GameWindow")) game->HandleMouseExit();
        if (cursors) cursors->OnMouseLeave();
        break;
    case kEventMotion:
    case kEventLeftDown:
        if (cursors) cursors->UpdatePosition(TVec2(static_cast<float>(event.x), static_cast<float>(event.y)));
        break;
    case kEventCloseRequested:
        QuitGame();
        break;
    case kEventActivation:
        if (FindAnywhere("GameWindow")) OpenPauseMenu();
        RefreshCameraSnapshot();
        break;
    case kEventFullScreenToggle: {
        const bool inMenu = FindAnywhere("mainmenu") != nullptr;
        if (inMenu) RunScript("Pause();");
        bool switched = true;
        TQESettings* settings = TQESettings::GetInstance();
        if (settings) {
            settings->fullScreen = !settings->fullScreen;
            switched = settings->ApplyDisplayMode();
        }
        RefreshCameraSnapshot();
        if (TButton* button = WindowCast<TButton>(FindAnywhere("fullscreen")))
            if (settings) button->SetToggleState(settings->fullScreen);
        if (FindAnywhere("GameWindow")) OpenPauseMenu();
        if (!switched)
            RunScript("PlaySfx(mainMenuOpenSound);"
                      "DisplayDialog {\"scripts/ok1.Lua\",body =\"screenswitchfailed\",title = \"\"};");
        if (inMenu) RunScript("Resume();");
        break;
    }
    default:
        break;
    }
    StepSoundFader(event.type);
    (void)platform;
}

void AfterEvent(TPlatform* platform) {
    gGameContext.playTime = platform->GetTimer() + gGameContext.playTimeBase;
    const TScreenBars bars = ComputeScreenBars(GetExtraScreenWidth());
    TRenderer* renderer = TRenderer::Instance();
    const TRgbaColor black(0, 0, 0, 1);
    renderer->FillRect(TIntRect(bars.leftFrom, 0, bars.leftTo, 768), black, true);
    renderer->FillRect(TIntRect(bars.rightFrom, 0, bars.rightTo, 768), black, true);
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->ApplySystemCursor();
}

TScreenBars ComputeScreenBars(int extra) {
    if (extra < 0) extra = 0;
    // The game area starts at extra / 2; the bars sit outside it on both sides.
    const int half = extra / 2;
    return TScreenBars{0, half, half + 1024, 1024 + extra};
}

void BuildGame(TPlatform* platform, SGameParts& parts) {
    TWindowManager* wm = TWindowManager::Instance();

    // 1. The game draws its own cursor.
    platform->SetPointerVisible(false);
    // 2. Engine settings.
    SetConfig("viewportscale", "1.4");
    SetConfig("brokenindexedverts", "1");
    SetConfig("mac_fix_common_and_user_dirs", "1");
    // 3. Renderer options.
    TRenderer* renderer = TRenderer::Instance();
    renderer->SetOption("new_subtractive", "1");
    renderer->SetOption("new_render_blend", "1");
    renderer->SetOption("mac_use_hw_cursors", "1");
    renderer->SetOption("fps", "0");
    renderer->SetOption("texture_rectangle", "1");
    // 4. Caption.
    platform->SetCaption(platform->TextTable()->GetString("gametitle"));
    // 5. Missing labels still read "#####" but are not logged.
    platform->TextTable()->SetLogMissing(false);
    // 6.
    gProfileManager.LoadProfiles();
    // 7. The settings count the play time in the level context's counters.
    TQESettings::Create();
    TQESettings* settings = TQESettings::GetInstance();
    settings->ConnectPlayTime(&gGameContext.playTimeBase, &gGameContext.playTime);
    settings->LoadSettings();
    // 8. The cursor window, drawn above every modal window.
    TQECursorManager* cursors = new TQECursorManager();
    TQECursorManager::SetInstance(cursors);
    wm->AddOverlayWindow(cursors);
    // 9. The cursors.
    RegisterCursors(cursors);
    // 10. The current record is the default one when no profile was selected.
    cursors->customCursor = gProfileManager.Current().customCursor == 1;
    cursors->SetCursor(0);
    // 11. HUD, room manager, bag.
    gGameContext.gameInterface = &parts.gameInterface;
    gGameContext.roomManager = &parts.roomManager;
    gGameContext.inventory = &parts.bag;
    // 12. Mini-games: each joins the registry with its own class.
    RegisterMiniGames(gGameContext.miniGames);
    // 13.
    gSoundChannels.StopAll();
    // 14.
    RegisterWindowTypes();
    // 15.
    RegisterScriptFunctions();
    // The game window and the HUD ask for the pause menu through play's request.
    SetPauseMenuOpener(&OpenPauseMenu);
    // The screens reach start-up's commands the same way.
    ConnectScreenCommands();
    // 16. Four wrong clicks, each within 1000 ms of the last, give 2500 ms of penalty.
    parts.roomManager.SetClickPenalty(4, 1000, 2500);
}

bool StartMainScript() { return RunMainScript(); }

bool PassEvent(TPlatform* platform, const TPlatformEvent& event) {
    TWindowManager::Instance()->DispatchEvent(event);
    if (event.type == kEventQuit) return false;
    HandleGameEvent(platform, event);
    AfterEvent(platform);
    return true;
}

void ShutDownGame(SGameParts& parts) {
    // A level's end released the HUD already; releasing it again is harmless.
    parts.gameInterface.Release();
    parts.roomManager.UnloadRooms();
    parts.bag.Clear();
    gGameContext.gameInterface = nullptr;
    gGameContext.roomManager = nullptr;
    gGameContext.inventory = nullptr;
    gGameContext.ResetLevel();
    SetPauseMenuOpener(nullptr);
    SetScreenCommands(SScreenCommands());
    gSoundChannels.Shutdown();
    TQESettings::Destroy();
}

int GameMain(TPlatform* platform, const char* cmdLine) {
    (void)cmdLine;
    if (!HaveMainScript()) return 1;
    SGameParts parts;
    BuildGame(platform, parts);
    // 17. The scripts take over; without them there is no game, only a shut-down.
    const bool started = StartMainScript();
    if (started) {
        TPlatformEvent event;
        do {
            platform->GetEvent(event);
        } while (PassEvent(platform, event));
    }
    ShutDownGame(parts);
    return started ? 0 : 1;
}

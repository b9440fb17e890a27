#include "tests/scenarios/StoryGame.h"

#include <filesystem>

#include <boost/make_shared.hpp>

#include "frame/CursorManager.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "gui/FadeWindow.h"
#include "play/GameContext.h"
#include "platform/audio/TSoundDeviceProbe.h"
#include "platform/audio/TSoundManager.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/Events.h"

namespace storytest {

using testsupport::Event;

namespace {

// The player's machine has a sound card; the run itself stays silent.
class TOneSoundDevice : public TSoundDeviceProbe {
public:
    int CountOutputDevices() override { return 1; }
};

}  // namespace

// The game logs only what went wrong or was left out, with a few notices between: the sound
// manager's word that it runs silent (as the tests make it), the display probe's list of the
// modes it found, and the one caption the texts leave out on purpose (level one's way back to
// the hall, which is thus never hinted). Every other line is an error.
bool IsErrorLine(const std::string& line) {
    static const char* const kNotices[] = {
        "sound: silent mode, no audio device opened",
        "Found ratio ",
        "texts: missing label \"level1_go_hall\"",
    };
    for (const char* notice : kNotices)
        if (line.rfind(notice, 0) == 0) return false;
    return true;
}

StoryGame::StoryGame() : mTime(100000) {
    SetDataFolder(testsupport::SourceDataDir());
    SetUserFolder(mUser.Path());
    TSoundManager::Instance()->Shutdown();
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    TSoundManager::Instance()->SetDeviceProbe(boost::make_shared<TOneSoundDevice>());
}

StoryGame::~StoryGame() {
    if (Running()) Stop();
    TSoundManager::Instance()->SetDeviceProbe({});
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
    TPlatform::Instance()->SetIdleWait(TPlatform::kDefaultIdleWaitMs);
    // No profiles again for whatever runs next.
    std::error_code ec;
    std::filesystem::remove(mUser.Path() + "/profiles.dat", ec);
    gProfileManager.LoadProfiles();
    SetUserFolder("");
}

bool StoryGame::Start() {
    // What the engine does before the main function: a fresh platform and window manager with
    // the engine's script functions, the texts read.
    TTexture::ClearCache();
    TAnimatedTexture::ClearCache();
    TPlatform* platform = TPlatform::Instance();
    platform->Shutdown();
    platform->SetIdleWait(0);
    TWindowManager::DestroyInstance();
    platform->LoadTextTable();
    RegisterEngineScriptFunctions();
    // The registry lives as long as the program: one program's games only.
    gGameContext.miniGames.games.clear();

    mParts = std::make_unique<SGameParts>();
    BuildGame(platform, *mParts);
    // The game keeps missing labels out of its log; here they are logged, since each one shows
    // "#####" on the screen.
    platform->TextTable()->SetLogMissing(true);
    return StartMainScript();
}

void StoryGame::Stop() {
    ShutDownGame(*mParts);
    mParts.reset();
    // Then the engine's teardown, which closes the windows still open (a running level's too).
    // The cursor manager is left to it by GameMain.
    TQECursorManager* cursors = TQECursorManager::GetInstance();
    TWindowManager::Instance()->RemoveOverlayWindow(cursors);
    TWindowManager::DestroyInstance();
    TQECursorManager::SetInstance(nullptr);
    delete cursors;
    gGameContext.miniGames.fade = 0.0f;
    TSoundManager::Instance()->Shutdown();
    TPlatform::Instance()->Shutdown();
    TAnimatedTexture::ClearCache();
    TTexture::ClearCache();
}

void StoryGame::Deliver(const TPlatformEvent& event) { PassEvent(TPlatform::Instance(), event); }

bool StoryGame::Frame(uint32_t ms) {
    mTime.Advance(ms);
    TPlatformEvent event;
    TPlatform::Instance()->GetEvent(event);
    return PassEvent(TPlatform::Instance(), event);
}

void StoryGame::Click(const TIntPoint& p) {
    Deliver(Event(kEventMotion, p.x, p.y));
    Deliver(Event(kEventLeftDown, p.x, p.y));
    Deliver(Event(kEventLeftUp, p.x, p.y));
}

void StoryGame::RightClick(const TIntPoint& p) {
    Deliver(Event(kEventMotion, p.x, p.y));
    Deliver(Event(kEventOtherMouse, p.x, p.y, kMouseRightDown));
    Deliver(Event(kEventOtherMouse, p.x, p.y, kMouseRightUp));
}

void StoryGame::Drag(const TIntPoint& from, const TIntPoint& to) {
    Deliver(Event(kEventMotion, from.x, from.y));
    Deliver(Event(kEventLeftDown, from.x, from.y));
    Frame();
    Deliver(Event(kEventMotion, (from.x + to.x) / 2, (from.y + to.y) / 2));
    Frame();
    Deliver(Event(kEventMotion, to.x, to.y));
    Frame();
    Deliver(Event(kEventLeftUp, to.x, to.y));
    Frame();
}

bool StoryGame::ClickWindow(const char* name) {
    TWindow* w = Find(name);
    if (!w) return false;
    const TIntPoint origin = w->GetScreenOrigin();
    Click(TIntPoint(origin.x + w->GetWidth() / 2, origin.y + w->GetHeight() / 2));
    return true;
}

void StoryGame::PressKey(int code) {
    Deliver(Event(kEventKeyDown, 0, 0, code));
    Deliver(Event(kEventCharacter, 0, 0, code));
    Deliver(Event(kEventKeyUp, 0, 0, code));
}

void StoryGame::Type(const std::string& text) {
    for (char c : text) {
        PressKey(static_cast<unsigned char>(c));
        Frame();
    }
}

TWindowManager* StoryGame::Manager() const { return TWindowManager::Instance(); }

TWindow* StoryGame::Find(const char* name) const {
    TWindow* root = Manager()->GetRoot();
    return root ? root->FindDescendant(name, -1) : nullptr;
}

std::string StoryGame::TopScreen() const {
    TWindow* top = Manager()->TopModal();
    return top ? top->GetName().Str() : std::string();
}

bool StoryGame::Shown(const char* name) const {
    TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(Find(name));
    return screen && Manager()->TopModal() == screen && screen->IsFullyShown();
}

std::vector<std::string> StoryGame::ErrorLines() const {
    std::vector<std::string> errors;
    for (const std::string& line : mLog.Lines())
        if (IsErrorLine(line)) errors.push_back(line);
    return errors;
}

}  // namespace storytest

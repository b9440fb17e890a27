// The application commands on a small data folder and a user folder of their own: when the pause
// menu may open, what quitting saves and in which order, and the way back to the menu.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/AppCommands.h"
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "platform/audio/TSoundDeviceProbe.h"
#include "hud/CameraState.h"
#include "play/PauseMenuRequest.h"
#include "platform/script/ScriptBinding.h"
#include "screens/MainMenu.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

// Stands in for a mini-game of that name; it only has to be shown.
class TShownGame : public TQEMiniGameBase {
public:
    // Sets the flag and nothing else; the start argument is ignored.
    void Start(const TSharedString&) override { active = true; }
};

// The members are public because the arrange functions further down are free functions that work
// on the fixture from outside. The base world comes up first and goes down near the end, so the
// managers and windows it provides are there for the steps in between.
class AppCommands : public roomstest::PlayWorld {
public:
    void SetUp() override {
        PlayWorld::SetUp();
        // The user folder must be set before the profiles are loaded and the settings created;
        // both then work on this test's own temporary folder and not on files of another run.
        SetUserFolder(user.Path());
        // Each small script makes one bare window under the name the tests look up. The types
        // matter where a test casts: the loading window has to be a real LoadingWindow for its
        // alpha and snapshot to be read.
        data.Write("scripts/pause.lua", "CreateWindow{ type='FadeWindow', name='PauseWindow', w=1024, h=768 }\n");
        data.Write("scripts/game.lua", "CreateWindow{ type='QEGameWindow', name='GameWindow', w=1024, h=768 }\n");
        data.Write("scripts/loading.lua", "CreateWindow{ type='LoadingWindow', name='loading', w=1024, h=768 }\n");
        data.Write("scripts/yesnomenu.lua", "CreateWindow{ type='FadeWindow', name='YesNoMenu', w=1024, h=768 }\n");
        RegisterScriptFunctions();
        ASSERT_TRUE(Run("mainMenuOpenSound = 'audio/sfx/menu_open.ogg'"));
        gProfileManager.LoadProfiles();
        TQESettings::Create();
        // The addresses of the context's two fields are handed over, not their present values.
        TQESettings::GetInstance()->ConnectPlayTime(&gGameContext.playTimeBase, &gGameContext.playTime);
        // The starting point the refusal cases count on: no penalty is running, and the scene is
        // not paused, so a paused scene later can only come from the menu having opened.
        rooms.state = TQEGameRoomManager::kStateNormal;
        hud.paused = false;
    }
    // The user folder is cleared last, so the steps before it still see the temporary one. The
    // pause menu opener is a global setting and would otherwise stay in place for the next test.
    void TearDown() override {
        TQESettings::Destroy();
        gProfileManager.LoadProfiles();
        SetPauseMenuOpener(nullptr);
        PlayWorld::TearDown();
        SetUserFolder("");
    }

    // False when the text fails to run, so a test can check a script variable by running an assert
    // on it: Run("assert(played)") fails while played is false or unset.
    bool Run(const std::string& lua) { return manager->WindowScript()->DoLuaString(lua); }
    bool UserFileExists(const char* name) const { return std::filesystem::exists(user.Path() + "/" + name); }
    // The play as it stands once a level has loaded: the game window over the loading screen.
    void OpenGame() {
        // The order makes the stack: the loading window below, the game window above it. Because
        // the ASSERT lines only leave this function, callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(Run("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(Run("DoModal('scripts/game.lua')"));
        ASSERT_NE(Find("GameWindow"), nullptr);
        // Set by hand, since no level is really loaded here; this value is what the commands take
        // as being in a level.
        gGameContext.loadStep = TQEGameContext::kLevelLoaded;
    }
    // How many windows of that name the whole tree holds.
    int CountWindows(const char* name) {
        // Find gives a single window, so a second one of the same name would go unseen; the count
        // walks the whole tree to catch it. The walk is a std::function because the lambda has to
        // call itself.
        int count = 0;
        std::function<void(TWindow*)> visit = [&](TWindow* w) {
            if (w->GetName() == name) ++count;
            for (int i = 0; i < w->ChildCount(); ++i) visit(w->ChildAt(i));
        };
        visit(manager->GetRoot());
        return count;
    }
    void StartPenalty() { rooms.state = TQEGameRoomManager::kStatePenalty; }
    void ShowMiniGame(const char* name) {
        gGameContext.miniGames.RegisterMiniGame(name, TQEMiniGameRef(new TShownGame));
        gGameContext.miniGames.Start(name, true);
        // Checked here so that a case expecting the menu to be allowed cannot pass merely because
        // the mini-game never came up.
        ASSERT_TRUE(gGameContext.miniGames.IsActive());
    }

    testsupport::TempDir user;
};

// ------------------------------------------------------------------ the pause menu

struct SRefusalCase {
    // One row of the table: the state that arrange sets up on top of OpenGame, and the answer
    // expected from PauseMenuRefusal. The name goes into the test's name through NamedBy.
    const char* name;
    void (*arrange)(AppCommands&);
    EPauseRefusal refusal;
};

// The test object is itself an AppCommands, which is why it can be passed straight to a row's
// arrange function.
class PauseMenuRules : public AppCommands, public ::testing::WithParamInterface<SRefusalCase> {};

// Asks for the refusal first and then tries to open, so the question and the command have to
// agree. After a refusal the window count, the paused flag and the cursor must all be as they
// were.
TEST_P(PauseMenuRules, RefuseOrOpen) {
    const SRefusalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    ASSERT_NO_FATAL_FAILURE(c.arrange(*this));
    // Any cursor other than 0 would do as a marker: opening the menu puts cursor 0 in place, a
    // refusal leaves the 5.
    cursors->SetCursor(5);
    EXPECT_EQ(PauseMenuRefusal(), c.refusal);
    // Counted beforehand because one case starts with a PauseWindow already there: that count must
    // stay 1, while an allowed case goes from 0 to 1.
    const int before = CountWindows("PauseWindow");
    OpenPauseMenu();
    const bool opened = c.refusal == kPauseAllowed;
    EXPECT_EQ(CountWindows("PauseWindow"), before + (opened ? 1 : 0));
    EXPECT_EQ(hud.paused, opened) << "the scene is paused by the menu's script text";
    EXPECT_EQ(cursors->currentCursor, opened ? 0 : 5);
    if (opened) {
        EXPECT_EQ(manager->TopModal(), Find("PauseWindow"));
    }
}

void Nothing(AppCommands&) {}
// OpenGame already leaves a loading window under the game, and the menu is allowed with that one
// present. The case therefore opens another on top of the game window.
void Loading(AppCommands& t) { ASSERT_TRUE(t.Run("DoModal('scripts/loading.lua')")); }
void Penalty(AppCommands& t) { t.StartPenalty(); }
// Made with CreateWindow and not DoModal: the window need not be modal for the menu to be refused.
void PauseMenuOpen(AppCommands& t) { ASSERT_TRUE(t.Run("CreateWindow{ type='FadeWindow', name='PauseWindow' }")); }
// A plain Window type, so nothing but its name can mark it as the quit question.
void QuitQuestionOpen(AppCommands& t) { ASSERT_TRUE(t.Run("CreateWindow{ type='Window', name='YesNoQuitGame' }")); }
// The name is a template argument so that each mini-game yields a plain function, which the
// arrange pointer can hold; a lambda that captures the name would not convert to it.
template <const char* kName>
void Shows(AppCommands& t) { t.ShowMiniGame(kName); }
// Named arrays are needed here because a string literal cannot be a template argument.
constexpr char kIntro[] = "Intro", kTaxi[] = "Taxi", kFinal[] = "Final", kFinalDemo[] = "FinalDemo",
               kLock[] = "Lock", kPhone[] = "Phone", kPuzzle[] = "Puzzle", kSwitch[] = "Switch",
               kDisguise[] = "Disguise", kThreeHours[] = "ThreeHours";
// A story scene's name is left in the registry after it has faded out.
void AfterTheIntro(AppCommands& t) {
    t.ShowMiniGame("Intro");
    // The one difference from the case "during the introduction". Since the answer changes from
    // refused to allowed, the rule cannot go by the mini-game's name alone.
    gGameContext.miniGames.fade = 0.0f;
}
// The rules are tested in order: loading comes before the penalty.
void LoadingDuringThePenalty(AppCommands& t) {
    Penalty(t);
    Loading(t);
}

// A mini-game on screen does not by itself refuse the menu: the same arrangement is refused for
// four names and allowed for six others. A change to the list of story scenes has to be matched by
// a row on the right side here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseMenuRules,
    ::testing::Values(SRefusalCase{"during play", &Nothing, kPauseAllowed},
                      SRefusalCase{"while loading", &Loading, kPauseWhileLoading},
                      SRefusalCase{"during the click penalty", &Penalty, kPauseDuringPenalty},
                      SRefusalCase{"with the pause menu open", &PauseMenuOpen, kPauseMenuOpen},
                      SRefusalCase{"with the quit question open", &QuitQuestionOpen, kPauseQuitQuestionOpen},
                      SRefusalCase{"during the introduction", &Shows<kIntro>, kPauseDuringStoryScene},
                      SRefusalCase{"during the taxi ride", &Shows<kTaxi>, kPauseDuringStoryScene},
                      SRefusalCase{"during the finale", &Shows<kFinal>, kPauseDuringStoryScene},
                      SRefusalCase{"during the closing picture", &Shows<kFinalDemo>, kPauseDuringStoryScene},
                      SRefusalCase{"during the lock", &Shows<kLock>, kPauseAllowed},
                      SRefusalCase{"during the phone game", &Shows<kPhone>, kPauseAllowed},
                      SRefusalCase{"during the puzzle", &Shows<kPuzzle>, kPauseAllowed},
                      SRefusalCase{"during the switchboard", &Shows<kSwitch>, kPauseAllowed},
                      SRefusalCase{"during the dressing game", &Shows<kDisguise>, kPauseAllowed},
                      SRefusalCase{"during the three hours", &Shows<kThreeHours>, kPauseAllowed},
                      SRefusalCase{"after the introduction", &AfterTheIntro, kPauseAllowed},
                      SRefusalCase{"loading during the penalty", &LoadingDuringThePenalty, kPauseWhileLoading}),
    testsupport::NamedBy<&SRefusalCase::name>());

// The second call finds the first window and is refused, so the count stays 1. The paused flag is
// then followed through closing and resuming, which are two separate steps.
TEST_F(AppCommands, ThePauseMenuOpensOnceAndResumingIsTheScriptsTurn) {
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    OpenPauseMenu();
    OpenPauseMenu();
    EXPECT_EQ(CountWindows("PauseWindow"), 1);
    EXPECT_TRUE(hud.paused);
    // Closing the menu alone leaves the scene paused: the pause script resumes it.
    ASSERT_TRUE(Run("CloseWindow('PauseWindow')"));
    // Takes the closed window away at once instead of waiting for the window manager's own step,
    // so the count of 1 at the end is the new menu and not the old one.
    manager->FlushClosedWindows();
    EXPECT_TRUE(hud.paused);
    ASSERT_TRUE(Run("PauseGame(false)"));
    EXPECT_FALSE(hud.paused);
    OpenPauseMenu();
    EXPECT_EQ(CountWindows("PauseWindow"), 1) << "open again once the first has gone";
}

// ------------------------------------------------------------------ quitting

// Records, when the quit message is posted, which user files are already written and what the
// profiles file holds then.
struct SQuitWatch {
    // Registered under the name PostMessage, it is called at the very moment the quit would be
    // sent, which is the only time the order of saving and posting can be seen. The watch's
    // address arrives as the function's upvalue; the 0 returned is the number of results for the
    // script.
    static int Post(lua_State* L) {
        SQuitWatch* self = static_cast<SQuitWatch*>(LuaUpvaluePointer(L));
        ++self->posts;
        // Written again at each post, so the fields describe the latest one; the tests check that
        // posts is 1 to be sure it was also the first.
        self->settingsBefore = std::filesystem::exists(self->folder + "/settings.cfg");
        // Opened as binary so the bytes come unchanged. Without a file the stream is not good, the
        // copy adds nothing and the profile reader gets an empty text.
        std::ifstream in(self->folder + "/profiles.dat", std::ios::binary);
        self->profilesBefore = in.good();
        std::stringstream bytes;
        bytes << in.rdbuf();
        ReadProfilesFile(bytes.str(), self->profilesAtPost);
        return 0;
    }
    // Has to be filled in by the test before anything is posted, as Post builds both file paths
    // from it.
    std::string folder;
    int posts = 0;
    bool settingsBefore = false;
    bool profilesBefore = false;
    std::vector<SPlayerProfile> profilesAtPost;
};

// OpenGame is left out, so no level counts as loaded and the quit takes the short way: settings,
// then the post.
TEST_F(AppCommands, QuittingFromTheMenusSavesTheSettingsOnlyThenPostsTheQuit) {
    SQuitWatch watch;
    watch.folder = user.Path();
    manager->WindowScript()->RegisterFunction("PostMessage", &SQuitWatch::Post, &watch);
    ASSERT_TRUE(Run("QuitGame()"));
    EXPECT_EQ(watch.posts, 1);
    EXPECT_TRUE(watch.settingsBefore);
    EXPECT_FALSE(UserFileExists("profiles.dat")) << "no level: no profiles";
}

// Quitting a level: the running game goes into the current profile, the settings and the
// profiles are saved, and only then the quit is posted.
TEST_F(AppCommands, QuittingDuringALevelSavesTheGameTheSettingsAndTheProfilesBeforeThePost) {
    // Adding is not enough: the profile must also be selected, since the running game is written
    // into the current one.
    ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
    ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    // The starting value: with 0 here, a length above 0 after the quit shows that the quit wrote
    // the game.
    ASSERT_EQ(gProfileManager.Current().stateLength, 0u);
    SQuitWatch watch;
    watch.folder = user.Path();
    manager->WindowScript()->RegisterFunction("PostMessage", &SQuitWatch::Post, &watch);
    // Despite its name it asks nothing: the post has already happened when the call returns, with
    // no window answered in between.
    ASSERT_TRUE(Run("ShowQuitGameWindow()")) << "the same as QuitGame";
    EXPECT_EQ(watch.posts, 1);
    EXPECT_TRUE(watch.settingsBefore);
    ASSERT_TRUE(watch.profilesBefore);
    EXPECT_GT(gProfileManager.Current().stateLength, 0u) << "the game written into the profile";
    ASSERT_EQ(watch.profilesAtPost.size(), 1u);
    EXPECT_EQ(watch.profilesAtPost[0].GetName(), "Ann");
    // Compares the file as it was at the post with the profile in memory. Had the profiles been
    // saved before the game was put into them, the file would hold length 0 here.
    EXPECT_EQ(watch.profilesAtPost[0].stateLength, gProfileManager.Current().stateLength)
        << "the profiles file held the saved game when the quit was posted";
}

// Without the game window (the level's last moment) no game is written, the profiles still are.
TEST_F(AppCommands, QuittingWithoutTheGameWindowWritesNoGame) {
    ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
    ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
    // The level counts as loaded but no window was opened, which separates the two conditions: the
    // profiles go by the load step, the game by its window.
    gGameContext.loadStep = TQEGameContext::kLevelLoaded;
    QuitGame();
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u);
    EXPECT_TRUE(UserFileExists("profiles.dat"));
}

// No watch is registered here, so the message takes its real way to the window manager, which
// records the request for the main loop to see.
TEST_F(AppCommands, TheQuitMessageEndsTheRun) {
    EXPECT_FALSE(manager->IsQuitRequested());
    QuitGame();
    EXPECT_TRUE(manager->IsQuitRequested());
}

// ------------------------------------------------------------------ back to the menu

TEST_F(AppCommands, BackToTheMenuClosesTheQuestionThePauseMenuAndTheGameAndFadesTheLoadingScreen) {
    // Builds the full stack, from the bottom: loading window, game, pause menu, question. The
    // command has to take each of them away in its own manner.
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    OpenPauseMenu();
    ASSERT_TRUE(Run("DoModal('scripts/yesnomenu.lua')"));
    ASSERT_EQ(manager->TopModal(), Find("YesNoMenu"));
    // Replaces the music function with one that just leaves a mark, so the call can be checked
    // without playing anything.
    ASSERT_TRUE(Run("played = false; PlayMenuMusic = function() played = true end"));
    // Fetched while the window is sure to exist. Once it has faded out it is gone, so the waits
    // further down look it up by name and leave this pointer alone.
    TQELoadingWindow* loading = WindowCast<TQELoadingWindow>(Find("loading"));
    ASSERT_NE(loading, nullptr);

    ASSERT_TRUE(Run("CloseGameToMenu()"));
    EXPECT_EQ(Find("YesNoMenu"), nullptr) << "closed at once";
    EXPECT_TRUE(loading->GetSnapshot()) << "the game's last picture";
    EXPECT_TRUE(UserFileExists("profiles.dat")) << "the game saved";
    EXPECT_TRUE(Run("assert(played)"));
    EXPECT_EQ(loading->GetTargetAlpha(), 0.0f) << "the loading screen fades out";

    // The pause menu and the game close on their next steps, without a fade.
    ASSERT_TRUE(IdleUntil([&] { return Find("PauseWindow") == nullptr && Find("GameWindow") == nullptr; }, 5));
    EXPECT_EQ(gGameContext.loadStep, 0) << "the level ended with its window";
    // The limit is larger than the 5 above because this window fades out first, while the other
    // two close without a fade.
    ASSERT_TRUE(IdleUntil([&] { return Find("loading") == nullptr; }, 60));
    EXPECT_EQ(gGameContext.loadStep, 0) << "the loading screen did not start the level again on its way out";
}

TEST_F(AppCommands, BackToTheMenuWithoutAGameOnlySavesAndFades) {
    ASSERT_TRUE(Run("DoModal('scripts/loading.lua')"));
    // Nothing checks this function, but going back to the menu calls it, so it has to exist.
    ASSERT_TRUE(Run("PlayMenuMusic = function() end"));
    TQELoadingWindow* loading = WindowCast<TQELoadingWindow>(Find("loading"));
    ASSERT_NE(loading, nullptr);
    // Called directly from C++, where the test before goes through the script function of the same
    // name.
    CloseGameToMenu();
    EXPECT_FALSE(loading->GetSnapshot()) << "no game window: no picture";
    EXPECT_EQ(loading->GetTargetAlpha(), 0.0f);
}

// ------------------------------------------------------------------ sound device and camera

class TDeviceCount : public TSoundDeviceProbe {
public:
    // Answers with a fixed number, so the result does not depend on the sound hardware of the
    // machine running the tests.
    explicit TDeviceCount(int n) : count(n) {}
    int CountOutputDevices() override { return count; }
    int count;
};

// A global because MenuPausedNow is registered as a plain function and has no other way to reach
// the menu. While it is null the answer is false, which serves the part of the test without a
// menu.
TKAZ_MainMenu* gSoundMessageMenu = nullptr;
bool MenuPausedNow() { return gSoundMessageMenu && gSoundMessageMenu->IsPaused(); }

// The main menu itself is held between its Pause and Resume, whatever the scripts' globals of
// those names hold by then; without a menu the dialog shows all the same.
TEST_F(AppCommands, TheSoundMessageShowsTheDialogBetweenPauseAndResume) {
    // Zero means no device and any other count means yes; 3 is there to show that the answer is
    // not tied to exactly one.
    for (int devices : {0, 1, 3}) {
        TSoundManager::Instance()->SetDeviceProbe(boost::shared_ptr<TSoundDeviceProbe>(new TDeviceCount(devices)));
        EXPECT_EQ(HasSoundDevice(), devices != 0) << devices;
    }
    // An empty pointer takes the fixed count away again, since the sound manager is shared with
    // the other tests.
    TSoundManager::Instance()->SetDeviceProbe(boost::shared_ptr<TSoundDeviceProbe>());
    manager->RegisterWindowClass("MainMenu", TKAZ_MainMenu::TypeTag());
    RegisterScriptFunction(*manager->WindowScript(), "MenuPausedNow", &MenuPausedNow);
    // Writes down each dialog as one entry: first field, body, title, and whether the menu was
    // paused at that moment. With an empty title the entry reads
    // 'scripts/ok1.lua,soundmessage,,false;', hence the two commas in a row.
    ASSERT_TRUE(Run("calls = ''\n"
                    "function DisplayDialog(t) calls = calls .. t[1] .. ',' .. t.body .. ',' .. t.title .. ','\n"
                    "    .. tostring(MenuPausedNow()) .. ';' end"));
    ShowSoundMessage();
    EXPECT_TRUE(Run("assert(calls == 'scripts/ok1.lua,soundmessage,,false;', calls)")) << "no menu";

    // The script globals Pause and Resume are replaced by ones that leave a mark. If the command
    // went through those names, 'other pause;' would show up in calls and the comparison below
    // would fail.
    ASSERT_TRUE(Run("CreateWindow{ type = 'MainMenu', name = 'mainmenu', w = 1024, h = 768 } calls = ''\n"
                    "function Pause() calls = calls .. 'other pause;' end\n"
                    "function Resume() calls = calls .. 'other resume;' end"));
    gSoundMessageMenu = WindowCast<TKAZ_MainMenu>(Find("mainmenu"));
    ASSERT_NE(gSoundMessageMenu, nullptr);
    // The recorded true tells that the pause came before the dialog, and IsPaused being false
    // afterwards that the resume came after it; the two checks together prove the order.
    ShowSoundMessage();
    EXPECT_TRUE(Run("assert(calls == 'scripts/ok1.lua,soundmessage,,true;', calls)"));
    EXPECT_FALSE(gSoundMessageMenu->IsPaused()) << "resumed after the dialog opened";
    // The menu goes away with the fixture, so the global must not keep pointing at it.
    gSoundMessageMenu = nullptr;
}

// The camera's room picture is rendered again by the refresh, but only during play.
TEST_F(AppCommands, TheCameraRefreshRendersTheRoomAgainOnlyDuringPlay) {
    // A solid opaque red background: one pixel is then enough to tell whether the room has been
    // drawn.
    data.Write("assets/bg.png", testpng::Solid(8, 8, 0xFFFF0000u));
    data.Write("levels/test/level.cfg", "hall\nassets/bg\n\n\n\n-\n");
    rooms.LoadLevel("test");
    rooms.SwitchRoomByName("hall", true);
    ASSERT_NE(rooms.GetCurrentRoom(), nullptr);
    hud.Load(0);
    hud.Load(1);
    TQEGameInterfaceStateCamera* camera = hud.GetCameraState();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->roomSnapshot);
    // The first colour is read and not assumed. It must differ from red, or the check after the
    // refresh would prove nothing.
    const uint32_t empty = testsupport::PixelAt(camera->roomSnapshot, 4, 4);
    ASSERT_NE(empty, 0xFFFF0000u);

    RefreshCameraSnapshot();  // in the menus
    EXPECT_EQ(testsupport::PixelAt(camera->roomSnapshot, 4, 4), empty);
    // The load step is all that changes between the two refreshes, so it alone decides whether the
    // picture is drawn.
    gGameContext.loadStep = TQEGameContext::kLevelLoaded;
    RefreshCameraSnapshot();
    EXPECT_EQ(testsupport::PixelAt(camera->roomSnapshot, 4, 4), 0xFFFF0000u) << "the room, drawn again";
    // No expectation follows: with the pictures released, the test passes by reaching its end.
    hud.Release();
    RefreshCameraSnapshot();  // released pictures are not touched
}

}  // namespace

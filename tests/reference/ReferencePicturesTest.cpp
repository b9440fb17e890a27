// Reference pictures: the game on its own sample data, headless on the software renderer and a
// hand-driven clock, brought by a fixed script of clicks and frames to a named scene whose frame
// is read back from the window and compared with tests/reference/pictures/<name>.png.
//
// A failing comparison leaves <name>.actual.png and <name>.diff.png (differing pixels in red)
// in the test's output folder. With RENEW_PICTURES=1 in the environment the frames are written
// over the committed pictures instead (tools/renew-pictures.sh).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frame/AppCommands.h"
#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ScriptFunctions.h"
#include "frame/Settings.h"
#include "hud/TaskListState.h"
#include "platform/video/TRenderer.h"
#include "play/LevelLogic.h"
#include "play/PauseMenuRequest.h"
#include "screens/ScreenCommands.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/reference/PictureCompare.h"
#include "tests/reference/ReferenceCheck.h"
#include "tests/support/ParamNames.h"
#include "tests/support/PngWriter.h"
#include "tests/support/Events.h"

namespace {

using refpics::SPicture;
using roomstest::PlayWorld;

const int kLoaded = TQEGameContext::kLevelLoaded;
const int kWidth = 1024, kHeight = 768;

// A pixel may be 3 off in any channel: the software renderer rounds its blends by a unit or two,
// and another FreeType or SDL build may rasterise a glyph edge or scale a picture a unit
// differently. Beyond that, 1 pixel in 5000 (157 of the screen's 786432) may differ: a few stray
// edge pixels, where a missing word of text (some 250 pixels) or a moved object fails.
const refpics::STolerance kTolerance{3, kWidth * kHeight / 5000};

const char* const kRenewVariable = "RENEW_PICTURES";

std::string PicturesFolder() { return std::string(GAME_SOURCE_DIR) + "/tests/reference/pictures"; }

bool Renewing() {
    const char* value = std::getenv(kRenewVariable);
    return value && std::string(value) == "1";
}

// Every frame of these tests comes from SDL's software renderer, as on a machine without a GPU.
class SoftwareRenderer : public ::testing::Environment {
public:
    void SetUp() override { setenv("SDL_RENDER_DRIVER", "software", 1); }
};
::testing::Environment* const kSoftwareRenderer = ::testing::AddGlobalTestEnvironment(new SoftwareRenderer);

// Opaque pixels of the sample objects (tools/make_level_art.py, tools/make_switch_art.py).
const TIntPoint kHallStrongbox(310, 590);
const TIntPoint kLeftBoard(220, 360);
// Left of the main menu's buttons, below its title; in the hall, the floor by the beetle.
const TIntPoint kAwayFromTheButtons(100, 700);

class ReferencePictures;

struct SScene {
    const char* name;
    // The scene waits for this window type or mini-game to be registered (null: nothing to wait for).
    const char* windowType;
    const char* miniGame;
    // The script that brings the game to the scene; null while nobody has written it.
    void (ReferencePictures::*steps)();
};
// Failure lines name the scene, not its bytes.
void PrintTo(const SScene& scene, std::ostream* out) { *out << scene.name; }

class ReferencePictures : public PlayWorld, public ::testing::WithParamInterface<SScene> {
public:
    // Level one's hall after its fade-in and its introduction, with the HUD's task list grown to
    // its full size; the profile wants no tutorial notes, so none covers the room.
    void RoomWithHud() {
        ASSERT_NO_FATAL_FAILURE(LoadLevel("level1"));
        ASSERT_NO_FATAL_FAILURE(PassTheIntroduction());
        ASSERT_TRUE(RunUntil([&] { return TaskListSettled(); }, 100, 40));
    }
    // The combination lock, fully faded in over the hall after a click on the strongbox.
    void LockOverTheStrongbox() {
        ASSERT_NO_FATAL_FAILURE(LoadLevel("level1"));
        ASSERT_NO_FATAL_FAILURE(PassTheIntroduction());
        Click(kHallStrongbox);
        ASSERT_TRUE(RunUntil([] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
        ASSERT_EQ(gGameContext.miniGames.GetCurrentName(), "Lock");
    }
    // Level one's introduction, fully faded in with its first caption.
    void StoryIntro() {
        ASSERT_NO_FATAL_FAILURE(LoadLevel("level1"));
        ASSERT_TRUE(RunUntil([] { return IntroShown(); }, 100, 20));
    }
    // Level four's left switchboard, all five lights lit, fully faded in over the exchange, with
    // the HUD's task list at rest.
    void LeftSwitchboard() {
        ASSERT_NO_FATAL_FAILURE(LoadLevel("level4"));
        Click(kLeftBoard);
        ASSERT_TRUE(RunUntil([] { return gGameContext.miniGames.fade == 1.0f; }, 100, 8));
        ASSERT_EQ(gGameContext.miniGames.GetCurrentName(), "Switch");
        // The rows the board's start changed grown or gone.
        ASSERT_TRUE(RunUntil([&] { return TaskListSettled(); }, 100, 40));
    }
    // The main menu after the two logos, clicked away where no button lies, with Ann's name.
    void MainMenu() {
        ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
        for (int logo = 0; logo < 2; ++logo) {
            ASSERT_TRUE(RunUntil([&] { return Shown("logo"); }, 16, 400)) << logo;
            Click(kAwayFromTheButtons);
            ASSERT_TRUE(RunUntil([&] { return !Shown("logo"); }, 16, 400)) << logo;
        }
        ASSERT_TRUE(RunUntil([&] { return Shown("mainmenu"); }, 16, 400));
    }

protected:
    void SetUp() override {
        SetUserFolder(user.Path());
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        // What start-up makes before the scripts run, as far as these scenes reach.
        cursors->RegisterCursor(8, "assets/interface/cursor/penalty.xml", 13, 30);
        gGameContext.miniGames.games.clear();
        RegisterMiniGames(gGameContext.miniGames);
        gProfileManager.LoadProfiles();
        TQESettings::Create();
        TQESettings::GetInstance()->ConnectPlayTime(&gGameContext.playTimeBase, &gGameContext.playTime);
        RegisterWindowTypes();
        RegisterScriptFunctions();
        SetPauseMenuOpener(&OpenPauseMenu);
        SScreenCommands commands;
        commands.hasSoundDevice = [] { return true; };  // no message about a missing one over the menu
        SetScreenCommands(commands);
        // The room's first ambience track is a random pick.
        std::srand(1);
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        gProfileManager.Current().tutorial = 0;
        // As the settings of a player who chose her: the menu greets her by name.
        TQESettings::GetInstance()->currentProfileName = "Ann";

        // The engine's own frame: the window cleared, drawn, presented; read back when asked.
        TRenderHooks hooks;
        hooks.beginFrame = [] { TRenderer::Instance()->BeginFrame(); };
        hooks.endFrame = [this] {
            if (capture) {
                capture = false;
                std::vector<TPackedColor> pixels;
                if (TRenderer::Instance()->ReadPixels(TIntRect(0, 0, kWidth, kHeight), pixels)) {
                    frame.width = kWidth;
                    frame.height = kHeight;
                    frame.argb.clear();
                    for (const TPackedColor& p : pixels) frame.argb.push_back(p.argb);
                }
            }
            TRenderer::Instance()->EndFrame();
        };
        hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
        manager->SetRenderHooks(hooks);
    }
    void TearDown() override {
        SetPauseMenuOpener(nullptr);
        SetScreenCommands(SScreenCommands());
        PlayWorld::TearDown();
        TQESettings::Destroy();
        gGameContext.miniGames.games.clear();
        std::filesystem::remove(user.Path() + "/profiles.dat");
        gProfileManager.LoadProfiles();  // no profiles again
        SetUserFolder("");
    }

    void Send(int type, const TIntPoint& p) { testsupport::SendEvent(manager, type, p.x, p.y); }
    void Click(const TIntPoint& p) { testsupport::SendClick(manager, p.x, p.y); }
    // Frames of `ms` until `done` holds, at most `limit`. Every frame is drawn in software, so
    // waits that need no 16 ms frames go in 100 ms ones.
    template <typename F>
    bool RunUntil(F done, uint32_t ms, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Idle(ms);
        return done();
    }
    // A fade screen of that name on top and fully shown.
    bool Shown(const char* name) {
        TGUI_FadeWindow* screen = WindowCast<TGUI_FadeWindow>(Find(name));
        return screen && manager->TopModal() == screen && screen->IsFullyShown();
    }
    bool GameShown() {
        TQEGameWindow* game = WindowCast<TQEGameWindow>(Find("GameWindow"));
        return game && game->GetCurrentAlpha() == 1.0f && !game->snapshot;
    }
    // The level behind the real loading screen, until the game window has faded in.
    void LoadLevel(const char* level) {
        gGameContext.SetLevelName(level);
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([] { return gGameContext.loadStep == kLoaded; }, 16, 100));
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }, 100, 40));
    }

    static bool IntroShown() {
        return gGameContext.miniGames.fade == 1.0f && gGameContext.miniGames.GetCurrentName() == "Intro";
    }
    // Level one opens with the introduction: three clicks move its captions on and end it, and it
    // fades out.
    void PassTheIntroduction() {
        ASSERT_TRUE(RunUntil([] { return IntroShown(); }, 100, 20));
        for (int click = 0; click < 3; ++click) {
            Click(kAwayFromTheButtons);
            Idle();
        }
        ASSERT_TRUE(RunUntil([] { return gGameContext.miniGames.fade == 0.0f; }, 100, 20));
    }

    // Every row of the HUD's task list in its place at full size, the list at full opacity.
    bool TaskListSettled() {
        const TQEGameInterfaceStateTask* list = hud.GetTaskState();
        if (!list || list->rows.empty() || hud.stateAlpha != 1.0f) return false;
        for (size_t r = 0; r < list->rows.size(); ++r) {
            const STaskRow& row = list->rows[r];
            if (row.state != STaskRow::kShown || row.progress != 1.0f ||
                row.y != static_cast<float>(static_cast<int>(r) * list->rowHeight))
                return false;
        }
        return true;
    }

    // Whether the scene's screen exists yet; the reason when it does not.
    std::string Missing(const SScene& scene) {
        if (scene.windowType) {
            TWindow* probe = manager->CreateWindowOfType(scene.windowType);
            delete probe;
            if (!probe) return std::string("no window type \"") + scene.windowType + "\" is registered yet";
        }
        if (scene.miniGame) {
            for (int i = 0; i < gGameContext.miniGames.GetGameCount(); ++i)
                if (gGameContext.miniGames.GameAt(i)->name == scene.miniGame) return std::string();
            return std::string("no mini-game \"") + scene.miniGame + "\" is registered yet";
        }
        return std::string();
    }

    // The next frame as the window shows it.
    SPicture Frame() {
        frame = SPicture();
        capture = true;
        manager->DrawAll();
        return frame;
    }

    testsupport::TempDir user;
    bool capture = false;
    SPicture frame;
};

TEST_P(ReferencePictures, LooksAsItsPicture) {
    const SScene& scene = GetParam();
    const std::string reason = Missing(scene);
    if (!reason.empty()) GTEST_SKIP() << scene.name << ": " << reason;
    ASSERT_NE(scene.steps, nullptr) << scene.name << " can be shown now: write its steps in the table of scenes "
                                    << "and make its picture with tools/renew-pictures.sh";
    ASSERT_NO_FATAL_FAILURE((this->*scene.steps)());
    int windowW = 0, windowH = 0;
    TRenderer::Instance()->GetWindowSize(windowW, windowH);
    ASSERT_EQ(windowW, kWidth) << "the frame is read from a window of the screen's size";
    ASSERT_EQ(windowH, kHeight);
    const SPicture actual = Frame();
    ASSERT_EQ(actual.argb.size(), static_cast<size_t>(kWidth) * kHeight) << "the frame could not be read back";

    if (Renewing()) {
        const std::string committed = PicturesFolder() + "/" + scene.name + ".png";
        ASSERT_TRUE(testsupport::WritePng(committed, actual.width, actual.height, actual.argb)) << committed;
        std::printf("renewed %s\n", committed.c_str());
        return;
    }
    const std::string failure =
        refpics::CheckAgainstReference(scene.name, actual, {PicturesFolder(), REFERENCE_OUTPUT_DIR}, kTolerance);
    if (!failure.empty()) ADD_FAILURE() << failure;
}

const SScene kScenes[] = {
    {"room_hud", nullptr, nullptr, &ReferencePictures::RoomWithHud},
    {"minigame_lock", nullptr, nullptr, &ReferencePictures::LockOverTheStrongbox},
    {"minigame_switch", nullptr, nullptr, &ReferencePictures::LeftSwitchboard},
    {"main_menu", "MainMenu", nullptr, &ReferencePictures::MainMenu},
    {"story_intro", nullptr, "Intro", &ReferencePictures::StoryIntro},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePictures, ::testing::ValuesIn(kScenes), testsupport::NamedBy<&SScene::name>());

}  // namespace

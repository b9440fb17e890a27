// The tutorial note in the game window: the first to be offered a press, stepped with the
// window, and drawn over everything else.
#include "GameWindowFixture.h"
#include "play/TutorialCodes.h"
#include "tests/play/TutorialTestSupport.h"

using namespace gamewindowtest;

namespace {

// Adds the tutorial's files to the game window fixture. The base SetUp must come first, since it
// points the data folder at the temporary one, and Init comes last, once files, caches and text
// table are ready.
class GameWindowTutorial : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        tutorialtest::WriteTutorialData(data);
        // Dropping both caches makes the pictures come from the files just written, not from ones
        // an earlier test loaded. TearDown drops them again for the tests that follow.
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TPlatform::Instance()->LoadTextTable();
        gGameContext.tutorial.Init();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
    }

    // Shows the note of `line` at once, fully faded in.
    void ShowNote(const std::string& line) {
        // The same file is rewritten for each note, so a second call replaces the first note's
        // text. The ASSERT below leaves only this helper; the calling test runs on after a
        // failure.
        data.Write("t/note.cfg", line + "\n");
        gGameContext.tutorial.Show("t/note.cfg");
        gGameContext.tutorial.alpha = 1.0f;
        ASSERT_TRUE(gGameContext.tutorial.shown);
    }
    const TQETutorialWindow& Note() const { return gGameContext.tutorial; }
};

// The order of offering is note, then game, then rooms. All three are present here, so whichever
// gets the press can be told from its own trace.
TEST_F(GameWindowTutorial, ANoteThatTakesThePressKeepsItFromEverythingElse) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    StartGame("Lock", true);
    log.clear();
    ShowNote("TYPE_BUG,t_click,-,400,300");

    // The window reports the press unhandled even when the note takes it, so the note's state has
    // to be checked, not the return value.
    EXPECT_FALSE(window->HandleLeftButtonDown(TIntPoint(400, 300)));
    EXPECT_FALSE(Note().opening) << "the note took it";
    EXPECT_TRUE(log.empty()) << "the game never saw it";
    EXPECT_EQ(rooms.wrongClickCount, 0);

    // Closing, it takes no more presses.
    window->HandleLeftButtonDown(TIntPoint(400, 300));
    EXPECT_EQ((std::vector<std::string>{"Lock:down(400,300)"}), log);
}

TEST_F(GameWindowTutorial, APressBesideTheNoteOrOnANoteThatPassesItOnGoesOn) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowNote("TYPE_BUG,t_click,-,400,300");
    // This point lies off the note, so the note stays open and the press travels on to the rooms,
    // which count it as wrong.
    window->HandleLeftButtonDown(TIntPoint(100, 600));
    EXPECT_TRUE(Note().opening);
    EXPECT_EQ(rooms.wrongClickCount, 1) << "the rooms judged it";

    ShowNote("TYPE_ANY_CLICK,t_click,-,400,300");
    window->HandleLeftButtonDown(TIntPoint(400, 300));
    EXPECT_FALSE(Note().opening) << "any press closes it";
    EXPECT_EQ(rooms.wrongClickCount, 2) << "and still reaches the rooms";
}

TEST_F(GameWindowTutorial, TheWindowsStepFadesTheNote) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowNote("TYPE_BUG,t_click,-,400,300");
    // ShowNote made the note opaque; starting again from 0 lets one 100 ms step show the rate,
    // 0.3.
    gGameContext.tutorial.alpha = 0.0f;
    Step(window, 100);
    EXPECT_NEAR(Note().alpha, 0.3f, 1e-5f);
    // Notify with the kind this note waits for starts it closing. Within three steps it must be
    // gone altogether, not merely faint.
    gGameContext.tutorial.Notify(kTutorialBug, "");
    Step(window, 100);
    Step(window, 100);
    Step(window, 100);
    EXPECT_FALSE(Note().shown);
}

TEST_F(GameWindowTutorial, TheNoteLiesOverALargeGame) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    // Window and note are both at full alpha, so the pixel can be compared with the note's exact
    // colour.
    ShowFully(window);
    StartGame("Disguise", true);
    // The game paints (20, 20)-(30, 30) green; the note's window covers it.
    ShowNote("TYPE_BUG,t_click,-,250,70");
    const TTextureRef picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 25, 25), tutorialtest::kWindow);
    EXPECT_NE(TexturePixel(picture, 25, 140), tutorialtest::kWindow) << "just below the note";
}

}  // namespace

// The level's tutorial note: set up by the loader and released with the level, shown by the
// ShowTutorial and CloseTutorial commands, holding the level logic while it shows, and closed by
// the codes the level logic reports for clicks on the scene.
#include <string>
#include <vector>

#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/SceneObjects.h"
#include "play/TutorialCodes.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/play/TutorialTestSupport.h"

using logictest::Block;
using namespace tutorialtest;

namespace {

// The notes under test are those of gGameContext.tutorial, which the level logic works with, not
// the `note` kept by the base fixture. The base supplies the data folder, the text table and
// File().
class TutorialInPlay : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // ResetLevel releases the note's layouts, so Init has to come after it.
        gGameContext.ResetLevel();
        gGameContext.tutorial.Init();
    }
    void TearDown() override {
        // gGameContext outlives the test, so its level is dropped here, before the base clears the
        // texture caches and changes the data folder.
        gGameContext.ResetLevel();
        TutorialWorld::TearDown();
    }

    TQETutorialWindow& Tutorial() { return gGameContext.tutorial; }
    TQELevelLogic& Logic() { return gGameContext.levelLogic; }
    // Gives -1 for a task that is not loaded, instead of using the negative index.
    int State(const char* task) const {
        const int i = gGameContext.levelLogic.FindTask(task);
        return i < 0 ? -1 : gGameContext.levelLogic.tasks[static_cast<size_t>(i)].state;
    }
    // Each link names a task that a click on the object can serve; with an empty list, as for
    // "wall", a click matches no task.
    void AddObject(const char* name, std::vector<const char*> links) {
        SSceneObject o;
        o.name = name;
        o.kind = kSceneObjectNoImage;
        o.Location = "hall";
        for (const char* l : links) o.MouseClick.push_back(STaskLink(l));
        gGameContext.sceneObjects.objects.push_back(o);
    }
    SSceneObject* Object(const char* name) { return gGameContext.sceneObjects.FindObject(name); }
    // The objects have to be added first: linking runs once, right after the load, over the
    // objects present then.
    void LoadTasks(const std::string& text) {
        Logic().LoadFromText("lvl", text, "test logic");
        Logic().LinkSceneObjects();
    }
    // Steps the level logic only. The note's fade stands still meanwhile, so a test decides
    // separately when the note moves on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Logic().Update(0.016f);
    }
    // The note of `line` in the level context's window, fully shown.
    void ShowNote(const std::string& line) {
        Tutorial().Show(File("play.cfg", line + "\n").c_str());
        // The fade gains 0.3 per step of 0.1 s, so the fourth step reaches 1; the limit of ten
        // only ends the loop if the fade is stuck.
        for (int i = 0; i < 10 && Tutorial().alpha < 1.0f; ++i) Tutorial().Update(0.1f);
        ASSERT_TRUE(Tutorial().shown);
    }
    // Steps the note until it has faded out.
    bool NoteGone() {
        // From full, the fade runs 0.7, 0.4, 0.1 and is gone in the fourth step. A note that was
        // never told to close stays, and the result is false.
        for (int i = 0; i < 10 && Tutorial().shown; ++i) Tutorial().Update(0.1f);
        return !Tutorial().shown;
    }
};

TEST_F(TutorialInPlay, TheLoaderSetsTheNoteUpAndTheLevelsEndReleasesIt) {
    TQEGameContext context;
    // Steps count from 0: these eight calls run steps 0 to 7, and the next one runs step 8.
    for (int call = 0; call < 8; ++call) context.LoadStep();
    EXPECT_EQ(context.tutorial.GetText(), nullptr) << "not before step 8";
    context.LoadStep();
    EXPECT_NE(context.tutorial.GetText(), nullptr);
    EXPECT_TRUE(context.tutorial.arrow);
    EXPECT_TRUE(context.tutorial.windowImage);

    context.tutorial.Show(File("reset.cfg", "TYPE_BUG,t_click,-,400,300\n").c_str());
    ASSERT_TRUE(context.tutorial.shown);
    context.ResetLevel();
    EXPECT_FALSE(context.tutorial.shown);
    EXPECT_EQ(context.tutorial.GetText(), nullptr);
    EXPECT_FALSE(context.tutorial.arrow);
    context.ResetLevel();  // a second release on the way out
    EXPECT_FALSE(context.tutorial.shown);
}

TEST_F(TutorialInPlay, ShowAndCloseTutorialShowTheNoteAndHoldTheTasksUntilItIsGone) {
    for (const char* word : {"ShowTutorial", "CloseTutorial"}) {
        const std::string file = File("cmd.cfg", "TYPE_BUG,t_click,-,400,300\n");
        // "after" depends on "tut", so it can become active only once "tut" is done, in the same
        // pass that shows the note.
        LoadTasks(Block("tut,Interface=0", "", std::string(word) + ":" + file) + Block("after", "tut", "Find"));
        Frames(1);
        EXPECT_EQ(State("tut"), kTaskDone) << word;
        ASSERT_TRUE(Tutorial().shown) << word;
        EXPECT_EQ(Tutorial().GetFileName(), file.c_str());
        EXPECT_EQ(State("after"), kTaskActive) << "the pass that showed the note goes on";

        // "after" has nothing left to find, yet it does not fire while the note shows.
        Frames(50);
        EXPECT_EQ(State("after"), kTaskActive);
        // Notify only starts the fade-out. No update of the note follows before the next frame, so
        // the note is still shown in it.
        Tutorial().Notify(kTutorialBug, "");
        Frames(1);
        EXPECT_EQ(State("after"), kTaskActive) << "fading out still holds the tasks";
        ASSERT_TRUE(NoteGone());
        Frames(1);
        EXPECT_EQ(State("after"), kTaskDone);
    }
}

TEST_F(TutorialInPlay, ANoteForAnObjectClosesOnAClickThatMatchesATaskOfThatObject) {
    AddObject("key", {"find_key"});
    AddObject("book", {"read"});
    AddObject("wall", {});
    LoadTasks(Block("find_key", "", "Find") + Block("read", "", "Find"));
    Frames(1);
    ShowNote("TYPE_CLICK_OBJ=key,t_click,-,400,300");

    EXPECT_EQ(Logic().OnObjectClicked(Object("wall")), kClickWrong);
    // A correct click on the book reports "book", which is not the "key" this note names, so the
    // note stays.
    EXPECT_EQ(Logic().OnObjectClicked(Object("book")), kClickCorrect);
    EXPECT_TRUE(Tutorial().opening) << "another object";
    EXPECT_EQ(Logic().OnObjectClicked(Object("key")), kClickCorrect);
    EXPECT_FALSE(Tutorial().opening);
    ASSERT_TRUE(NoteGone());
    // The finds were counted at the clicks, but the tasks reach done only in an update that runs
    // without the note.
    Frames(1);
    EXPECT_EQ(State("find_key"), kTaskDone) << "the clicks were judged under the note";
    EXPECT_EQ(State("read"), kTaskDone);
}

// What each click on the scene reports, against the note that waits for it.
TEST_F(TutorialInPlay, AClickOnTheSceneReportsItsCodes) {
    struct Case {
        const char* note;
        const char* object;  // null: a press on no object
        bool closes;
    };
    const Case cases[] = {
        {"TYPE_ANY_CLICK", nullptr, true},
        {"TYPE_ANY_CLICK", "wall", true},
        {"TYPE_CLICK_OBJ", "book", true},
        {"TYPE_CLICK_OBJ", "wall", false},
        {"TYPE_INT_HINT", "book", true},
        {"TYPE_INT_HINT", "wall", false},
        {"TYPE_SILUETE", "book", true},
        {"TYPE_BUG", "beetle", true},
        {"TYPE_BUG", "book", false},
        {"TYPE_PHOTO", "book", false},  // only the camera's shots
        {"TYPE_INV_OBJ", "book", false},
    };
    for (const Case& c : cases) {
        // AddObject appends, so without this each case would add a second set of objects with the
        // same names.
        gGameContext.sceneObjects.objects.clear();
        AddObject("book", {"read"});
        AddObject("beetle", {"bug"});
        AddObject("wall", {});
        // The ShowBug task is what makes a click on the beetle count as a bug, while the book
        // serves a plain find.
        LoadTasks(Block("read", "", "Find") + Block("bug", "", "ShowBug:beetle"));
        Frames(1);
        // A note left open by the previous case is replaced here, so `opening` is true again
        // before the click.
        ShowNote(std::string(c.note) + ",t_click,-,400,300");
        Logic().OnObjectClicked(c.object ? Object(c.object) : nullptr);
        EXPECT_EQ(!Tutorial().opening, c.closes) << c.note << " " << (c.object ? c.object : "nothing");
    }
}

}  // namespace

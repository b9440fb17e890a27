// The shipped story, read through the game's own readers: it runs from level one through every
// level folder, and together its levels use every command word, option and argument choice of
// the logic file, meet every HUD state and feature, and start every registered mini-game and
// story scene (those with variants in each of them). Every name a command gives is shipped.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "frame/GameMain.h"
#include "hud/InventoryItemString.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameManager.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "play/GameRoom.h"
#include "play/LevelFiles.h"
#include "play/RoomManager.h"
#include "tests/play/LevelLogicTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// What a test needs of a scene object once its level is gone.
struct SObjectView {
    // An empty sum means the object carries no sum value. The HUD test takes a non-empty one, on
    // an object linked to a listed task, as a task list row with a sum.
    std::string name;
    std::string sum;
    bool silhouette = false;
    bool hasPicture = false;  // a picture or an animation
    std::vector<std::string> links;  // MouseClick task names
};

// A task is kept by value because the fixture's one logic object is loaded again for the next
// level. The view adds what the loaded task does not hold: the word from the raw file and the
// count of links pointing at it.
struct STaskView {
    SLogicTask task;
    std::string word;      // the command word as written
    std::string argument;  // task.argument as std::string
    // Raised once per resolved MouseClick link while the objects are copied, so it is complete
    // only when ReadLevel returns. Links from AnimEnd do not count, since no click on the object
    // fires them.
    int links = 0;         // objects whose MouseClick names the task
};

// One level's data copied out of the shared game context. Each ReadLevel call loads over the same
// logic and scene objects, so a view must hold no pointer or reference into them.
struct SLevelView {
    std::string name;
    std::vector<STaskView> tasks;
    std::vector<SObjectView> objects;
    std::set<std::string> rooms;
    std::vector<std::string> readLog;  // lines logged while its files were read
    std::vector<std::string> unresolved;  // object links naming no task

    bool HasObject(const std::string& object) const {
        for (const SObjectView& o : objects)
            if (o.name == object) return true;
        return false;
    }
    bool HasTask(const std::string& task) const {
        for (const STaskView& t : tasks)
            if (t.task.name.Str() == task) return true;
        return false;
    }
};

// Empty pieces are dropped, so the size counts non-empty fields: "a,b,,d" cut at ',' gives three
// pieces, not four, and an empty text gives none. Callers must check the size before they index.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, at))
        if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// An empty path is refused before the lookup, so a command with its file name left out fails the
// check. The resolved path itself is not needed.
bool Shipped(const std::string& path) {
    std::string real;
    return !path.empty() && ResolvePath(TSharedString(path.c_str()), false, real);
}

// The game a StartGame argument names, and its parameter (what follows the first '=').
std::string GameName(const std::string& argument) { return argument.substr(0, argument.find('=')); }
// "Switch=1" gives "1", and a bare "Switch" gives an empty string. A later '=' stays in the
// parameter: "A=b=c" gives "b=c".
std::string GameParameter(const std::string& argument) {
    const size_t at = argument.find('=');
    return at == std::string::npos ? std::string() : argument.substr(at + 1);
}

// GoogleTest makes a new fixture object for each test, so the story is read afresh each time and
// no test sees another's changes to it.
class StoryCoverage : public logictest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The folder must be set before the texts and levels are read, because their paths are
        // relative to it.
        SetDataFolder(testsupport::SourceDataDir());
        // A fatal failure in SetUp keeps GoogleTest from running the test's body, so no test goes
        // on with an empty text table and an unread story.
        ASSERT_TRUE(texts.Load("texts/texts.txt"));
        texts.SetLogMissing(false);
        // The story's order: each level's QuitLevel names the next.
        std::string next = "level1";
        // The limit of 20 ends a story that loops. If level2 named level1 again, the two would
        // alternate until 20 views are stored, and the first test would then report the repeats. A
        // longer story needs a higher limit, or its later levels are never read.
        while (!next.empty() && story.size() < 20) {
            story.push_back(ReadLevel(next));
            // Cleared before the scan, so a level with no named successor ends the loop. With
            // several QuitLevel tasks that carry an argument, the last one in the file's order
            // decides.
            next.clear();
            for (const STaskView& t : story.back().tasks)
                if (t.task.kind == kTaskQuitLevel && !t.argument.empty()) next = t.argument;
        }
    }
    void TearDown() override {
        LevelFixture::TearDown();
        SetDataFolder("data");
    }

    // Loads one level through the game's readers, then reads the raw logic file again for the
    // command words. The result is built in a fixed order: tasks first, then objects, whose links
    // are counted on the tasks already in the view.
    SLevelView ReadLevel(const std::string& level) {
        SLevelView view;
        view.name = level;
        // The capture has to exist before the first load, or the readers' complaints about this
        // level would be missed.
        testsupport::LogCapture log;
        const TSharedString name(level.c_str());
        gGameContext.sceneObjects.LoadObjects(name);
        Logic().Load(name);
        // Linking joins the objects' link names to the tasks, so both must be loaded by now. The
        // loop over the objects below relies on the taskIndex values being set.
        Logic().LinkSceneObjects();
        TSharedString roomsFile;
        std::vector<boost::shared_ptr<TQEGameRoom> > rooms;
        // If the level has no level.cfg, the list stays empty and the level has no rooms, which
        // the first test reports as a failure.
        if (LevelFilePath(name, "level.cfg", roomsFile)) TQEGameRoomManager::ReadRooms(roomsFile, rooms);
        // Copied here, before the raw logic file is read for the words, so the list holds just
        // what loading and linking logged.
        view.readLog = log.Lines();
        for (const auto& room : rooms) view.rooms.insert(room->name.Str());

        std::string text;
        ReadWholeFile(TSharedString(("levels/" + level + "/logic.cfg").c_str()), text);
        std::vector<std::string> lines;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline cuts at the line feed, so a file with Windows line ends leaves a carriage
            // return. Without this, a command with no colon would keep it in its word and match
            // nothing.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank lines are stored too, since a task's line number counts them: line n of the
            // file must sit at index n - 1.
            lines.push_back(line);
        }
        for (const SLogicTask& task : Logic().tasks) {
            STaskView t;
            t.task = task;
            t.argument = task.argument.Str();
            // Task lines count from 1. The lower bound is tested first so that zero or a negative
            // number never reaches the unsigned cast; outside the range the word stays empty.
            if (task.line >= 1 && static_cast<size_t>(task.line) <= lines.size()) {
                const std::string& command = lines[static_cast<size_t>(task.line) - 1];
                // "StartGame:Phone" gives "StartGame". With no colon, find returns npos and the
                // whole line is the word.
                t.word = command.substr(0, command.find(':'));
            }
            // Each task gets a view, in the same order, because taskIndex is used below as an
            // index into view.tasks. Skipping or sorting tasks here would credit links to the
            // wrong ones.
            view.tasks.push_back(t);
        }
        for (const SSceneObject& o : Objects()) {
            SObjectView v;
            v.name = o.name.Str();
            v.sum = o.SumValue.Str();
            v.silhouette = o.SiluetMode;
            v.hasPicture = o.kind == kSceneObjectPicture || o.kind == kSceneObjectAnimation;
            for (const STaskLink& l : o.MouseClick) {
                v.links.push_back(l.taskName.Str());
                // A negative index means that no task has the linked name. Such a link is noted
                // for the first test to report and must not reach the indexing in the other
                // branch.
                if (l.taskIndex < 0) view.unresolved.push_back(v.name + " -> " + l.taskName.Str());
                else ++view.tasks[static_cast<size_t>(l.taskIndex)].links;
            }
            // An animation's end can fire a task as well, so these names must resolve too. They
            // are left out of v.links, which stands for what a click reaches.
            for (const STaskLink& l : o.AnimEnd)
                if (l.taskIndex < 0) view.unresolved.push_back(v.name + " (AnimEnd) -> " + l.taskName.Str());
            view.objects.push_back(v);
        }
        return view;
    }

    // Stops at the first match, and is false for an empty story, so a story that could not be read
    // fails the usage checks instead of passing them.
    bool AnyTask(const std::function<bool(const STaskView&)>& test) const {
        for (const SLevelView& level : story)
            for (const STaskView& t : level.tasks)
                if (test(t)) return true;
        return false;
    }
    // A task the player sees: the hint may point at it and the task list shows it.
    bool Listed(const SLogicTask& task) const { return task.IsHintable(texts); }

    TTextTable texts;
    std::vector<SLevelView> story;
};

TEST_F(StoryCoverage, RunsFromLevelOneThroughEveryLevelFolderAndReadsCleanly) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::SourceDataDir() + "/levels"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    std::set<std::string> played;
    for (const SLevelView& level : story) {
        // The set swallows a repeated name, so the comparison with the folders below could not
        // show a loop. The insert's result is the one place where it is seen.
        EXPECT_TRUE(played.insert(level.name).second) << level.name << " comes twice: the story loops";
        EXPECT_FALSE(level.tasks.empty()) << level.name;
        EXPECT_FALSE(level.rooms.empty()) << level.name;
        // ADD_FAILURE does not end the test, so one run lists the complaints of all the levels.
        for (const std::string& line : level.readLog) ADD_FAILURE() << level.name << ": " << line;
        for (const std::string& link : level.unresolved) ADD_FAILURE() << level.name << ": " << link;
        for (const STaskView& t : level.tasks) {
            // The word read back from the file is the one the reader went by.
            EXPECT_EQ(TQELevelLogic::KindFromWord(TSharedString(t.word.c_str())), t.task.kind)
                << level.name << " " << t.task.name.Str() << " \"" << t.word << "\"";
        }
    }
    // Equality works both ways: a folder that no level leads to fails, and so does a story level
    // without a folder.
    EXPECT_EQ(played, folders) << "every level folder is part of the story";
    // The next check calls back(), which is undefined on an empty vector, so this one has to be
    // fatal.
    ASSERT_FALSE(story.empty());
    EXPECT_TRUE(std::any_of(story.back().tasks.begin(), story.back().tasks.end(), [](const STaskView& t) {
        return t.task.kind == kTaskStartGame && t.argument == "Final";
    })) << "the last level ends in the finale";
}

TEST_F(StoryCoverage, EveryCommandWordIsUsed) {
    // "Find" stands for any plain task.
    const char* const words[] = {"Find", "SwitchRoom", "SwitchPlace", "Shot", "StartGame", "StartDialog",
                                 "AddInventory", "OpenInventory", "UseInventory", "CaseVisible", "PlayAnim", "Use",
                                 "SwitchInterface", "SetVisible", "SetUnvisible", "SetTrigMClick", "SetDarkness",
                                 "ShowTutorial", "CloseTutorial", "ShowBug", "QuitLevel", "ShowImage"};
    // A command counts where it acts: with an argument, unless it takes none.
    auto acts = [](const STaskView& t) {
        // For these four kinds a task counts even with an empty argument. For the others, a
        // StartGame with nothing after it does not count as a use.
        switch (t.task.kind) {
        case kTaskPlain:
        case kTaskShot:
        case kTaskCaseVisible:
        case kTaskQuitLevel:
            return true;
        default:
            return !t.argument.empty();
        }
    };
    // The word is compared as written rather than by its kind, so "Find" needs a task spelled
    // exactly so, and another plain word would not do.
    for (const char* word : words)
        EXPECT_TRUE(AnyTask([&](const STaskView& t) { return t.word == word && acts(t); }))
            << "no sample level uses the command " << word;
}

TEST_F(StoryCoverage, EveryOptionAndEveryChoiceOfArgumentIsUsed) {
    // An option counts where it changes the task from the default a task has without it. The
    // story's own end is the finale's, so no level ends with an empty QuitLevel.
    const struct {
        const char* what;
        std::function<bool(const STaskView&)> used;
    } uses[] = {
        {"the option Interface", [](const STaskView& t) { return !t.task.inInterface; }},
        {"the option ShowItemCount", [](const STaskView& t) { return !t.task.showItemCount; }},
        {"the option StartTimer", [](const STaskView& t) { return t.task.startTimer > 0.0f; }},
        {"SwitchInterface:Task", [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Task"; }},
        {"SwitchInterface:Camera", [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Camera"; }},
        {"SwitchInterface:Phone", [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Phone"; }},
        {"SwitchInterface:Bugs", [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Bugs"; }},
        {"ShowImage showing a picture",
         [](const STaskView& t) { return t.word == "ShowImage" && Split(t.argument, ',').size() == 4 && Split(t.argument, ',')[0] != "0"; }},
        {"ShowImage:0 hiding it", [](const STaskView& t) { return t.word == "ShowImage" && t.argument == "0"; }},
        {"QuitLevel on to the next level", [](const STaskView& t) { return t.word == "QuitLevel" && !t.argument.empty(); }},
        {"a task that waits for others", [](const STaskView& t) { return !t.task.prerequisites.empty(); }},
        {"a click sound", [](const STaskView& t) { return !t.task.clickSound.IsEmpty(); }},
        {"a fire sound", [](const STaskView& t) { return !t.task.fireSound.IsEmpty(); }},
    };
    for (const auto& use : uses) EXPECT_TRUE(AnyTask(use.used)) << "no sample level uses " << use.what;
}

TEST_F(StoryCoverage, EveryMiniGameAndStorySceneIsStartedAndEachVariantToo) {
    TQEMiniGameManager registry;
    RegisterMiniGames(registry);
    // With no games registered, the first loop below would check nothing and pass.
    ASSERT_GT(registry.GetGameCount(), 0);
    // Two sets, as the checks differ: "Switch=1" adds "Switch" here for the comparison with the
    // registry, and the whole text to startTexts for the variants.
    std::set<std::string> started;
    std::set<std::string> startTexts;
    for (const SLevelView& level : story)
        for (const STaskView& t : level.tasks)
            if (t.task.kind == kTaskStartGame) {
                started.insert(GameName(t.argument));
                startTexts.insert(t.argument);
            }
    for (int i = 0; i < registry.GetGameCount(); ++i) {
        const std::string name = registry.GameAt(i)->name.Str();
        EXPECT_EQ(started.count(name), 1u) << "no task starts the mini-game " << name;
    }
    // The opposite direction: a misspelt game name in a logic file shows up here, where the loop
    // above would report just the game left unstarted.
    for (const std::string& name : started) {
        bool registered = false;
        for (int i = 0; i < registry.GetGameCount(); ++i) registered = registered || registry.GameAt(i)->name == name.c_str();
        EXPECT_TRUE(registered) << "a task starts " << name << ", which is no mini-game";
    }
    // Both puzzle layouts, both switchboards, the dressing and the gadget level.
    const struct {
        const char* game;
        std::vector<std::string> parameters;
    } variants[] = {
        {"Puzzle", {"assets/locations/minigames/puzzle/clockface/puzzle.xml", "assets/locations/minigames/puzzle/letter/puzzle.xml"}},
        {"Switch", {"", "1"}},
        {"Disguise", {"assets/levels/minigames/disguise_1_1.cfg", "assets/levels/minigames/gadget_2_1.cfg"}},
    };
    for (const auto& v : variants)
        for (const std::string& parameter : v.parameters) {
            // An empty parameter stands for the bare name, so the Switch row asks for "Switch" and
            // "Switch=1". A set counts 0 or 1, so the check below means "at least once", not
            // "exactly once".
            const std::string text = parameter.empty() ? v.game : std::string(v.game) + "=" + parameter;
            EXPECT_EQ(startTexts.count(text), 1u) << "no task starts " << text;
        }
}

TEST_F(StoryCoverage, EveryHudStateAndFeatureIsMet) {
    // Follows an object's links by name to tasks of the same level. The level passed in must be
    // the one that owns the object, since another level may reuse a task name.
    auto linkedToListed = [&](const SLevelView& level, const SObjectView& o) {
        for (const std::string& link : o.links)
            for (const STaskView& t : level.tasks)
                if (t.task.name.Str() == link && Listed(t.task)) return true;
        return false;
    };
    // For features made of several parts. Asking AnyTask for each part would accept a camera in
    // one level and a photo to take in another.
    auto inOneLevel = [&](const std::function<bool(const SLevelView&)>& test) {
        return std::any_of(story.begin(), story.end(), test);
    };
    auto has = [](const SLevelView& level, const std::function<bool(const STaskView&)>& test) {
        return std::any_of(level.tasks.begin(), level.tasks.end(), test);
    };
    // The conditions run in the loop after the table. They capture the helper lambdas above by
    // reference, so those must be declared first and live as long as the table.
    const struct {
        const char* what;
        std::function<bool()> met;
    } features[] = {
        {"a task list row with its count",
         [&] { return AnyTask([&](const STaskView& t) { return Listed(t.task) && t.task.showItemCount && t.links >= 2; }); }},
        {"a task list row with a sum",
         [&] {
             return inOneLevel([&](const SLevelView& l) {
                 return std::any_of(l.objects.begin(), l.objects.end(),
                                    [&](const SObjectView& o) { return !o.sum.empty() && linkedToListed(l, o); });
             });
         }},
        {"a task list row with silhouettes",
         [&] {
             return inOneLevel([&](const SLevelView& l) {
                 return std::any_of(l.objects.begin(), l.objects.end(), [&](const SObjectView& o) {
                     return o.silhouette && o.hasPicture && linkedToListed(l, o);
                 });
             });
         }},
        {"the camera with a photo to take",
         [&] {
             return inOneLevel([&](const SLevelView& l) {
                 // Switching to the camera is not enough: a Shot task must also be linked from an
                 // object, or there would be nothing to photograph.
                 return has(l, [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Camera"; }) &&
                        has(l, [](const STaskView& t) { return t.task.kind == kTaskShot && t.links > 0; });
             });
         }},
        {"the phone with a call to make",
         [&] {
             return inOneLevel([&](const SLevelView& l) {
                 return has(l, [](const STaskView& t) { return t.word == "SwitchInterface" && t.argument == "Phone"; }) &&
                        has(l, [](const STaskView& t) { return t.task.kind == kTaskStartGame && GameName(t.argument) == "Phone"; });
             });
         }},
        {"the bag: an item put in and used",
         [&] {
             return inOneLevel([&](const SLevelView& l) {
                 return has(l, [&](const STaskView& put) {
                     SInvItemString item;
                     // The reader returns null on success, and the order of the terms matters:
                     // item.id is compared only after the string was read into item. The level's
                     // tasks are then searched for a UseInventory with that id, wherever it stands
                     // in the file.
                     return put.task.kind == kTaskAddInventory && !ReadInvItemString(put.task.argument, item) &&
                            has(l, [&](const STaskView& use) { return use.task.kind == kTaskUseInventory && use.task.argument == item.id; });
                 });
             });
         }},
        {"a dialog", [&] { return AnyTask([](const STaskView& t) { return t.task.kind == kTaskStartDialog && !t.argument.empty(); }); }},
        {"a tutorial note", [&] { return AnyTask([](const STaskView& t) { return t.task.kind == kTaskShowTutorial && !t.argument.empty(); }); }},
        {"the click penalty's cursor", [] { return Shipped("assets/interface/cursor/penalty.xml"); }},
    };
    for (const auto& feature : features) EXPECT_TRUE(feature.met()) << "no sample level has " << feature.what;

    // The hint has something to point at in every level: a listed task with objects to find.
    for (const SLevelView& level : story)
        EXPECT_TRUE(has(level, [&](const STaskView& t) { return Listed(t.task) && t.links > 0; }))
            << "the hint finds nothing in " << level.name;
}

TEST_F(StoryCoverage, EveryNameACommandGivesIsShipped) {
    for (const SLevelView& level : story)
        for (const STaskView& t : level.tasks) {
            const std::string where = level.name + " " + t.task.name.Str() + ": ";
            // ShowImage separates its fields with commas, the other commands with '='. For a
            // PlayAnim argument "door=open" the fields are "door" and "open"; an argument without
            // '=' is one field.
            const std::vector<std::string> fields = Split(t.argument, t.task.kind == kTaskShowImage ? ',' : '=');
            switch (t.task.kind) {
            case kTaskSwitchRoom:
            case kTaskSwitchPlace:
                EXPECT_EQ(level.rooms.count(t.argument), 1u) << where << "no room " << t.argument;
                break;
            case kTaskSetDarkness:
                // An argument with no fields looks up an empty room name, so the check fails with
                // a message instead of indexing an empty vector.
                EXPECT_EQ(level.rooms.count(fields.empty() ? "" : fields[0]), 1u) << where << t.argument;
                break;
            case kTaskSetVisible:
            case kTaskSetUnvisible:
            case kTaskShowBug:
                EXPECT_TRUE(level.HasObject(t.argument)) << where << "no object " << t.argument;
                break;
            case kTaskPlayAnim:
                EXPECT_TRUE(!fields.empty() && level.HasObject(fields[0])) << where << t.argument;
                break;
            case kTaskSetTrigMClick:
                // Fatal, because both fields are indexed next. It leaves the whole test, so later
                // tasks and levels go unchecked until this one is right.
                ASSERT_EQ(fields.size(), 2u) << where << t.argument;
                EXPECT_TRUE(level.HasObject(fields[0])) << where << "no object " << fields[0];
                EXPECT_TRUE(level.HasTask(fields[1])) << where << "no task " << fields[1];
                break;
            case kTaskStartDialog:
            case kTaskShowTutorial:
                EXPECT_TRUE(Shipped(t.argument)) << where << t.argument;
                break;
            case kTaskShowImage:
                // "0" hides the picture and names no file. Any other argument needs four non-empty
                // fields, the second being the picture's path; the size is tested before that
                // field is read.
                if (t.argument != "0") {
                    EXPECT_TRUE(fields.size() == 4 && Shipped(fields[1])) << where << t.argument;
                }
                break;
            case kTaskAddInventory: {
                SInvItemString item;
                // A null result means the item string was read without error. The check is not
                // fatal, so the image is looked up as well, and an empty image name fails there.
                EXPECT_EQ(ReadInvItemString(t.task.argument, item), nullptr) << where << t.argument;
                EXPECT_TRUE(Shipped(item.image.Str())) << where << item.image.Str();
                break;
            }
            case kTaskStartGame:
                // The games whose parameter is a file of their own.
                if (GameName(t.argument) == "Puzzle" || GameName(t.argument) == "Disguise") {
                    // A bare "Puzzle" or "Disguise" has an empty parameter, which Shipped refuses,
                    // so both games must be given a file.
                    EXPECT_TRUE(Shipped(GameParameter(t.argument))) << where << t.argument;
                }
                break;
            default:
                break;
            }
        }
}

}  // namespace

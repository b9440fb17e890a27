// Reading the level's logic file into the task table, and the table's lookups.
#include <string>
#include <unordered_map>

#include "frame/BlockFileReader.h"
#include "frame/Settings.h"
#include "frame/SoundChannels.h"
#include "frame/TextHelpers.h"
#include "frame/VolumeToGain.h"
#include "hud/InventoryItemString.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "play/GameContext.h"
#include "play/LevelFiles.h"
#include "play/LevelLogic.h"
#include "play/SceneObjects.h"

namespace {

// Turns a level's logic file into the task table and ties names to table positions. Load and
// LoadFromText both drop the old state through Clear, wrap their source in a block reader and pass
// it to ReadTasks, which fills `tasks` and then has ResolvePrerequisites look up the names. A link
// keeps the task's name with its index in `tasks` beside it, and -1 stands for no such task. Since
// indices are plain positions, LinkSceneObjects has to run again whenever the table or the scene
// objects are replaced.
struct SCommandWord {
    const char* word;
    uint8_t kind;
};

// "ShowTutorial" and "CloseTutorial" share one kind, and ReadTasks does not keep the word, so from
// the kind alone later code cannot tell which of the two was written.
const SCommandWord kCommandWords[] = {
    {"SwitchRoom", kTaskSwitchRoom},     {"SwitchPlace", kTaskSwitchPlace},
    {"Shot", kTaskShot},                 {"StartGame", kTaskStartGame},
    {"StartDialog", kTaskStartDialog},   {"AddInventory", kTaskAddInventory},
    {"OpenInventory", kTaskOpenInventory}, {"UseInventory", kTaskUseInventory},
    {"CaseVisible", kTaskCaseVisible},   {"PlayAnim", kTaskPlayAnim},
    {"Use", kTaskUse},                   {"SwitchInterface", kTaskSwitchInterface},
    {"SetVisible", kTaskSetVisible},     {"SetUnvisible", kTaskSetUnvisible},
    {"SetTrigMClick", kTaskSetTrigMClick}, {"SetDarkness", kTaskSetDarkness},
    {"ShowTutorial", kTaskShowTutorial}, {"CloseTutorial", kTaskShowTutorial},
    {"ShowBug", kTaskShowBug},           {"QuitLevel", kTaskQuitLevel},
    {"ShowImage", kTaskShowImage},
};

// "logic.cfg": six lines a task; a name alone on the file's last line is no task.
const SBlockFileRules kLogicFileRules = {6, 1023, true, "task"};

}  // namespace

// Compares word by word, exactly as written. No table row yields kTaskPlain, so that result comes
// only with `known` false; pass null when the difference does not matter.
uint8_t TQELevelLogic::KindFromWord(const TSharedString& word, bool* known) {
    for (const SCommandWord& c : kCommandWords) {
        if (word == c.word) {
            if (known) *known = true;
            return c.kind;
        }
    }
    if (known) *known = false;
    return kTaskPlain;
}

// Returns null when the argument is usable, otherwise a phrase that ReadTasks puts in the middle
// of its log line. An empty argument passes here because ReadTasks reports that case itself.
const char* TQELevelLogic::ArgumentProblem(uint8_t kind, const TSharedString& argument) {
    if (argument.IsEmpty()) return nullptr;
    switch (kind) {
    case kTaskAddInventory: {
        SInvItemString item;
        // The parsed item is thrown away; only the parser's complaint, or its null, is passed on.
        return ReadInvItemString(argument, item);
    }
    case kTaskOpenInventory:
        if (SplitString(argument, ',').size() < 2) return "needs an open flag and milliseconds";
        break;
    case kTaskSetTrigMClick:
        // Exactly two parts: "door=open" passes and "a=b=c" does not, whereas the darkness check
        // below accepts extra parts.
        if (SplitString(argument, '=').size() != 2) return "needs an object name, '=' and a task name";
        break;
    case kTaskSetDarkness:
        if (SplitString(argument, '=').size() < 2) return "needs a room name, '=' and a darkness mode";
        break;
    case kTaskQuitLevel:
        if (!IsSafeLevelName(argument))
            return "names a next level that cannot be a folder name (\"/\", \"..\" or over 31 characters)";
        break;
    case kTaskShowImage: {
        const std::vector<TSharedString> f = SplitString(argument, ',');
        // This test must come first, as the next one reads f[0]. A lone "0" is enough;
        // "1,pic,10,20" has the four fields needed, "1,pic,10" only three.
        if (f.empty()) return "needs \"0\" or a flag, an image, x and y";
        if (f[0] != "0" && f.size() < 4) return "needs a flag, an image, x and y";
        break;
    }
    default:
        break;
    }
    return nullptr;
}

void TQELevelLogic::Clear() {
    for (SLogicTask& t : tasks) t.prerequisites.clear();
    tasks.clear();
    // A room may have turned its ambience down; the next level starts from the music volume.
    if (const TQESettings* settings = TQESettings::GetInstance())
        gSoundChannels.SetAmbienceLevel(VolumeToGain(settings->musicVolume * 0.01f));
    levelFinished = false;
    levelEnd = kLevelEndNone;
    fileName = TSharedString();
}

// Reading consumes the value: a second call returns kLevelEndNone until a new end is set, so one
// level end is acted on once.
ELevelEnd TQELevelLogic::TakeLevelEnd() {
    const ELevelEnd end = static_cast<ELevelEnd>(levelEnd);
    levelEnd = kLevelEndNone;
    return end;
}

void TQELevelLogic::Load(const TSharedString& levelName) {
    // Cleared before the name is checked, so a refused level name leaves an empty table and not
    // the previous level's tasks.
    Clear();
    TSharedString path;
    if (!LevelFilePath(levelName, "logic.cfg", path)) return;
    TFileHandle* file = OpenFileHandle(path, 1);  // a missing file reads as empty
    TBlockFileReader reader(file, path, kLogicFileRules);
    ReadTasks(levelName, reader);
    // The reader works on this handle, so it is closed only after ReadTasks has taken the last
    // block.
    CloseFileHandle(file);
}

// Same route as Load, with the blocks taken from memory; `source` goes to the reader where Load
// passes the path.
void TQELevelLogic::LoadFromText(const TSharedString& levelName, const std::string& text,
                                 const TSharedString& source) {
    Clear();
    TBlockFileReader reader(text, source, kLogicFileRules);
    ReadTasks(levelName, reader);
}

void TQELevelLogic::ReadTasks(const TSharedString& levelName, TBlockFileReader& reader) {
    fileName = reader.FileName();
    // Points into fileName's own text, so fileName must not be assigned again before the last
    // message below is printed.
    const char* file = fileName.CStr();
    while (reader.NextBlock()) {
        SLogicTask task;
        const std::vector<TSharedString> head = SplitString(reader.Line(0), ',');
        // An empty separator block is passed over silently; one with text but no name is logged.
        // Neither takes up an index.
        if (head.empty()) {
            if (!reader.IsBlank()) reader.Log(0, "task block without a name, skipped");
            continue;
        }
        task.name = head[0];
        // Options follow the name in any order: "door,Interface=1,StartTimer=1500" gives a task
        // "door" that is in the interface and starts with 1500 ms on its timer. Only the value 1
        // switches a flag on; a field without "=" or with another key is ignored.
        for (size_t i = 1; i < head.size(); ++i) {
            const std::vector<TSharedString> option = SplitString(head[i], '=');
            if (option.size() < 2) continue;
            if (option[0] == "Interface")
                task.inInterface = option[1].ToInt() == 1;
            else if (option[0] == "ShowItemCount")
                task.showItemCount = option[1].ToInt() == 1;
            else if (option[0] == "StartTimer")
                task.startTimer = static_cast<float>(option[1].ToInt());
        }

        // Links start at -1 because a prerequisite may be defined further down the file.
        for (const TSharedString& p : SplitString(reader.Line(1), ','))
            task.prerequisites.push_back(STaskLink(p, -1));
        // With nothing to wait for, the task is active from the first frame; the others wait for
        // Update to find their prerequisites done.
        task.state = task.prerequisites.empty() ? kTaskActive : kTaskWaiting;

        const std::vector<TSharedString> command = SplitString(reader.Line(2), ':');
        if (!command.empty()) {
            bool known = false;
            task.kind = KindFromWord(command[0], &known);
            // "Find" is not in the command table but is a legitimate word: it stays kTaskPlain
            // without a message.
            if (!known && command[0] != "Find")
                reader.Log(2, "task '%s': unknown command '%s', the task only becomes done", task.name.CStr(),
                           command[0].CStr());
            if (command.size() > 1) task.argument = command[1];
            if (command.size() > 2) reader.Log(2, "task '%s': text after a second ':' ignored", task.name.CStr());
            if (known && task.argument.IsEmpty() && task.kind != kTaskQuitLevel && task.kind != kTaskShot &&
                task.kind != kTaskCaseVisible)
                reader.Log(2, "task '%s': '%s' without an argument only becomes done", task.name.CStr(),
                           command[0].CStr());
            // A bad argument is only reported; the task is still stored with its kind and
            // argument, so prerequisites naming it still resolve.
            if (const char* problem = ArgumentProblem(task.kind, task.argument))
                reader.Log(2, "task '%s': '%s' %s; %s", task.name.CStr(), command[0].CStr(), problem,
                           task.kind == kTaskQuitLevel ? "it will end the level back to the menu"
                                                       : "the command will be ignored");
        }
        // Level "park" and task "door" give "park_door", the key under which IsHintable looks for
        // a caption.
        task.id = levelName + "_" + task.name;
        // The line of the command, the block's third, not that of the name.
        task.line = reader.LineNumber(2);
        task.clickSound = reader.Line(3);
        task.fireSound = reader.Line(4);
        tasks.push_back(task);
    }
    // Only now is the table complete, so links to earlier and later tasks both resolve; the check
    // after it relies on the result.
    ResolvePrerequisites();
    for (const SLogicTask& t : tasks)
        for (const STaskLink& p : t.prerequisites)
            if (p.taskIndex < 0)
                DebugPrintf("%s: task '%s' waits for an unknown task '%s' and will never become active", file,
                            t.name.CStr(), p.taskName.CStr());
}

// The first task of a name wins, and an empty name finds nothing. TTaskIndex has to give the same
// answers.
int TQELevelLogic::FindTask(const TSharedString& name) const {
    if (name.IsEmpty()) return -1;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Task names to the first index of each, so that resolving every link of a large level stays
// linear; FindTask's answer for every name.
class TTaskIndex {
public:
    // A picture of the table at this moment: tasks added or moved later are not seen, so it is
    // built afresh for each round of linking.
    explicit TTaskIndex(const std::vector<SLogicTask>& tasks) {
        mFirst.reserve(tasks.size());
        // emplace keeps the index already there: the first task of a name wins.
        for (size_t i = 0; i < tasks.size(); ++i)
            if (!tasks[i].name.IsEmpty()) mFirst.emplace(tasks[i].name.Str(), static_cast<int>(i));
    }
    // Empty names were never entered, so looking one up gives -1 like any unknown name.
    int Find(const TSharedString& name) const {
        const auto it = mFirst.find(name.Str());
        return it == mFirst.end() ? -1 : it->second;
    }

private:
    // Holds copies of the names, not references into the table.
    std::unordered_map<std::string, int> mFirst;
};

}  // namespace

void TQELevelLogic::ResolvePrerequisites() {
    const TTaskIndex index(tasks);
    for (SLogicTask& t : tasks)
        for (STaskLink& p : t.prerequisites) p.taskIndex = index.Find(p.taskName);
}

// Writes the indices that OnObjectClicked later reads from MouseClick. Names without a task get
// -1, which TaskAt turns into null.
void TQELevelLogic::LinkSceneObjects() {
    const TTaskIndex index(tasks);
    for (SSceneObject& o : gGameContext.sceneObjects.objects) {
        for (STaskLink& l : o.MouseClick) l.taskIndex = index.Find(l.taskName);
        for (STaskLink& l : o.AnimEnd) l.taskIndex = index.Find(l.taskName);
    }
}

// Null for -1 or any index outside the table, which callers use as their test for an unresolved
// link. The pointer goes into the vector, so it must not be kept across a Clear or an added task.
SLogicTask* TQELevelLogic::TaskAt(int index) {
    return IsValidIndex(index) ? &tasks[static_cast<size_t>(index)] : nullptr;
}

const SLogicTask* TQELevelLogic::TaskAt(int index) const {
    return IsValidIndex(index) ? &tasks[static_cast<size_t>(index)] : nullptr;
}

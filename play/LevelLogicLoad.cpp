// Reading the level's logic file into the task table, and the table's lookups.
#include <cstring>

#include "frame/TextHelpers.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/SceneObjects.h"

namespace {

const int kMaxLineLength = 1023;  // what a 1024-byte line buffer holds
const int kMaxLevelNameLength = 31;

struct SCommandWord {
    const char* word;
    uint8_t kind;
};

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

// One physical line as ReadTextLine gives it (line break and trailing CR dropped), except that
// a line longer than the buffer keeps its first 1023 characters and loses its rest: the rest
// read as a line of its own would shift every later block.
bool ReadLogicLine(TFileHandle* file, TQELevelLogic::SLine& line) {
    line.text.clear();
    line.cut = false;
    if (!file || file->AtEnd()) return false;
    char c = 0;
    while (file->Read(&c, 1) == 1) {
        if (c == '\n') break;
        line.text += c;
    }
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (static_cast<int>(line.text.size()) > kMaxLineLength) {
        line.text.resize(kMaxLineLength);
        line.cut = true;
    }
    return !file->AtEnd();
}

// The same reading over text in memory.
std::vector<TQELevelLogic::SLine> SplitLines(const std::string& text) {
    std::vector<TQELevelLogic::SLine> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        TQELevelLogic::SLine line;
        line.text = text.substr(pos, end - pos);
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        if (static_cast<int>(line.text.size()) > kMaxLineLength) {
            line.text.resize(kMaxLineLength);
            line.cut = true;
        }
        lines.push_back(line);
        pos = last ? text.size() : end + 1;
    }
    return lines;
}

}  // namespace

bool IsSafeLevelName(const TSharedString& name) {
    if (name.IsEmpty() || name.Length() > kMaxLevelNameLength) return false;
    if (name.FindChar('/') >= 0 || name.FindChar('\\') >= 0 || name.Find("..") >= 0) return false;
    return std::strlen(name.CStr()) == static_cast<size_t>(name.Length());  // no NUL inside
}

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

const char* TQELevelLogic::ArgumentProblem(uint8_t kind, const TSharedString& argument) {
    if (argument.IsEmpty()) return nullptr;
    switch (kind) {
    case kTaskOpenInventory:
        if (SplitString(argument, ',').size() < 2) return "needs an open flag and milliseconds";
        break;
    case kTaskSetTrigMClick:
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
    // Settings: once they exist, the ambience goes back to the music volume here:
    // gSoundChannels.SetAmbienceLevel(VolumeToGain(musicVolume * 0.01f)).
    levelFinished = false;
}

void TQELevelLogic::Load(const TSharedString& levelName) {
    Clear();
    const TSharedString path = TSharedString::Format("levels/%s/logic.cfg", levelName.CStr());
    if (!IsSafeLevelName(levelName)) {
        DebugPrintf("%s: level name refused, the level has no tasks", path.CStr());
        ResolvePrerequisites();
        return;
    }
    std::vector<SLine> lines;
    TFileHandle* file = OpenFileHandle(path, 1);
    if (file) {
        SLine line;
        bool more = !file->AtEnd();
        while (more) {
            more = ReadLogicLine(file, line);
            lines.push_back(line);
        }
        CloseFileHandle(file);
    }
    ParseLines(levelName, lines, path);
}

void TQELevelLogic::LoadFromText(const TSharedString& levelName, const std::string& text,
                                 const TSharedString& source) {
    Clear();
    ParseLines(levelName, SplitLines(text), source);
}

void TQELevelLogic::ParseLines(const TSharedString& levelName, const std::vector<SLine>& lines,
                               const TSharedString& source) {
    const size_t count = lines.size();
    const char* file = source.CStr();
    size_t at = 0;
    while (at < count) {
        const int firstLine = static_cast<int>(at) + 1;
        if (at + 1 == count) {
            // A block that starts on the file's last line is incomplete.
            if (!lines[at].text.empty())
                DebugPrintf("%s:%d: task block cut short by the end of the file, dropped", file, firstLine);
            break;
        }
        std::string block[6];
        for (int k = 0; k < 6; ++k) {
            if (at + k >= count) break;  // a short block is completed with empty lines
            block[k] = lines[at + k].text;
            if (lines[at + k].cut)
                DebugPrintf("%s:%d: line longer than %d characters, its rest is ignored", file, firstLine + k,
                            kMaxLineLength);
        }
        at += 6;

        SLogicTask task;
        const std::vector<TSharedString> head = SplitString(TSharedString(block[0]), ',');
        if (head.empty()) {
            bool anyText = false;
            for (const std::string& l : block) anyText = anyText || !l.empty();
            if (anyText) DebugPrintf("%s:%d: task block without a name, skipped", file, firstLine);
            continue;
        }
        task.name = head[0];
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

        for (const TSharedString& p : SplitString(TSharedString(block[1]), ','))
            task.prerequisites.push_back(STaskLink(p, -1));
        task.state = task.prerequisites.empty() ? kTaskActive : kTaskWaiting;

        const std::vector<TSharedString> command = SplitString(TSharedString(block[2]), ':');
        if (!command.empty()) {
            bool known = false;
            task.kind = KindFromWord(command[0], &known);
            if (!known && command[0] != "Find")
                DebugPrintf("%s:%d: task '%s': unknown command '%s', the task only becomes done", file,
                            firstLine + 2, task.name.CStr(), command[0].CStr());
            if (command.size() > 1) task.argument = command[1];
            if (command.size() > 2)
                DebugPrintf("%s:%d: task '%s': text after a second ':' ignored", file, firstLine + 2,
                            task.name.CStr());
            if (known && task.argument.IsEmpty() && task.kind != kTaskQuitLevel && task.kind != kTaskShot &&
                task.kind != kTaskCaseVisible)
                DebugPrintf("%s:%d: task '%s': '%s' without an argument only becomes done", file, firstLine + 2,
                            task.name.CStr(), command[0].CStr());
            if (const char* problem = ArgumentProblem(task.kind, task.argument))
                DebugPrintf("%s:%d: task '%s': '%s' %s; %s", file, firstLine + 2, task.name.CStr(),
                            command[0].CStr(), problem,
                            task.kind == kTaskQuitLevel ? "it will end the level back to the menu"
                                                        : "the command will be ignored");
        }
        task.id = levelName + "_" + task.name;
        task.clickSound = TSharedString(block[3]);
        task.fireSound = TSharedString(block[4]);
        tasks.push_back(task);
    }
    ResolvePrerequisites();
    for (const SLogicTask& t : tasks)
        for (const STaskLink& p : t.prerequisites)
            if (p.taskIndex < 0)
                DebugPrintf("%s: task '%s' waits for an unknown task '%s' and will never become active", file,
                            t.name.CStr(), p.taskName.CStr());
}

int TQELevelLogic::FindTask(const TSharedString& name) const {
    if (name.IsEmpty()) return -1;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].name == name) return static_cast<int>(i);
    return -1;
}

void TQELevelLogic::ResolvePrerequisites() {
    for (SLogicTask& t : tasks)
        for (STaskLink& p : t.prerequisites) p.taskIndex = FindTask(p.taskName);
}

void TQELevelLogic::LinkSceneObjects() {
    for (SSceneObject& o : gGameContext.sceneObjects.objects) {
        for (STaskLink& l : o.MouseClick) l.taskIndex = FindTask(l.taskName);
        for (STaskLink& l : o.AnimEnd) l.taskIndex = FindTask(l.taskName);
    }
}

SLogicTask* TQELevelLogic::TaskAt(int index) {
    return IsValidIndex(index) ? &tasks[static_cast<size_t>(index)] : nullptr;
}

const SLogicTask* TQELevelLogic::TaskAt(int index) const {
    return IsValidIndex(index) ? &tasks[static_cast<size_t>(index)] : nullptr;
}

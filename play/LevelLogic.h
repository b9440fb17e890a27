#pragma once
// The level's story as a table of tasks: a task waits for other tasks, becomes active, is
// completed by clicks on the scene objects linked to it, and then fires its command. The table
// is read from "levels/<level>/logic.cfg" (six-line blocks, see play/LevelLogic.md).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TSharedString.h"
#include "play/TaskLink.h"

struct SSceneObject;
class TBlockFileReader;
class TTextTable;

// Command kinds of a task; the word on line 3 of its block chooses one.
enum ETaskKind : uint8_t {
    kTaskPlain = 0,          // any other word, or none
    kTaskSwitchRoom = 1,     // "SwitchRoom"
    kTaskSwitchPlace = 2,    // "SwitchPlace"
    kTaskShot = 3,           // "Shot"
    kTaskStartGame = 4,      // "StartGame"
    kTaskStartDialog = 5,    // "StartDialog"
    kTaskAddInventory = 6,   // "AddInventory"
    kTaskOpenInventory = 7,  // "OpenInventory"
    kTaskUseInventory = 8,   // "UseInventory"
    kTaskCaseVisible = 9,    // "CaseVisible"
    kTaskPlayAnim = 10,      // "PlayAnim"
    kTaskUse = 11,           // "Use"
    kTaskSwitchInterface = 12,  // "SwitchInterface"
    kTaskSetVisible = 13,    // "SetVisible"
    kTaskSetUnvisible = 14,  // "SetUnvisible"
    kTaskSetTrigMClick = 15, // "SetTrigMClick"
    kTaskSetDarkness = 16,   // "SetDarkness"
    kTaskShowTutorial = 17,  // "ShowTutorial" or "CloseTutorial"
    kTaskShowBug = 18,       // "ShowBug"
    kTaskQuitLevel = 19,     // "QuitLevel"
    kTaskShowImage = 20,     // "ShowImage"
};

// Task states.
enum ETaskState : uint8_t {
    kTaskWaiting = 0,  // for its prerequisites
    kTaskActive = 1,
    kTaskDone = 2,
};

// What the end of the level asks for, recorded by the QuitLevel command; the game window
// carries it out in its step.
enum ELevelEnd : uint8_t {
    kLevelEndNone = 0,
    kLevelEndNextLevel = 1,  // the next level follows: the loading screen under the game loads it
    kLevelEndMenu = 2,       // back to the menu
};

// Results of judging a click on a scene object.
enum EClickResult {
    kClickCorrect = 0,  // matched at least one task
    kClickWrong = 1,    // matched none (or no object)
    kClickNeutral = 2,  // matched a room-switch task
};

// One task of the level, held by value in the table.
struct SLogicTask {
    TSharedString name;
    TSharedString argument;    // the command's argument (line 3 after the ':')
    TSharedString clickSound;  // played when a click matches the task
    TSharedString fireSound;   // played when the task fires
    TSharedString id;          // level name + "_" + name: the label of the task's caption
    std::vector<STaskLink> prerequisites;
    uint8_t kind = kTaskPlain;
    uint8_t state = kTaskActive;
    int32_t counter = 0;       // ms until a done task of kind 1, 2 or 11 is active again
    bool inInterface = true;   // option "Interface"
    bool showItemCount = true; // option "ShowItemCount"
    float startTimer = 0.0f;   // option "StartTimer", ms still to count down before it may fire
    int line = 0;              // line of its command in the logic file, for log lines

    // Whether the hint and the task list may point at the task; captions are looked up in the
    // platform's text table, or in `texts`.
    bool IsHintable() const;
    bool IsHintable(const TTextTable& texts) const;
};

class TQELevelLogic {
public:
    std::vector<SLogicTask> tasks;  // file order; an index never changes while the level runs
    bool levelFinished = false;     // a "QuitLevel" task fired: nothing fires any more
    uint8_t levelEnd = kLevelEndNone;  // ELevelEnd: the exit the level's end asks for, not yet taken
    TSharedString fileName;         // the logic file read, for log lines

    // Reads "levels/<levelName>/logic.cfg" into the table (after Clear). A missing file gives a
    // level without tasks; bad lines are logged with the file and line.
    void Load(const TSharedString& levelName);
    // Reads logic text already in memory; `source` names it in log lines (tests, tools).
    void LoadFromText(const TSharedString& levelName, const std::string& text, const TSharedString& source);
    // Empties the table, clears levelFinished and forgets a level end not yet taken.
    void Clear();
    // The level end asked for since the last call, once: kLevelEndNone when none.
    ELevelEnd TakeLevelEnd();

    // Index of the first task with that exact name; -1 for "" or no such task.
    int FindTask(const TSharedString& name) const;
    void ResolvePrerequisites();
    // Resolves the MouseClick and AnimEnd links of every scene object of gGameContext.
    void LinkSceneObjects();

    int GetTaskCount() const { return static_cast<int>(tasks.size()); }
    // Null for an index out of range.
    SLogicTask* TaskAt(int index);
    const SLogicTask* TaskAt(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < GetTaskCount(); }

    // One ordered pass over the table: activation, start timers, firing, re-arming.
    void Update(float dt);
    // Judges a left click on `object` (may be null): one of EClickResult.
    int OnObjectClicked(SSceneObject* object);
    // Fires the task (Update calls it once its objects are all found).
    void ExecuteTask(int index);

    // Kind of a command word (exact, case-sensitive); kTaskPlain for unknown words.
    static uint8_t KindFromWord(const TSharedString& word, bool* known = nullptr);
    // Why the command `kind` cannot act with `argument` (missing fields), or null when it can.
    // An empty argument is not reported: such a task only becomes done.
    static const char* ArgumentProblem(uint8_t kind, const TSharedString& argument);

    // Items still to find for the task over the whole level.
    int PendingItems(int index) const;

private:
    void ReadTasks(const TSharedString& levelName, TBlockFileReader& reader);
    bool PrerequisitesDone(const SLogicTask& task) const;
    void RunCommand(int index);
    // Ends the level; `next` is the next level's name, empty at the end of the story.
    void QuitLevel(const TSharedString& next);
};

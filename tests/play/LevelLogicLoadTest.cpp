// Reading "logic.cfg": the six-line blocks, their options, prerequisites and commands, and the
// lines that are wrong.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "play/LevelLogic.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

// A six-line block.
std::string Block(const std::string& head, const std::string& prereq, const std::string& command,
                  const std::string& click = "", const std::string& fire = "") {
    return head + "\n" + prereq + "\n" + command + "\n" + click + "\n" + fire + "\n-\n";
}

struct SParseCase {
    const char* what;
    std::string text;
    int taskCount;
    int task;  // the task checked
    const char* name;
    int kind;
    const char* argument;
    // 1 in the rows whose task has no prerequisites, 0 for the task that waits for two.
    int state;
    int prereqCount;
    bool inInterface;
    bool showItemCount;
    float startTimer;
    const char* logged;  // a text some log line must hold, or ""
};

class LevelLogicParse : public ::testing::TestWithParam<SParseCase> {};

TEST_P(LevelLogicParse, ReadsTheBlock) {
    const SParseCase& c = GetParam();
    testsupport::LogCapture log;
    TQELevelLogic logic;
    logic.LoadFromText("lvl", c.text, "levels/lvl/logic.cfg");
    ASSERT_EQ(logic.GetTaskCount(), c.taskCount) << c.what;
    if (c.taskCount == 0) return;
    const SLogicTask& t = logic.tasks[static_cast<size_t>(c.task)];
    EXPECT_EQ(t.name, c.name) << c.what;
    EXPECT_EQ(t.kind, c.kind) << c.what;
    EXPECT_EQ(t.argument, c.argument) << c.what;
    EXPECT_EQ(t.state, c.state) << c.what;
    EXPECT_EQ(static_cast<int>(t.prerequisites.size()), c.prereqCount) << c.what;
    EXPECT_EQ(t.inInterface, c.inInterface) << c.what;
    EXPECT_EQ(t.showItemCount, c.showItemCount) << c.what;
    EXPECT_FLOAT_EQ(t.startTimer, c.startTimer) << c.what;
    // The id is the level name, "_" and the task name without its options: "a,Interface=0" in
    // level "lvl" gives "lvl_a".
    EXPECT_EQ(t.id, TSharedString("lvl_") + c.name) << c.what;
    if (*c.logged) {
        EXPECT_GE(log.Count(c.logged), 1) << c.what;
        EXPECT_GE(log.Count("levels/lvl/logic.cfg"), 1) << c.what;
    }
}

// Put after a one-letter name it makes a line of 2001 characters, past the limit of 1023.
const std::string kLong(2000, 'x');

// A faulty line costs little: a command short of fields is logged but keeps its kind and argument,
// an unknown word becomes a plain task (kind 0) that still holds its argument, and "a,,b" gives
// two prerequisites because the empty piece is skipped. A nameless or over-long name line still
// uses up its block of six lines, so the block after it is read from its proper start and its task
// ends up at index 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelLogicParse,
    ::testing::Values(
        SParseCase{"plain task", Block("a", "", ""), 1, 0, "a", 0, "", 1, 0, true, true, 0, ""},
        SParseCase{"options", Block("a,StartTimer=1500,Interface=0", "", "Find"), 1, 0, "a", 0, "", 1, 0, false,
                   true, 1500, ""},
        SParseCase{"bare option word is ignored", Block("a,Interface", "", ""), 1, 0, "a", 0, "", 1, 0, true, true,
                   0, ""},
        SParseCase{"last repeat of an option wins", Block("a,ShowItemCount=0,ShowItemCount=1", "", ""), 1, 0, "a",
                   0, "", 1, 0, true, true, 0, ""},
        SParseCase{"two prerequisites with a doubled comma", Block("a", "", "") + Block("b", "", "") +
                   Block("c", "a,,b", ""), 3, 2, "c", 0, "", 0, 2, true, true, 0, ""},
        SParseCase{"command with an empty argument", Block("a", "", "StartDialog:"), 1, 0, "a", 5, "", 1, 0, true,
                   true, 0, "without an argument"},
        SParseCase{"words are case-sensitive", Block("a", "", "switchroom:hall"), 1, 0, "a", 0, "hall", 1, 0, true,
                   true, 0, "unknown command 'switchroom'"},
        SParseCase{"text after a second colon is dropped", Block("a", "", "PlayAnim:lamp=on:more"), 1, 0, "a", 10,
                   "lamp=on", 1, 0, true, true, 0, "second ':'"},
        SParseCase{"CloseTutorial is ShowTutorial", Block("a", "", "CloseTutorial:t.cfg"), 1, 0, "a", 17, "t.cfg",
                   1, 0, true, true, 0, ""},
        SParseCase{"QuitLevel alone", Block("a", "", "QuitLevel"), 1, 0, "a", 19, "", 1, 0, true, true, 0, ""},
        SParseCase{"ShowImage with four fields", Block("a", "", "ShowImage:1,img.png,600,-20"), 1, 0, "a", 20,
                   "1,img.png,600,-20", 1, 0, true, true, 0, ""},
        SParseCase{"OpenInventory missing its milliseconds", Block("a", "", "OpenInventory:1"), 1, 0, "a", 7, "1",
                   1, 0, true, true, 0, "needs an open flag and milliseconds"},
        SParseCase{"SetDarkness without '='", Block("a", "", "SetDarkness:garden"), 1, 0, "a", 16, "garden", 1, 0,
                   true, true, 0, "needs a room name"},
        SParseCase{"SetTrigMClick without a task", Block("a", "", "SetTrigMClick:crate"), 1, 0, "a", 15, "crate", 1,
                   0, true, true, 0, "needs an object name"},
        SParseCase{"ShowImage short of fields", Block("a", "", "ShowImage:1,img.png"), 1, 0, "a", 20, "1,img.png",
                   1, 0, true, true, 0, "needs a flag, an image, x and y"},
        SParseCase{"QuitLevel to a path", Block("a", "", "QuitLevel:../secret"), 1, 0, "a", 19, "../secret", 1, 0,
                   true, true, 0, "cannot be a folder name"},
        SParseCase{"over-long name line keeps the blocks aligned", Block("a" + kLong, "", "") + Block("b", "", "Use:5"),
                   2, 1, "b", 11, "5", 1, 0, true, true, 0, "longer than 1023"},
        SParseCase{"block without a name is skipped", Block("a", "", "") + Block("", "x", "Shot") + Block("c", "", ""),
                   2, 1, "c", 0, "", 1, 0, true, true, 0, "without a name"},
        SParseCase{"CRLF lines", "a,Interface=0\r\n\r\nUse:30\r\n\r\n\r\n-\r\n", 1, 0, "a", 11, "30", 1, 0, false,
                   true, 0, ""},
        SParseCase{"empty file", "", 0, 0, "", 0, "", 0, 0, true, true, 0, ""}),
    testsupport::NamedBy<&SParseCase::what>());

TEST(LevelLogicLoad, TwelveLinesGiveTwoTasksWithOrWithoutATrailingEmptyLine) {
    // "a" waits for a task that comes later in the file, so its link can be resolved only once
    // that later block is read.
    const std::string text = Block("a", "b", "") + Block("b", "", "");
    // The extra newline adds a thirteenth, empty line, which must not begin a third block.
    for (const std::string& t : {text, text + "\n"}) {
        TQELevelLogic logic;
        logic.LoadFromText("lvl", t, "x");
        ASSERT_EQ(logic.GetTaskCount(), 2);
        EXPECT_EQ(logic.FindTask("a"), 0);
        EXPECT_EQ(logic.FindTask("b"), 1);
        ASSERT_EQ(logic.tasks[0].prerequisites.size(), 1u);
        EXPECT_EQ(logic.tasks[0].prerequisites[0].taskIndex, 1);
    }
}

TEST(LevelLogicLoad, BlockCutShortByTheEndIsCompletedOrDropped) {
    TQELevelLogic logic;
    // Three lines of a block: completed with empty lines.
    logic.LoadFromText("lvl", Block("a", "", "") + "b\n\nSwitchRoom:hall", "x");
    ASSERT_EQ(logic.GetTaskCount(), 2);
    EXPECT_EQ(logic.tasks[1].kind, kTaskSwitchRoom);
    EXPECT_TRUE(logic.tasks[1].clickSound.IsEmpty());
    // A name on the very last line: dropped.
    testsupport::LogCapture log;
    // Loading again replaces the tasks: one is left, not three. The capture begins just before, so
    // it counts this load's message alone.
    logic.LoadFromText("lvl", Block("a", "", "") + "b", "x");
    EXPECT_EQ(logic.GetTaskCount(), 1);
    EXPECT_EQ(log.Count("cut short"), 1);
}

TEST(LevelLogicLoad, SoundsAreWholeLines) {
    TQELevelLogic logic;
    // The sounds hold a comma and a colon, which divide the name and command lines of a block;
    // here they are part of the file name.
    logic.LoadFromText("lvl", Block("a", "", "Use:1", "audio/a, b.ogg", "audio/c:d.ogg"), "x");
    ASSERT_EQ(logic.GetTaskCount(), 1);
    EXPECT_EQ(logic.tasks[0].clickSound, "audio/a, b.ogg");
    EXPECT_EQ(logic.tasks[0].fireSound, "audio/c:d.ogg");
}

TEST(LevelLogicLoad, PrerequisitesResolveToTheFirstOfTheirNameOrMinusOne) {
    testsupport::LogCapture log;
    TQELevelLogic logic;
    logic.LoadFromText("lvl", Block("a", "", "") + Block("a", "", "") + Block("c", "a,ghost", ""), "logic.cfg");
    ASSERT_EQ(logic.GetTaskCount(), 3);
    // A reference into the task, so the check after ResolvePrerequisites sees the new index
    // through it. It stays valid only while the tasks are not reallocated.
    const std::vector<STaskLink>& p = logic.tasks[2].prerequisites;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].taskIndex, 0);
    EXPECT_EQ(p[1].taskName, "ghost");
    EXPECT_EQ(p[1].taskIndex, -1);
    EXPECT_EQ(log.Count("unknown task 'ghost'"), 1);
    EXPECT_EQ(logic.FindTask(""), -1);

    // Names changed behind the table's back are picked up again.
    logic.tasks[1].name = "ghost";
    logic.ResolvePrerequisites();
    // The second "a", at index 1, now bears the name that was unknown before, so the link goes
    // from -1 to 1.
    EXPECT_EQ(p[1].taskIndex, 1);
}

TEST(LevelLogicLoad, FindTaskOfEmptyNameIsMinusOneEvenWithAnUnnamedTask) {
    TQELevelLogic logic;
    logic.tasks.push_back(SLogicTask());
    EXPECT_EQ(logic.FindTask(""), -1);
    // With one task, 0 is the only valid index; one past the end and a negative one both give
    // null.
    EXPECT_EQ(logic.TaskAt(1), nullptr);
    EXPECT_EQ(logic.TaskAt(-1), nullptr);
    EXPECT_NE(logic.TaskAt(0), nullptr);
}

TEST(LevelLogicLoad, EveryCommandWordHasItsKind) {
    // The position is the kind number; the empty first entry fills place 0, so the loop starts at
    // 1.
    const char* words[] = {"", "SwitchRoom", "SwitchPlace", "Shot", "StartGame", "StartDialog", "AddInventory",
                           "OpenInventory", "UseInventory", "CaseVisible", "PlayAnim", "Use", "SwitchInterface",
                           "SetVisible", "SetUnvisible", "SetTrigMClick", "SetDarkness", "ShowTutorial", "ShowBug",
                           "QuitLevel", "ShowImage"};
    for (int kind = 1; kind <= 20; ++kind) {
        // Starts at the opposite of the expected value, here and below, so the checks show that
        // KindFromWord writes it in both cases.
        bool known = false;
        EXPECT_EQ(TQELevelLogic::KindFromWord(words[kind], &known), kind) << words[kind];
        EXPECT_TRUE(known);
    }
    bool known = true;
    // The trailing space makes it another word: nothing is trimmed before comparing.
    EXPECT_EQ(TQELevelLogic::KindFromWord("QuitLevel ", &known), kTaskPlain);
    EXPECT_FALSE(known);
}

// Loads real files from a temporary data folder, where level "one" has its tasks in
// "levels/one/logic.cfg". The folder setting is global, so TearDown changes it back.
class LevelLogicFile : public ::testing::Test {
protected:
    void SetUp() override { SetDataFolder(mData.Path()); }
    void TearDown() override { SetDataFolder("data"); }
    testsupport::TempDir mData;
};

TEST_F(LevelLogicFile, LoadReadsTheLevelsFileAndStartsEmpty) {
    mData.Write("levels/one/logic.cfg", Block("a", "", "") + Block("b", "a", "QuitLevel:two"));
    mData.Write("levels/two/logic.cfg", Block("c", "", ""));
    TQELevelLogic logic;
    logic.Load("one");
    ASSERT_EQ(logic.GetTaskCount(), 2);
    EXPECT_EQ(logic.tasks[1].id, "one_b");
    EXPECT_EQ(logic.tasks[1].prerequisites[0].taskIndex, 0);
    // Set as a finished level would leave it; the next Load has to clear it along with the old
    // tasks.
    logic.levelFinished = true;

    logic.Load("two");
    ASSERT_EQ(logic.GetTaskCount(), 1);
    EXPECT_EQ(logic.tasks[0].name, "c");
    EXPECT_FALSE(logic.levelFinished);
}

TEST_F(LevelLogicFile, MissingFileAndUnsafeNameGiveNoTasks) {
    mData.Write("levels/one/logic.cfg", Block("a", "", ""));
    // This file exists where "levels/../secret" leads, so the empty result comes from refusing the
    // name and not from a missing file.
    mData.Write("secret/logic.cfg", Block("a", "", ""));
    testsupport::LogCapture log;
    TQELevelLogic logic;
    logic.Load("nothere");
    EXPECT_EQ(logic.GetTaskCount(), 0);
    logic.Load("../secret");
    EXPECT_EQ(logic.GetTaskCount(), 0);
    EXPECT_EQ(log.Count("level name refused"), 1);
}

TEST_F(LevelLogicFile, OverLongLineInAFileIsCutAndTheRestDropped) {
    mData.Write("levels/one/logic.cfg",
                Block("a", "", "StartGame:Lock=" + std::string(3000, 'p')) + Block("b", "", "Use:7"));
    testsupport::LogCapture log;
    TQELevelLogic logic;
    logic.Load("one");
    ASSERT_EQ(logic.GetTaskCount(), 2);
    // The whole line is cut to 1023 characters, and "StartGame:" takes 10 of them, which leaves
    // 1013: "Lock=" and 1008 of the 3000 letters.
    EXPECT_EQ(logic.tasks[0].argument.Length(), 1023 - 10);
    EXPECT_EQ(logic.tasks[1].argument, "7");
    EXPECT_EQ(log.Count("levels/one/logic.cfg:3: line longer than 1023"), 1);
}

TEST_F(LevelLogicFile, AByteOrderMarkBeforeTheFirstTaskIsSkipped) {
    // If the three bytes stayed, the first task's name would begin with them, and the prerequisite
    // "a" of "b" would match nothing.
    mData.Write("levels/one/logic.cfg", "\xEF\xBB\xBF" + Block("a", "", "") + Block("b", "a", ""));
    testsupport::LogCapture log;
    TQELevelLogic logic;
    logic.Load("one");
    ASSERT_EQ(logic.GetTaskCount(), 2);
    EXPECT_EQ(logic.FindTask("a"), 0);
    EXPECT_EQ(logic.tasks[0].id, "one_a");
    EXPECT_EQ(logic.tasks[1].prerequisites[0].taskIndex, 0);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(LevelLogicFile, ThirtyThousandTasksLoadAndResolveFast) {
    // Each task waits for the one after it, the last name is given twice: every prerequisite is
    // looked up, most of them far down the table.
    const int count = 30000;
    std::string text;
    // A block here takes at most 19 bytes, such as "t12345", "t12346", three empty lines and "-"
    // with their newlines, so 24 a task let the text grow without reallocating.
    text.reserve(static_cast<size_t>(count) * 24);
    // Makes t0 to t29998, each waiting for the next number. The last of them waits for t29999,
    // which does not exist.
    for (int i = 0; i + 1 < count; ++i)
        text += Block("t" + std::to_string(i), "t" + std::to_string(i + 1), "");
    text += Block("t" + std::to_string(count - 2), "t0", "");
    mData.Write("levels/big/logic.cfg", text);

    TQELevelLogic logic;
    const auto start = std::chrono::steady_clock::now();
    // Only Load is timed, not the building and writing of the file. The links point ever further
    // down, so finding each by a scan from the top would take some 450 million name comparisons.
    logic.Load("big");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(logic.GetTaskCount(), count);
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(logic.tasks[0].prerequisites[0].taskIndex, 1);
    // t29997 waits for t29998, a name held by the tasks at 29998 and 29999; the lower index is
    // taken.
    EXPECT_EQ(logic.tasks[count - 3].prerequisites[0].taskIndex, count - 2) << "the first of the name wins";
    EXPECT_EQ(logic.tasks[count - 2].prerequisites[0].taskIndex, -1) << "names no task";
    EXPECT_EQ(logic.tasks[count - 1].prerequisites[0].taskIndex, 0);
}

}  // namespace

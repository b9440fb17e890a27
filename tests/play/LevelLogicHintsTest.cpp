// Which tasks the hint and the task list may point at.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/TTextTable.h"
#include "play/LevelLogic.h"
#include "tests/support/ParamNames.h"

namespace {

// One row: the fields of a task that may decide whether it can be hinted, then the expected
// answer. The id doubles as the caption label looked up in the text table.
struct SHintCase {
    int kind;
    const char* argument;
    const char* id;
    bool inInterface;
    bool hintable;
};

// "StartGame_Lock_1_lvl_captioned": the command, its argument, the caption label, and
// "off_interface" for a task the interface does not show.
std::string HintCaseName(const ::testing::TestParamInfo<SHintCase>& info) {
    // Indexed by the kind number, so the order must match the kTask values: StartGame is 4 and
    // stands fifth. A new command goes in at its own number.
    static const char* const kCommands[] = {
        "Plain",         "SwitchRoom",    "SwitchPlace",     "Shot",       "StartGame",  "StartDialog",
        "AddInventory",  "OpenInventory", "UseInventory",    "CaseVisible", "PlayAnim",  "Use",
        "SwitchInterface", "SetVisible",  "SetUnvisible",    "SetTrigMClick", "SetDarkness", "ShowTutorial",
        "ShowBug",       "QuitLevel",     "ShowImage"};
    const SHintCase& c = info.param;
    // A kind outside the table gets a name such as "kind21" instead of a read past the end.
    const bool known = c.kind >= 0 && c.kind < static_cast<int>(sizeof(kCommands) / sizeof(kCommands[0]));
    const std::string kind = known ? kCommands[c.kind] : "kind" + std::to_string(c.kind);
    return testsupport::ParamName(kind + " " + c.argument + " " + c.id + (c.inInterface ? "" : " off interface"),
                                  info.index);
}

class LevelLogicHint : public ::testing::TestWithParam<SHintCase> {
protected:
    void SetUp() override {
        // Rows with "lvl_none" use a label that is absent on purpose, so the table is told not to
        // log missing texts.
        mTexts.SetLogMissing(false);
        // Gives the three caption cases: a text, an empty text, and no entry at all for
        // "lvl_none".
        mTexts.LoadFromText("lvl_captioned = Find the key\nlvl_blank =\n", "test texts");
    }
    TTextTable mTexts;
};

TEST_P(LevelLogicHint, Decides) {
    const SHintCase& c = GetParam();
    SLogicTask task;
    task.kind = static_cast<uint8_t>(c.kind);
    task.argument = c.argument;
    task.id = c.id;
    task.inInterface = c.inInterface;
    EXPECT_EQ(task.IsHintable(mTexts), c.hintable) << "kind " << c.kind << " " << c.argument << " " << c.id;
}

// For StartGame the game's name decides: "Lock=1" is hintable without a caption, while "Final" and
// "FinalDemo" need one. "Finale" needs none, so beginning with "Final" is not enough to make a
// game the finale. A label that is present but empty, as in the "lvl_blank" rows, counts as no
// caption.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelLogicHint,
    ::testing::Values(
        // Not in the interface: never.
        SHintCase{kTaskPlain, "", "lvl_captioned", false, false},
        SHintCase{kTaskStartGame, "Lock=1", "lvl_captioned", false, false},
        // Always, caption or not.
        SHintCase{kTaskPlain, "", "lvl_none", true, true},
        SHintCase{kTaskShot, "", "lvl_none", true, true},
        SHintCase{kTaskAddInventory, "key,key.png", "lvl_none", true, true},
        SHintCase{kTaskOpenInventory, "1,5000", "lvl_none", true, true},
        SHintCase{kTaskUseInventory, "key", "lvl_none", true, true},
        SHintCase{kTaskCaseVisible, "", "lvl_none", true, true},
        SHintCase{kTaskShowBug, "bug", "lvl_none", true, true},
        SHintCase{kTaskStartGame, "Lock=1", "lvl_none", true, true},
        SHintCase{kTaskStartGame, "Finale", "lvl_none", true, true},
        // The finale and the rest: only with a caption that is there and not empty.
        SHintCase{kTaskStartGame, "Final", "lvl_none", true, false},
        SHintCase{kTaskStartGame, "FinalDemo", "lvl_blank", true, false},
        SHintCase{kTaskStartGame, "Final", "lvl_captioned", true, true},
        SHintCase{kTaskSwitchRoom, "hall", "lvl_none", true, false},
        SHintCase{kTaskSwitchRoom, "hall", "lvl_captioned", true, true},
        SHintCase{kTaskSwitchPlace, "desk", "lvl_blank", true, false},
        SHintCase{kTaskStartDialog, "d.cfg", "lvl_captioned", true, true},
        SHintCase{kTaskQuitLevel, "", "lvl_none", true, false},
        SHintCase{kTaskShowImage, "0", "lvl_captioned", true, true}),
    HintCaseName);

}  // namespace

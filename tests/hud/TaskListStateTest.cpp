// The HUD's task list: rows appearing, sliding and leaving, their counts, sums and brightness,
// the task flags the saved game keeps, and the silhouette panel with its grid.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/video/TAnimatedSprite.h"
#include "tests/hud/HudTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

using hudtest::Block;

// Drives the task list through a loaded HUD: a test adds scene objects, loads a task text that
// names them, then steps time by hand and reads the rows, flags and panel fields directly. The
// helpers depend on that order, since rows appear only in an update after the tasks are loaded.
// Time moves only when a test calls an update, so the expected progress, positions and fades can
// be worked out exactly.
class TaskList : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        LoadHud();
        UseRoom("hall");
    }
    TQEGameInterfaceStateTask& List() { return *hud.GetTaskState(); }
    // The row of a task, or null.
    const STaskRow* Row(const char* task) {
        // FindRow gives -1 for a task without a row, which becomes null here. The pointer leads
        // into the rows vector itself, so an update that adds or removes rows can leave it
        // dangling; ask again after each update instead of keeping it.
        const int r = List().FindRow(TaskIndex(task));
        return r < 0 ? nullptr : &List().rows[static_cast<size_t>(r)];
    }
    std::vector<int> RowTasks() {
        std::vector<int> out;
        for (const STaskRow& r : List().rows) out.push_back(r.task);
        return out;
    }
    // "t0".."t<n-1>", plain tasks, each found with the object "o<i>" in the hall.
    void PlainTasks(int n) {
        // The objects go in before the text is loaded, and each is tied to its task by the name
        // they share. Tasks are numbered in text order, so "t3" has index 3 and tests can use
        // plain numbers for them.
        std::string text;
        for (int i = 0; i < n; ++i) {
            const std::string name = "t" + std::to_string(i);
            AddObject(("o" + std::to_string(i)).c_str(), {name.c_str()});
            text += Block(name, "", "Find");
        }
        LoadTasks(text);
    }
    void Update(float dt) { List().Update(dt); }
    // The default step of 0.1 s makes six updates 0.6 s, enough for a row to grow in fully, which
    // takes half a second.
    void Updates(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Update(dt);
    }
    // Updates and draws in turn, as the game does.
    void Play(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            hud.Update(dt);
            Render();
        }
    }
    // Row 0 starts at y 80 and rows are 36 high, so row 1 is clicked at 80 + 36 + 18 = 134, its
    // middle. This uses the resting places, not the rows' current y, so it hits the intended row
    // only once the rows have stopped sliding.
    void ClickRow(int r) { List().OnMouseDown(TIntPoint(920, 80 + 36 * r + 18)); }
};

// ---------------------------------------------------------------- rows

TEST_F(TaskList, RowsGrowInSlideUpIntoGapsAndShrinkAway) {
    PlainTasks(3);
    Update(0.0f);
    ASSERT_EQ(RowTasks(), (std::vector<int>{0, 1, 2}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(List().rows[r].state, STaskRow::kAppearing);
        EXPECT_EQ(List().rows[r].y, 36.0f * r) << "in its place at once";
        EXPECT_EQ(List().rows[r].progress, 0.0f);
    }
    EXPECT_EQ(List().GetTaskScreenPos(2), TIntPoint(920, 72 + 98));
    EXPECT_EQ(List().GetTaskScreenPos(7), TIntPoint());
    // Progress runs at 2 a second: 0.25 s gives 0.5. The next 0.3 s would bring it to 1.1, so the
    // exact 1.0 below also shows that it is clamped.
    Update(0.25f);
    EXPECT_FLOAT_EQ(List().rows[0].progress, 0.5f);
    Update(0.3f);
    EXPECT_EQ(List().rows[0].state, STaskRow::kShown);
    EXPECT_EQ(List().rows[0].progress, 1.0f);

    // The first task is done: its row shrinks away in half a second.
    Task("t0").state = kTaskDone;
    Update(0.0f);
    EXPECT_EQ(List().rows[0].state, STaskRow::kLeaving);
    EXPECT_EQ(List().listed[0], TQEGameInterfaceStateTask::kCompleted);
    Update(0.25f);
    EXPECT_FLOAT_EQ(List().rows[0].progress, 0.5f);
    Update(0.3f);
    // The update that removes the row does not yet move the others: they still stand at 36 and 72,
    // which is why the next 0.1 s brings them to 26 and 62.
    ASSERT_EQ(RowTasks(), (std::vector<int>{1, 2}));

    // The rows below slide up at 100 pixels a second.
    Update(0.1f);
    EXPECT_FLOAT_EQ(List().rows[0].y, 26.0f);
    EXPECT_FLOAT_EQ(List().rows[1].y, 62.0f);
    // From 26 the first row goes to 16, 6 and then 0. The fourth update shows that it stops at its
    // place and does not overshoot.
    Updates(4);
    EXPECT_EQ(List().rows[0].y, 0.0f);
    EXPECT_EQ(List().rows[1].y, 36.0f);

    // A completed task never comes back, even active again.
    Task("t0").state = kTaskActive;
    // The kCompleted flag set when the row began to leave decides this, not the task's own state.
    // Without it the active task would be listed again.
    Updates(3);
    EXPECT_EQ(RowTasks(), (std::vector<int>{1, 2}));
}

// A new row is added only when fewer than ten exist and the ones present have reached their
// places. Adding it earlier would put it at its final y while the rows above were still moving
// towards theirs.
TEST_F(TaskList, TenRowsAtMostTheEleventhWaitsForAGapToClose) {
    PlainTasks(11);
    Update(0.0f);
    EXPECT_EQ(List().rows.size(), 10u);
    EXPECT_EQ(List().FindRow(10), -1);
    Updates(6);
    Task("t3").state = kTaskDone;
    // The finished row needs half a second to shrink, so after 0.6 s it is gone, but the rows
    // below have not yet covered the 36 pixels of the gap.
    Updates(6);
    ASSERT_EQ(List().rows.size(), 9u);
    EXPECT_EQ(List().FindRow(10), -1) << "the rows are still sliding";
    EXPECT_NE(List().rows.back().y, 8 * 36.0f);
    // At 10 pixels an update the gap closes as 10, 20, 30, 36, so the fourth update is the one
    // that arrives. The eleventh task gets its row in the update after that, at 9 * 36 = 324 at
    // once.
    Updates(4);  // 36 pixels at 100 a second
    EXPECT_EQ(List().rows.back().y, 8 * 36.0f);
    EXPECT_EQ(List().rows.size(), 9u) << "in place only now";
    Update(0.1f);
    ASSERT_EQ(List().rows.size(), 10u);
    EXPECT_EQ(List().rows.back().task, 10);
    EXPECT_EQ(List().rows.back().y, 9 * 36.0f);
}

TEST_F(TaskList, APhotoTasksRowLeavesAtOnce) {
    AddObject("painting", {"photo"});
    LoadTasks(Block("photo", "", "Shot") + Block("find", "", "Find"));
    Updates(6);
    Task("photo").state = kTaskDone;
    // One short frame is enough here. With the usual shrinking, 0.016 s would take away only about
    // 0.03 of the row's progress and it would still be in the list.
    Update(0.016f);
    EXPECT_EQ(Row("photo"), nullptr);
    EXPECT_NE(Row("find"), nullptr);
}

TEST_F(TaskList, OnlyTasksTheHintMayPointAtAreListed) {
    // Hidden from the HUD, a room switch without a caption, and one waiting for another task.
    LoadTasks(Block("quiet,Interface=0", "", "Find") + Block("door", "", "SwitchRoom:garden") +
              Block("later", "quiet", "Find") + Block("shown", "", "Find"));
    Updates(2);
    EXPECT_EQ(RowTasks(), (std::vector<int>{TaskIndex("shown")}));
    EXPECT_EQ(List().GetCount(), 4) << "a flag for every task";
}

TEST_F(TaskList, SavedFlagsKeepCompletedTasksOutOfTheList) {
    PlainTasks(3);
    // The flags are set before the first update, as a restored game would have them, so task 1
    // never gets a row even though it is active. Indices outside 0..2 are ignored and must not
    // make the flag list grow.
    List().SetTaskState(1, TQEGameInterfaceStateTask::kCompleted);
    List().SetTaskState(7, TQEGameInterfaceStateTask::kListed);  // outside: nothing
    List().SetTaskState(-1, TQEGameInterfaceStateTask::kListed);
    EXPECT_EQ(List().GetCount(), 3);
    Update(0.0f);
    EXPECT_EQ(RowTasks(), (std::vector<int>{0, 2}));
}

// ---------------------------------------------------------------- captions and brightness

struct STextCase {
    const char* name;
    const char* options;  // of the task's first line
    std::vector<const char*> values;  // SumValue of its objects in the hall ("" for none)
    int elsewhere;                    // further objects in another room, without values
    const char* text;
};

class TaskListText : public TaskList, public ::testing::WithParamInterface<STextCase> {};

TEST_P(TaskListText, CaptionWithItemsLeftAndTheirSum) {
    const STextCase& c = GetParam();
    int n = 0;
    // Each object needs its own name, hence the counter. The objects made by the next loop stand
    // in the garden and carry no value, so they raise the item count but leave the sum alone.
    for (const char* v : c.values) AddObject(("h" + std::to_string(n++)).c_str(), {"find"}).SumValue = v;
    for (int i = 0; i < c.elsewhere; ++i) AddObject(("e" + std::to_string(i)).c_str(), {"find"}, 20, 20, "garden");
    LoadTasks(Block(std::string("find") + c.options, "", "Find"));
    Update(0.0f);
    ASSERT_NE(Row("find"), nullptr);
    // The expected text holds only what follows the caption: first the count, then the unit and
    // the sum, each with a space before it.
    EXPECT_EQ(List().BuildRowText(*Row("find")), TSharedString("#####") + c.text);
}

// A value is "number-unit". "15-$" and "10.5-$" add up to 25.50, while a whole sum is written
// without decimals. Units are not converted: "2-kg" and "3-g" give "g 5". An empty unit still
// keeps its space, so "7" shows as two spaces and 7. In the last case "x" adds nothing, the sum
// stays 0 and is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskListText,
    ::testing::Values(
        STextCase{"three left with a sum", "", {"100-$", "50-$"}, 1, " x3 $ 150"},
        STextCase{"a fractional sum has two decimals", "", {"15-$", "10.5-$"}, 0, " x2 $ 25.50"},
        STextCase{"the last unit wins", "", {"2-kg", "3-g"}, 0, " x2 g 5"},
        STextCase{"a value without a unit", "", {"7"}, 1, " x2  7"},
        STextCase{"no count when the task hides it", ",ShowItemCount=0", {"1-$", "1-$"}, 0, " $ 2"},
        STextCase{"no count for one item", "", {""}, 0, ""},
        STextCase{"no sum without values", "", {"", ""}, 0, " x2"},
        STextCase{"a zero sum shows nothing", "", {"0-$", "x-$"}, 0, " x2"}),
    testsupport::NamedBy<&STextCase::name>());

TEST_F(TaskList, FoundItemsLeaveTheCountAndTheSum) {
    AddObject("a", {"find"}).SumValue = "100-$";
    AddObject("b", {"find"}).SumValue = "50-$";
    AddObject("c", {"find"});
    LoadTasks(Block("find", "", "Find"));
    Update(0.0f);
    Object("a").active = false;
    // No update lies between the find and the check: BuildRowText counts the active objects each
    // time it is called. Left are b and c, so the count is 2 and the sum 50. Once b is gone too, c
    // alone has no value to show.
    EXPECT_EQ(List().BuildRowText(*Row("find")), "##### x2 $ 50");
    Object("b").active = false;
    EXPECT_EQ(List().BuildRowText(*Row("find")), "#####") << "one left: no count, no sum";
}

TEST_F(TaskList, RowsDimWhileEveryItemLeftIsInAnotherRoom) {
    AddObject("here", {"find"});
    AddObject("there", {"find"}, 20, 20, "garden");
    // One object serves two tasks, so "call" and "far" have the same item in the same other room.
    // The difference in their brightness can then come only from the kind of task.
    AddObject("away", {"call", "far"}, 20, 20, "garden");
    LoadTasks(Block("find", "", "Find") + Block("call", "", "StartGame:Lock") + Block("far", "", "Find") +
              Block("none", "", "Find"));
    Update(0.0f);
    EXPECT_FLOAT_EQ(List().RowBrightness(*Row("find")), 1.0f);
    Object("here").active = false;
    EXPECT_FLOAT_EQ(List().RowBrightness(*Row("find")), 0.4f);
    EXPECT_FLOAT_EQ(List().RowBrightness(*Row("far")), 0.4f);
    EXPECT_FLOAT_EQ(List().RowBrightness(*Row("call")), 1.0f) << "a mini-game task is never dimmed";
    EXPECT_FLOAT_EQ(List().RowBrightness(*Row("none")), 1.0f) << "no items at all";
}

TEST_F(TaskList, RowsAndTheirMarksAreDrawnWhereTheyBelong) {
    AddObject("x", {"find"});
    // The list alone, one row a time; the marks sit at x 986.
    auto first = [&](const std::string& command) {
        List().Clear();
        LoadTasks(Block("task", "", command));
        Updates(6);
        TTextureRef picture = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer::Instance()->BeginRenderTarget(picture, true);
        List().Draw(1.0f);
        TRenderer::Instance()->EndRenderTarget();
        return picture;
    };
    const TTextureRef plain = first("Find");
    EXPECT_GT(testsupport::PixelAt(plain, 860, 98) >> 24, 0u) << "the row's background, centred at y 98";
    // The row reaches 18 pixels either side of y 98, so 117 lies just below it. The marks are
    // probed at y 123 for the same reason: there the row's background cannot supply the alpha,
    // only a mark can.
    EXPECT_EQ(testsupport::PixelAt(plain, 860, 117) >> 24, 0u) << "36 pixels high";
    EXPECT_EQ(testsupport::PixelAt(plain, 986, 123) >> 24, 0u) << "no mark for a plain task";
    EXPECT_GT(testsupport::PixelAt(first("Shot"), 986, 123) >> 24, 0u) << "the photo mark";
    // This mark lies over the row's own background, so alpha would prove nothing at y 95. Its
    // green is compared with its red instead.
    const uint32_t bug = testsupport::PixelAt(first("ShowBug:x"), 986, 95);
    EXPECT_GT(testsupport::Green(bug), testsupport::Red(bug) + 40) << "the bug mark over the row";
    EXPECT_GT(testsupport::PixelAt(first("StartGame:Phone=123"), 986, 123) >> 24, 0u) << "the phone mark";
    EXPECT_EQ(testsupport::PixelAt(first("StartGame:Lock"), 986, 123) >> 24, 0u) << "another game: none";
}

// ---------------------------------------------------------------- silhouettes

struct SGridCase {
    const char* name;
    int count;
    std::vector<TIntPoint> centres;  // where each is drawn at full panel size
    float scale;                      // of 100 x 100 pictures fitted to their cell
};

class SilhouetteGrid : public TaskList, public ::testing::WithParamInterface<SGridCase> {};

TEST_P(SilhouetteGrid, ShapesFillThePanelInANearSquareGridTheLastRowCentred) {
    const SGridCase& c = GetParam();
    for (int i = 0; i < c.count; ++i) AddObject(("s" + std::to_string(i)).c_str(), {"find"}, 100, 100).SiluetMode = true;
    LoadTasks(Block("find", "", "Find"));
    Update(0.0f);
    const STaskRow& row = *Row("find");
    ASSERT_EQ(row.silhouettes.size(), static_cast<size_t>(c.count));
    EXPECT_TRUE(row.hasSilhouettes);
    for (int i = 0; i < c.count; ++i) {
        const STaskSilhouette& s = row.silhouettes[static_cast<size_t>(i)];
        // The offsets are subtracted from the panel's centre (919, 376), so a negative x lies to
        // the right. With four shapes the first has -35, -35 and is drawn at (954, 411), the lower
        // right; the order then runs leftwards and upwards.
        EXPECT_EQ(TIntPoint(919 - s.x, 376 - s.y), c.centres[static_cast<size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(s.scale, c.scale) << i;
        EXPECT_FLOAT_EQ(s.alpha, 0.7f);
    }
}

// The shapes share a 140 x 140 area. Four make 2 x 2 cells of 70, so a 100 pixel picture gets 0.7.
// Five make three columns and two rows: 140 / 3 is cut to 46, the narrower side decides, and the
// scale is 0.46. The two shapes of the last row stand at 942 and 896, evenly about 919.
INSTANTIATE_TEST_SUITE_P(
    Counts, SilhouetteGrid,
    ::testing::Values(SGridCase{"one", 1, {{919, 376}}, 1.0f},
                      SGridCase{"four", 4, {{954, 411}, {884, 411}, {954, 341}, {884, 341}}, 0.7f},
                      SGridCase{"five", 5, {{966, 411}, {920, 411}, {874, 411}, {942, 341}, {896, 341}}, 0.46f}),
    testsupport::NamedBy<&SGridCase::name>());

TEST_F(TaskList, SilhouettesKeepTheObjectsScaleAndAngleAndSkipObjectsWithoutAPicture) {
    SSceneObject& small = AddObject("small", {"find"}, 40, 20);
    small.SiluetMode = true;
    small.scale = 1.5f;
    small.positions[0].angle = 0.5f;
    AddObject("nothing", {"find"}, 0).SiluetMode = true;  // no picture: nothing to shape
    AddObject("plain", {"find"});                          // not a silhouette object
    LoadTasks(Block("find", "", "Find"));
    Update(0.0f);
    const STaskRow& row = *Row("find");
    ASSERT_EQ(row.silhouettes.size(), 1u);
    EXPECT_EQ(row.silhouettes[0].sprite, Object("small").sprite) << "the object's own sprite";
    // 40 x 20 at 1.5 is 60 x 30, well inside the cell, so the object's own scale stays. Fitting
    // only makes shapes smaller when they are too big.
    EXPECT_FLOAT_EQ(row.silhouettes[0].scale, 1.5f) << "fits its 140 x 140 cell";
    EXPECT_FLOAT_EQ(row.silhouettes[0].angle, 0.5f);
    EXPECT_EQ(List().CountSilhouetteObjects(TaskIndex("find")), 1);
}

TEST_F(TaskList, AnAnimatedObjectIsFittedByItsFrameNotItsWholeSheet) {
    // The lamp: four 50 x 100 frames in a 200 x 100 sheet, wider than the panel's cell.
    SSceneObject& lamp = AddObject("lamp", {"find"}, 0);
    TAnimatedSpriteRef sprite;
    TAnimatedSprite::CreateShared(sprite, 0);
    sprite->SetTexture(TAnimatedTexture::Get("assets/locations/level1/lamp.xml"));
    ASSERT_TRUE(sprite->GetImage());
    ASSERT_EQ(sprite->GetTexture()->GetWidth(), 200);
    lamp.sprite = sprite;
    lamp.kind = kSceneObjectAnimation;
    lamp.SiluetMode = true;
    LoadTasks(Block("find", "", "Find"));
    Update(0.0f);
    ASSERT_EQ(Row("find")->silhouettes.size(), 1u);
    // Measured by the 200 pixel sheet, the scale would be 140 / 200 = 0.7. Measured by the 50 x
    // 100 frame nothing needs shrinking.
    EXPECT_FLOAT_EQ(Row("find")->silhouettes[0].scale, 1.0f) << "a 50 x 100 frame fits the 140 x 140 cell";
}

TEST_F(TaskList, SilhouettesAreDrawnBlackAndTheSpritesKeepTheirTint) {
    SSceneObject& o = AddObject("s", {"find"}, 30, 30);
    o.SiluetMode = true;
    o.sprite->SetColor(TRgbaColor(1, 0, 0, 1));
    LoadTasks(Block("find", "", "Find"));
    Updates(6);
    ClickRow(0);
    Updates(6);
    ASSERT_EQ(List().panelAlpha, 1.0f);
    // Black at 0.7 over the panel's light background, where the red shape would be red.
    const TTextureRef picture = Render();
    const uint32_t shape = testsupport::PixelAt(picture, 919, 376);
    // The shape is 30 pixels high and ends 15 below the centre, so 40 below shows the bare panel.
    // Black at 0.7 leaves about 0.3 of that brightness, which is why the shape must be under half
    // of it.
    const uint32_t panel = testsupport::PixelAt(picture, 919, 376 + 40);
    EXPECT_LT(testsupport::Red(shape), testsupport::Red(panel) / 2);
    EXPECT_LT(testsupport::Red(shape), 100);
    EXPECT_NEAR(testsupport::Red(shape), testsupport::Green(shape), 30) << "grey, not red";
    // Drawing blackens the very sprite the scene uses, so its colour has to be restored
    // afterwards, or the object itself would turn black in the room.
    EXPECT_EQ(o.sprite->GetColor().g, 0.0f);
    EXPECT_EQ(o.sprite->GetColor().r, 1.0f) << "its own tint back";
}

// ---------------------------------------------------------------- the panel

class SilhouettePanel : public TaskList {
protected:
    // Rows 0..4; tasks t1 and t3 have two silhouette objects each.
    void SetUp() override {
        TaskList::SetUp();
        std::string text;
        for (int i = 0; i < 5; ++i) {
            const std::string name = "t" + std::to_string(i);
            text += Block(name, "", "Find");
            // Odd tasks get two silhouette objects and even ones a single plain object, so every
            // task has an item but only rows 1 and 3 have a panel to open.
            const int shapes = i % 2 == 1 ? 2 : 0;
            for (int k = 0; k < (shapes ? shapes : 1); ++k)
                AddObject((name + "_" + std::to_string(k)).c_str(), {name.c_str()}).SiluetMode = shapes > 0;
        }
        LoadTasks(text);
        Updates(6);
    }
};

TEST_F(SilhouettePanel, ClickingARowWithShapesOpensItsPanel) {
    ClickRow(0);
    EXPECT_EQ(List().openTask, -1) << "no shapes in that row";
    ClickRow(1);
    EXPECT_EQ(List().openTask, 1);
    EXPECT_EQ(List().shownTask, -1);
    EXPECT_EQ(List().panelTarget, 1.0f);
    ClickRow(3);
    EXPECT_EQ(List().openTask, 1) << "not while the panel opens";
    Update(0.1f);
    // The panel fades at 3.5 a second: 0.35, 0.70, then 1.05 clamped to 1, so three updates open
    // it and three close it.
    EXPECT_FLOAT_EQ(List().panelAlpha, 0.35f);
    Updates(2);
    EXPECT_EQ(List().panelAlpha, 1.0f);
    ClickRow(1);
    EXPECT_EQ(List().panelTarget, 1.0f) << "the open row again: nothing";

    // Another row: the old panel closes, then the new one opens.
    ClickRow(3);
    EXPECT_EQ(List().openTask, 3);
    EXPECT_EQ(List().shownTask, 1);
    EXPECT_EQ(List().panelTarget, 0.0f);
    Updates(3);
    EXPECT_EQ(List().panelTarget, 1.0f);
    EXPECT_EQ(List().shownTask, 3);
    Updates(3);
    EXPECT_EQ(List().panelAlpha, 1.0f);
    EXPECT_EQ(List().shownTask, -1);
    EXPECT_EQ(List().openTask, 3);

    List().OnMouseMove(TIntPoint(920, 80 + 36 + 18));
    EXPECT_EQ(List().hoveredTask, 1);
    List().OnMouseMove(TIntPoint(920, 80 + 18));
    EXPECT_EQ(List().hoveredTask, -1) << "a row without shapes";
    List().OnMouseMove(TIntPoint(1004, 80 + 36 + 18));
    EXPECT_EQ(List().hoveredTask, -1) << "outside the list";
}

TEST_F(SilhouettePanel, ThePanelClosesForGoodWhenItsRowLeaves) {
    ClickRow(1);
    Updates(3);
    Task("t1").state = kTaskDone;
    Update(0.1f);
    EXPECT_EQ(List().openTask, -1);
    // The leaving task stays in shownTask so that the panel can fade out with its shapes. With
    // openTask at -1 nothing opens after it.
    EXPECT_EQ(List().shownTask, 1);
    Updates(3);
    EXPECT_EQ(List().panelAlpha, 0.0f);
    EXPECT_EQ(List().shownTask, -1);
}

// The open panel is checked against the shapes it would show now, in the update: a task whose
// items are not all silhouettes no longer shuts its panel every frame it is drawn, and the
// panel follows a find without being drawn.
TEST_F(TaskList, APanelOfATaskWithOtherItemsTooStaysOpen) {
    AddObject("gear", {"mixed"}).SiluetMode = true;
    AddObject("spring", {"mixed"}).SiluetMode = true;
    AddObject("note", {"mixed"});                        // an item without a silhouette
    AddObject("ghost", {"mixed"}, 0).SiluetMode = true;  // a silhouette object without a picture
    LoadTasks(Block("mixed", "", "Find"));
    Play(12);
    ClickRow(0);
    Play(12);
    EXPECT_EQ(List().panelAlpha, 1.0f);
    EXPECT_EQ(List().panelTarget, 1.0f);
    EXPECT_EQ(List().openTask, TaskIndex("mixed"));
    // Four items are left but only two have a shape. The panel has to compare shapes with shapes;
    // measured against the item count, 2 against 4 would look like a change in every update.
    EXPECT_EQ(Row("mixed")->silhouettes.size(), 2u);
}

TEST_F(TaskList, AFoundShapeClosesThePanelAndOpensItAgainWithTheRest) {
    for (const char* name : {"a", "b", "c", "d"}) AddObject(name, {"find"}).SiluetMode = true;
    LoadTasks(Block("find", "", "Find"));
    Updates(6);
    ClickRow(0);
    Updates(3);
    ASSERT_EQ(Row("find")->silhouettes.size(), 4u);
    Object("b").active = false;
    Update(0.1f);
    EXPECT_EQ(List().panelTarget, 0.0f) << "closes, without being drawn";
    // Three updates to fade out and three to fade in, the one above included, fit in these. The
    // shapes are laid out anew in between, so the panel returns with three.
    Updates(6);
    EXPECT_EQ(List().panelAlpha, 1.0f);
    EXPECT_EQ(List().openTask, TaskIndex("find"));
    EXPECT_EQ(Row("find")->silhouettes.size(), 3u);

    // The last shapes found while other items are left: the panel closes for good.
    Object("a").active = Object("c").active = Object("d").active = false;
    AddObject("e", {"find"});
    // The object was added after the tasks were loaded, so it has to be linked to its task by
    // hand. It leaves the task an item without a shape, so the panel closes for want of shapes and
    // not because the task ran out of items.
    gGameContext.levelLogic.LinkSceneObjects();
    Updates(6);
    EXPECT_EQ(List().openTask, -1);
    EXPECT_EQ(List().panelAlpha, 0.0f);
}

// ---------------------------------------------------------------- release

TEST_F(TaskList, ReleasingTwiceIsSafeAndDrawsNothingAfter) {
    PlainTasks(2);
    Updates(6);
    List().Release();
    // The second call finds everything already let go, and the Draw and Clear below run without a
    // row text or rows. All three must cope with that empty state.
    List().Release();
    EXPECT_TRUE(List().rows.empty());
    EXPECT_FALSE(List().rowText);
    List().Draw(1.0f);
    List().Clear();
    EXPECT_EQ(List().GetCount(), 0);
}

}  // namespace

// The task list's rows and flags: which tasks are listed, rows appearing, sliding and leaving,
// the silhouette panel's opening and closing, and the pointer over the list.
#include "hud/TaskListState.h"

#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/TutorialCodes.h"

namespace {

TTextureRef Picture(const char* name) { return TTexture::Get(TSharedString("assets/interface/") + name, 0); }

}  // namespace

void TQEGameInterfaceStateTask::CreateShared(TQEGameInterfaceStateRef& out) {
    out.reset(new TQEGameInterfaceStateTask);
}

TQEGameInterfaceStateTask::TQEGameInterfaceStateTask() {
    rowText.reset(TTextLayout::Create("Task!!!", 186, 36, kHAlignLeft | kVAlignCenter, "fonts/arial.mvec", 20,
                                      TRgbaColor(1, 1, 1, 1)));
}

TQEGameInterfaceStateTask::~TQEGameInterfaceStateTask() {}

void TQEGameInterfaceStateTask::Load() {
    for (STaskRow& row : rows) row.silhouettes.clear();
    rows.clear();
    listed.clear();
    rowImage = Picture("int_task.png");
    rowFrameImage = Picture("int_task_frame");
    panelImage = Picture("int_14");
    shotIcon = Picture("int_11_");
    phoneIcon = Picture("int_13_");
    bugIcon = Picture("int_15");
}

void TQEGameInterfaceStateTask::Clear() {
    rows.clear();
    listed.clear();
}

void TQEGameInterfaceStateTask::Release() {
    // The state is not used again after this (the HUD makes a new one for the next level),
    // but the HUD releases it at the level's end and again at shut-down.
    rowText.reset();
    for (STaskRow& row : rows) row.silhouettes.clear();
    rows.clear();
    listed.clear();
    rowImage.reset();
    rowFrameImage.reset();
    panelImage.reset();
    shotIcon.reset();
    phoneIcon.reset();
    bugIcon.reset();
}

void TQEGameInterfaceStateTask::SetTaskState(int task, uint8_t value) {
    listed.resize(gGameContext.levelLogic.tasks.size(), kNotListed);
    if (task >= 0 && task < GetCount()) listed[static_cast<size_t>(task)] = value;
}

int TQEGameInterfaceStateTask::FindRow(int task) const {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].task == task) return static_cast<int>(r);
    return -1;
}

TIntPoint TQEGameInterfaceStateTask::GetTaskScreenPos(int task) const {
    const int r = FindRow(task);
    if (r < 0) return TIntPoint();
    return TIntPoint(920, static_cast<int>(rows[static_cast<size_t>(r)].y) + 98);
}

// ---------------------------------------------------------------- frame step

void TQEGameInterfaceStateTask::Update(float dt) {
    CheckOpenPanel();
    UpdatePanel(dt);
    listed.resize(gGameContext.levelLogic.tasks.size(), kNotListed);
    AddAndRetireRows();
    MoveRows(dt);
}

void TQEGameInterfaceStateTask::CheckOpenPanel() {
    // Only the silhouettes count, against the objects they stand for: a task's other items
    // (objects without a silhouette, animation ends) never match a silhouette count.
    if (openTask < 0 || panelTarget != 1.0f) return;
    const int r = FindRow(openTask);
    if (r < 0) return;
    const int now = CountSilhouetteObjects(openTask);
    if (now == static_cast<int>(rows[static_cast<size_t>(r)].silhouettes.size())) return;
    panelTarget = 0.0f;
    shownTask = openTask;
    // Nothing left to show: the panel closes for good instead of reopening empty.
    if (now == 0) openTask = -1;
}

void TQEGameInterfaceStateTask::UpdatePanel(float dt) {
    if (panelAlpha == panelTarget) return;
    if (panelTarget == 0.0f) {
        panelAlpha -= 3.5f * dt;
        if (panelAlpha > 0.0f) return;
        panelAlpha = 0.0f;
        if (openTask == -1) {
            shownTask = -1;
            return;
        }
        panelTarget = 1.0f;
        shownTask = openTask;
        const int r = FindRow(openTask);
        if (r >= 0) BuildSilhouettes(rows[static_cast<size_t>(r)]);
    } else {
        panelAlpha += 3.5f * dt;
        if (panelAlpha < 1.0f) return;
        panelAlpha = 1.0f;
        shownTask = -1;
    }
}

void TQEGameInterfaceStateTask::AddAndRetireRows() {
    const std::vector<SLogicTask>& tasks = gGameContext.levelLogic.tasks;
    const TTextTable& texts = *TPlatform::Instance()->TextTable();
    for (size_t i = 0; i < tasks.size() && i < listed.size(); ++i) {
        if (listed[i] == kCompleted) continue;
        const SLogicTask& task = tasks[i];
        if (task.state == kTaskActive && listed[i] == kNotListed && static_cast<int>(rows.size()) < maxRows &&
            task.IsHintable(texts)) {
            // A new row waits until the last one has slid into its place.
            const bool lastInPlace =
                rows.empty() || rows.back().y == static_cast<float>((static_cast<int>(rows.size()) - 1) * rowHeight);
            if (!lastInPlace) continue;
            listed[i] = kListed;
            STaskRow row;
            row.state = STaskRow::kAppearing;
            row.y = static_cast<float>(static_cast<int>(rows.size()) * rowHeight);
            row.progress = 0.0f;
            row.task = static_cast<int>(i);
            row.text = texts.GetString(task.id);
            BuildSilhouettes(row);
            row.hasSilhouettes = !row.silhouettes.empty();
            rows.push_back(row);
        } else if (task.state == kTaskDone && task.IsHintable(texts)) {
            const int r = FindRow(static_cast<int>(i));
            if (r < 0) continue;
            listed[i] = kCompleted;
            rows[static_cast<size_t>(r)].state = STaskRow::kLeaving;
        }
    }
}

void TQEGameInterfaceStateTask::MoveRows(float dt) {
    for (size_t r = 0; r < rows.size(); ++r) {
        STaskRow& row = rows[r];
        if (row.state == STaskRow::kAppearing) {
            row.progress += 2.0f * dt;
            if (row.progress > 1.0f) {
                row.progress = 1.0f;
                row.state = STaskRow::kShown;
            }
        } else if (row.state == STaskRow::kShown) {
            // Rows slide up at 100 pixels a second into the gap a leaving row left.
            const float place = static_cast<float>(static_cast<int>(r) * rowHeight);
            if (row.y != place) row.y = row.y - 100.0f * dt < place ? place : row.y - 100.0f * dt;
        }
    }
    for (size_t r = 0; r < rows.size();) {
        STaskRow& row = rows[r];
        if (row.state != STaskRow::kLeaving) {
            ++r;
            continue;
        }
        row.progress -= 2.0f * dt;
        if (row.task == openTask) {
            shownTask = openTask;
            panelTarget = 0.0f;
            openTask = -1;
        }
        const SLogicTask* task = gGameContext.levelLogic.TaskAt(row.task);
        // A photo task's row goes at once; the others shrink away in half a second.
        if (row.progress < 0.0f || (task && task->kind == kTaskShot)) {
            rows.erase(rows.begin() + static_cast<long>(r));
            continue;
        }
        ++r;
    }
}

// ---------------------------------------------------------------- pointer

int TQEGameInterfaceStateTask::RowAt(const TIntPoint& p) const {
    if (p.x <= 836 || p.x >= 1004 || p.y <= 80 || p.y >= 80 + static_cast<int>(rows.size()) * rowHeight) return -1;
    return (p.y - 80) / rowHeight;
}

bool TQEGameInterfaceStateTask::OnMouseDown(const TIntPoint& p) {
    const int r = RowAt(p);
    if (r < 0) return false;
    const STaskRow& row = rows[static_cast<size_t>(r)];
    if (!row.hasSilhouettes || panelAlpha != panelTarget || row.task == openTask) return false;
    gGameContext.tutorial.Notify(kTutorialSiluete, TSharedString());
    shownTask = openTask;
    // Another panel closes first; the update then opens this one.
    panelTarget = openTask == -1 ? 1.0f : 0.0f;
    openTask = row.task;
    return false;
}

bool TQEGameInterfaceStateTask::OnMouseMove(const TIntPoint& p) {
    const int r = RowAt(p);
    hoveredTask = r >= 0 && rows[static_cast<size_t>(r)].hasSilhouettes ? rows[static_cast<size_t>(r)].task : -1;
    return false;
}

// The task list's picture: each row's background, caption with its count and sum, the icons of
// phone, photo and bug tasks, and the silhouette panel with the row it belongs to.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/TextHelpers.h"
#include "hud/HudPictures.h"
#include "hud/TaskListState.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/GameRoom.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace {

// What a row shows of its task's items: those still to find over the level, those of them in
// the current room, and the sum text of their values. Counted for all rows in one pass over the
// scene objects, which a frame otherwise walked three times a row.
struct SRowItems {
    int total = 0;
    int here = 0;
    TSharedString sum;
};

// " <unit> <sum>" of the values of the objects (their "15-$": the value, then the unit; the last
// object's unit wins), or "".
TSharedString SumText(const std::vector<int>& valued) {
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    double sum = 0.0;
    TSharedString unit;
    for (int k : valued) {
        const std::vector<TSharedString> pieces = SplitString(objects.objects[static_cast<size_t>(k)].SumValue, '-');
        if (pieces.empty()) continue;
        sum += std::strtod(pieces[0].CStr(), nullptr);
        if (pieces.size() > 1) unit = pieces[1];
    }
    if (!(sum > 0.0)) return TSharedString();
    // Formatting a double costs more than all the rest of a row; the rows ask for the same few
    // sums every frame.
    struct SMade {
        double sum;
        TSharedString unit, text;
    };
    static std::vector<SMade> made;
    for (const SMade& m : made)
        if (m.sum == sum && m.unit == unit) return m.text;
    const int decimals = sum != std::floor(sum) ? 2 : 0;
    const TSharedString text = TSharedString::Format(" %s %.*f", unit.CStr(), decimals, sum);
    if (made.size() >= 16) made.erase(made.begin());
    made.push_back(SMade{sum, unit, text});
    return text;
}

std::vector<SRowItems> CountRowItems(const std::vector<int>& tasks) {
    // Without rooms nothing lies in another room; with rooms but none current, nothing is here.
    const TQEGameRoomManager* rooms = gGameContext.roomManager;
    const TQEGameRoom* room = rooms ? rooms->GetCurrentRoom() : nullptr;
    std::vector<TQESceneObjects::STaskItems> items;
    gGameContext.sceneObjects.CollectTaskItems(tasks, room ? room->name : TSharedString(), items);
    std::vector<SRowItems> out(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        out[i].total = items[i].total;
        out[i].here = rooms && !room ? 0 : items[i].here;
        out[i].sum = SumText(items[i].valued);
    }
    return out;
}

SRowItems RowItemsOf(int task) { return CountRowItems(std::vector<int>(1, task)).front(); }

}  // namespace

TSharedString TQEGameInterfaceStateTask::BuildSumText(int task) const { return RowItemsOf(task).sum; }

namespace {

TSharedString RowText(const TSharedString& caption, const SLogicTask* task, int total, const TSharedString& sum) {
    TSharedString text =
        task && total > 1 && task->showItemCount ? caption + TSharedString(" x" + std::to_string(total)) : caption;
    return sum.IsEmpty() ? text : text + sum;
}

float Brightness(const SLogicTask* task, int total, int here) {
    return here > 0 || total == 0 || (task && task->kind == kTaskStartGame) ? 1.0f : 0.4f;
}

}  // namespace

TSharedString TQEGameInterfaceStateTask::BuildRowText(const STaskRow& row) const {
    const SRowItems items = RowItemsOf(row.task);
    return RowText(row.text, gGameContext.levelLogic.TaskAt(row.task), items.total, items.sum);
}

float TQEGameInterfaceStateTask::RowBrightness(const STaskRow& row) const {
    const SRowItems items = RowItemsOf(row.task);
    return Brightness(gGameContext.levelLogic.TaskAt(row.task), items.total, items.here);
}

void TQEGameInterfaceStateTask::Draw(float fade) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    std::vector<int> tasks;
    tasks.reserve(rows.size());
    for (const STaskRow& row : rows) tasks.push_back(row.task);
    const std::vector<SRowItems> items = CountRowItems(tasks);
    for (size_t i = 0; i < rows.size(); ++i) DrawRow(rows[i], fade, items[i].total, items[i].here, items[i].sum);
    renderer->End2d();
}

void TQEGameInterfaceStateTask::DrawRow(const STaskRow& row, float s, int total, int here, const TSharedString& sum) {
    const SLogicTask* task = gGameContext.levelLogic.TaskAt(row.task);
    if (!task) return;
    const float p = row.progress, y = row.y;
    const float centreY = y + 98.0f;
    const bool lit = row.task == hoveredTask && row.task != openTask;
    hudpictures::DrawCentred(rowImage, 920.0f, centreY, lit ? s * p : 0.7f * s * p, s * p);

    if (rowText) {
        rowText->SetText(RowText(row.text, task, total, sum));
        rowText->SetColor(TRgbaColor(1, 1, 1, 1));
        rowText->SetFontSize(static_cast<int>(20.0f * p * s));
        rowText->Render(TVec2(917.0f - 78.0f * p * s, y + 80.0f), 36.0f, 1.0f, 0.0f, p * s * Brightness(task, total, here));
    }

    const int panelTask = openTask != -1 ? openTask : shownTask;
    if (panelTask != -1 && row.task == panelTask) {
        hudpictures::DrawCentred(rowFrameImage, 920.0f, y + 97.0f, 1.0f, s * p);
        // Between two panels the background stays; otherwise it grows and fades with the panel.
        if (shownTask != -1 && openTask != -1)
            hudpictures::DrawCentred(panelImage, kPanelX, kPanelY, 1.0f, s);
        else
            hudpictures::DrawCentred(panelImage, kPanelX, kPanelY, p, p * panelAlpha * s);
        DrawSilhouettes(panelAlpha * s, shownTask != -1 ? shownTask : openTask);
    }

    const float iconAlpha = s * p;
    if (task->kind == kTaskStartGame && task->argument.Find("Phone") >= 0)
        hudpictures::DrawCentred(phoneIcon, 986.0f, y + 123.0f, iconAlpha, iconAlpha);
    if (task->kind == kTaskShot) hudpictures::DrawCentred(shotIcon, 986.0f, y + 123.0f, iconAlpha, iconAlpha);
    if (task->kind == kTaskShowBug) hudpictures::DrawCentred(bugIcon, 986.0f, y + 95.0f, iconAlpha, iconAlpha);
}

// The task list's picture: each row's background, caption with its count and sum, the icons of
// phone, photo and bug tasks, and the silhouette panel with the row it belongs to.
#include <cmath>
#include <cstdlib>

#include "frame/TextHelpers.h"
#include "hud/HudPictures.h"
#include "hud/TaskListState.h"
#include "platform/video/TRenderer.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace {

// The task's items still to find over the level, and those of them in the current room.
void PendingItems(int task, int& total, int& here) {
    if (TQEGameRoomManager* rooms = gGameContext.roomManager) {
        rooms->CountPendingItems(task, total, here);
        return;
    }
    // Without rooms nothing lies in another room.
    total = here = gGameContext.sceneObjects.CountTaskItems(task, TSharedString());
}

}  // namespace

TSharedString TQEGameInterfaceStateTask::BuildSumText(int task) const {
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    double sum = 0.0;
    TSharedString unit;
    for (int k = 0; k < objects.GetObjectCount(); ++k) {
        const SSceneObject& object = objects.objects[static_cast<size_t>(k)];
        if (!objects.IsObjectOfTask(k, task) || !object.active || object.SumValue.IsEmpty()) continue;
        // "15-$": the value, then the unit; the last object's unit wins.
        const std::vector<TSharedString> pieces = SplitString(object.SumValue, '-');
        if (pieces.empty()) continue;
        sum += std::strtod(pieces[0].CStr(), nullptr);
        if (pieces.size() > 1) unit = pieces[1];
    }
    if (!(sum > 0.0)) return TSharedString();
    const int decimals = sum != std::floor(sum) ? 2 : 0;
    return TSharedString::Format(" %s %.*f", unit.CStr(), decimals, sum);
}

namespace {

TSharedString RowText(const TSharedString& caption, const SLogicTask* task, int total, const TSharedString& sum) {
    TSharedString text = task && total > 1 && task->showItemCount
                             ? TSharedString::Format("%s x%d", caption.CStr(), total)
                             : caption;
    return sum.IsEmpty() ? text : text + sum;
}

float Brightness(const SLogicTask* task, int total, int here) {
    return here > 0 || total == 0 || (task && task->kind == kTaskStartGame) ? 1.0f : 0.4f;
}

}  // namespace

TSharedString TQEGameInterfaceStateTask::BuildRowText(const STaskRow& row) const {
    int total = 0, here = 0;
    PendingItems(row.task, total, here);
    return RowText(row.text, gGameContext.levelLogic.TaskAt(row.task), total, BuildSumText(row.task));
}

float TQEGameInterfaceStateTask::RowBrightness(const STaskRow& row) const {
    int total = 0, here = 0;
    PendingItems(row.task, total, here);
    return Brightness(gGameContext.levelLogic.TaskAt(row.task), total, here);
}

void TQEGameInterfaceStateTask::Draw(float fade) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    for (const STaskRow& row : rows) DrawRow(row, fade);
    renderer->End2d();
}

void TQEGameInterfaceStateTask::DrawRow(const STaskRow& row, float s) {
    const SLogicTask* task = gGameContext.levelLogic.TaskAt(row.task);
    if (!task) return;
    const float p = row.progress, y = row.y;
    const float centreY = y + 98.0f;
    const bool lit = row.task == hoveredTask && row.task != openTask;
    hudpictures::DrawCentred(rowImage, 920.0f, centreY, lit ? s * p : 0.7f * s * p, s * p);

    if (rowText) {
        // The items are counted once for the text and the brightness.
        int total = 0, here = 0;
        PendingItems(row.task, total, here);
        rowText->SetText(RowText(row.text, task, total, BuildSumText(row.task)));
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

// The silhouette panel of the task list: which objects it shows, their grid and their black
// shapes.
#include <algorithm>
#include <cmath>

#include "hud/HudPictures.h"
#include "hud/TaskListState.h"
#include "platform/video/TDrawSpec.h"
#include "play/GameContext.h"
#include "play/SceneObjects.h"

namespace {

// An object the panel shows for the task: linked to it, still to find, marked for the panel
// and with a picture to shape (effects and objects without an image have none).
bool ShowsAsSilhouette(const TQESceneObjects& objects, int k, int task) {
    const SSceneObject& object = objects.objects[static_cast<size_t>(k)];
    if (!objects.IsObjectOfTask(k, task) || !object.SiluetMode || !object.active) return false;
    const TIntPoint size = hudpictures::SpritePictureSize(object.sprite);
    return size.x > 0 && size.y > 0;
}

}  // namespace

int TQEGameInterfaceStateTask::CountSilhouetteObjects(int task) const {
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    int count = 0;
    for (int k = 0; k < objects.GetObjectCount(); ++k)
        if (ShowsAsSilhouette(objects, k, task)) ++count;
    return count;
}

void TQEGameInterfaceStateTask::BuildSilhouettes(STaskRow& row) {
    row.silhouettes.clear();
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    std::vector<TIntPoint> sizes;
    for (int k = 0; k < objects.GetObjectCount(); ++k) {
        if (!ShowsAsSilhouette(objects, k, row.task)) continue;
        const SSceneObject& object = objects.objects[static_cast<size_t>(k)];
        STaskSilhouette s;
        s.sprite = object.sprite;
        s.scale = object.scale;
        s.alpha = 0.7f;
        s.angle = object.positions[0].angle;
        row.silhouettes.push_back(s);
        sizes.push_back(hudpictures::SpritePictureSize(object.sprite));
    }

    // A near-square grid filling the panel's box, each shape shrunk to its cell, the last row
    // centred. Counts are signed: the offsets go negative.
    const int n = static_cast<int>(row.silhouettes.size());
    if (n == 0) return;
    const int half = kGridSize / 2;
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rowsN = n / cols + (n % cols != 0 ? 1 : 0);
    const int lastRowStart = (rowsN - 1) * cols;
    const int cellW = kGridSize / cols;
    const int cellH = kGridSize / rowsN;
    const int x0 = static_cast<int>(cellW * 0.5f - half);
    int y = static_cast<int>(cellH * 0.5f - half);
    int x = x0;
    for (int i = 0; i < n; ++i) {
        STaskSilhouette& s = row.silhouettes[static_cast<size_t>(i)];
        const int w = sizes[static_cast<size_t>(i)].x, h = sizes[static_cast<size_t>(i)].y;
        s.x = x;
        s.y = y;
        if (cellW < s.scale * w || cellH < s.scale * h) s.scale = static_cast<float>(cellW) / std::max(w, h);
        x += cellW;
        if (x > half) {
            y += cellH;
            x = i + 1 == lastRowStart ? (kGridSize - cellW * (n - lastRowStart)) / 2 + cellW / 2 - half : x0;
        }
    }
}

void TQEGameInterfaceStateTask::DrawSilhouettes(float size, int task) {
    const int r = FindRow(task);
    if (r < 0) return;
    for (const STaskSilhouette& s : rows[static_cast<size_t>(r)].silhouettes) {
        if (!s.sprite) continue;
        // Mirrored about the panel's centre: the first shape lands at the bottom right.
        TDrawSpec spec(TVec2(kPanelX - size * s.x, kPanelY - size * s.y), s.alpha * panelAlpha * size, s.scale * size);
        spec.transform.ApplyRotation(s.angle);
        const TRgbaColor tint = s.sprite->GetColor();
        s.sprite->SetColor(TRgbaColor(0, 0, 0, 1));
        s.sprite->Draw(spec, -1);
        s.sprite->SetColor(tint);
    }
}

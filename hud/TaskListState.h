#pragma once
// HUD state 0, the task list: the level's active tasks as rows from y = 80 down (36 pixels
// each, ten at most). A row grows in when its task becomes active, shows how many of its items
// are left and what they are worth, dims while none of them is in the room, and shrinks away
// when the task is done; the rows below slide up. A click on a row whose task has silhouette
// objects opens a panel at (919, 376) with their black shapes.
//
// Per task it keeps whether the task was listed and completed, so that a completed task never
// comes back; the saved game stores those flags.
#include <cstdint>
#include <vector>

#include "hud/GameInterfaceState.h"
#include "hud/OwnedTextLayout.h"
#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

// One scene object's shape in the silhouette panel.
struct STaskSilhouette {
    TSpriteRef sprite;  // the object's own sprite, shared
    int x = 0, y = 0;   // offset from the panel's centre, before the mirroring of the draw
    float scale = 1.0f;
    float alpha = 0.7f;
    float angle = 0.0f;  // radians
};

struct STaskRow {
    enum { kAppearing = 0, kShown = 1, kLeaving = 2 };

    uint8_t state = kAppearing;
    float y = 0.0f;         // the row's top, relative to y = 80
    float progress = 0.0f;  // size and opacity while appearing and leaving
    int task = 0;           // index in the level logic
    TSharedString text;     // the task's caption
    bool hasSilhouettes = false;
    std::vector<STaskSilhouette> silhouettes;
};

class TQEGameInterfaceStateTask : public TQEGameInterfaceState {
public:
    // Flags of `listed`.
    enum { kNotListed = 0, kListed = 1, kCompleted = 2 };
    // The panel's centre and the size of its grid.
    static constexpr int kPanelX = 919;
    static constexpr int kPanelY = 376;
    static constexpr int kGridSize = 140;

    TYPE_TAGGED(TQEGameInterfaceStateTask)
    static void CreateShared(TQEGameInterfaceStateRef& out);
    ~TQEGameInterfaceStateTask() override;

    void Draw(float fade) override;
    void Load() override;
    void Update(float seconds) override;
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;
    void Clear() override;
    void Release() override;
    // The number of task flags kept.
    int GetCount() override { return static_cast<int>(listed.size()); }

    // The saved game's flags; an index outside the level's tasks does nothing.
    void SetTaskState(int task, uint8_t value);
    // The centre of the task's row, (0, 0) when it has none.
    TIntPoint GetTaskScreenPos(int task) const;
    // Index in `rows` of the task's first row; -1 when none.
    int FindRow(int task) const;
    // The silhouettes of the row's task: its active silhouette objects with a picture, in a
    // near-square grid that fills the panel.
    void BuildSilhouettes(STaskRow& row);
    void DrawSilhouettes(float size, int task);
    // " <unit> <sum>" of the values of the task's active objects, or "".
    TSharedString BuildSumText(int task) const;
    // The row's caption as drawn now: with " x<items left>" when more than one is left and the
    // task shows its count, then its sum.
    TSharedString BuildRowText(const STaskRow& row) const;
    // 1, or 0.4 while every item the task has left lies in another room (never for a
    // mini-game task, nor for a task without items).
    float RowBrightness(const STaskRow& row) const;
    // How many silhouettes BuildSilhouettes would make for the task now.
    int CountSilhouetteObjects(int task) const;

    // Fields, in order.
    int maxRows = 10;
    int rowHeight = 36;
    int openTask = -1;     // the task whose panel is open or opening
    int shownTask = -1;    // the task whose panel shows while the panel changes
    int hoveredTask = -1;  // the task of the row under the pointer, when it has silhouettes
    float panelAlpha = 0.0f;
    float panelTarget = 0.0f;
    std::vector<uint8_t> listed;  // per level task: kNotListed, kListed, kCompleted
    std::vector<STaskRow> rows;
    TOwnedTextLayout rowText;  // one layout for every row
    TTextureRef rowImage;
    TTextureRef rowFrameImage;
    TTextureRef panelImage;
    TTextureRef shotIcon;
    TTextureRef phoneIcon;
    TTextureRef bugIcon;

private:
    TQEGameInterfaceStateTask();
    // The row under the point, -1 outside the list.
    int RowAt(const TIntPoint& point) const;
    void UpdatePanel(float dt);
    // A found item changes the open panel's silhouettes: it closes and reopens rebuilt.
    void CheckOpenPanel();
    void AddAndRetireRows();
    void MoveRows(float dt);
    // The row with its task's items left (all and here) and their sum text.
    void DrawRow(const STaskRow& row, float fade, int total, int here, const TSharedString& sum);
};

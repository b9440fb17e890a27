#pragma once
// The things a player finds and clicks in the rooms: pictures, animations and particle
// effects read from the level's "objects.cfg", each linked to the level's tasks. Draws the
// objects of one room, picks the topmost one under a point pixel-exactly and animates the take.
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "play/FxSprite.h"
#include "play/TaskLink.h"

class TClock;

enum {
    kSceneObjectUnknown = 0,    // unknown extension: no sprite
    kSceneObjectAnimation = 1,  // ".xml"
    kSceneObjectEffect = 2,     // ".lua"
    kSceneObjectPicture = 3,    // ".png"
    kSceneObjectNoImage = 4,    // no image at all
};

// One placement: screen pixels and rotation in radians.
struct SObjectPosition {
    int x = -1000;
    int y = -1000;
    float angle = 0.0f;
};

struct SSceneObject {
    enum { kPositionCount = 5 };

    // Makes the sprite for `image` and sets `kind` (right after line 3 is read).
    void LoadImage();
    // Animated objects only: remembers and plays the animation function.
    void PlayAnim(const TSharedString& animName);
    // Active, visible and on an opaque pixel (pictures, animations) or within the square of
    // 10 x scale around the position (effects, objects without a picture).
    bool HitTest(int x, int y) const;

    // Fields, in order.
    TSharedString name;
    TSharedString image;
    TSharedString Location;
    TSharedString SumValue;
    TSpriteRef sprite;
    SObjectPosition positions[kPositionCount];
    TIntPoint flyTarget;  // (0, 0) = none
    uint8_t kind = kSceneObjectUnknown;
    bool visible = true;
    bool active = true;
    float scale = 1.0f;
    float alpha = 1.0f;
    TSpriteRef placeFx;
    TSharedString lastAnim;
    float takeProgress = 1.0f;
    std::vector<STaskLink> MouseClick;
    std::vector<STaskLink> AnimEnd;
    bool HideByClick = true;
    bool SiluetMode = false;
};

// One record of the take-effect pool.
struct STakeFx {
    TFxSpriteRef sprite;
    SSceneObject* object = nullptr;  // not owned; null when idle
    bool active = false;
    float life = 1.0f;
    int x = 0;
    int y = 0;
};

class TQESceneObjects {
public:
    enum { kTakeFxPoolSize = 10 };

    TQESceneObjects();
    ~TQESceneObjects();
    TQESceneObjects(const TQESceneObjects&) = delete;
    TQESceneObjects& operator=(const TQESceneObjects&) = delete;

    // Clear, then reads "levels/<levelName>/objects.cfg".
    void LoadObjects(const TSharedString& levelName);
    // Moves the effects onto the game window's clock and makes the place and take effects.
    void CreateFx(TClock* clock);
    // Makes the place effects of objects that lead somewhere (a resolved MouseClick link) ahead
    // of CreateFx, for about `budgetMs` at most, unscheduled until CreateFx puts them on the
    // game's clock; the loader spreads them over its last calls. Returns how many are still to
    // make.
    int PrepareFx(double budgetMs);
    // The first object of that name gets a click link and becomes active.
    void AddTaskToObject(const TSharedString& objectName, const TSharedString& taskName, int taskIndex);
    // Click links to the task (plus unfinished animation links) of the active objects in
    // `location`; an empty location counts every location.
    int CountTaskItems(int taskIndex, const TSharedString& location) const;
    // What the task list shows of several tasks, in one pass over the objects: per task its
    // CountTaskItems everywhere and in `location`, and its active objects with a sum value.
    struct STaskItems {
        int total = 0;
        int here = 0;
        std::vector<int> valued;
    };
    void CollectTaskItems(const std::vector<int>& tasks, const TSharedString& location,
                          std::vector<STaskItems>& out) const;
    bool IsObjectOfTask(int objectIndex, int taskIndex) const;
    void ActivateTaskObjects(int taskIndex);
    void SetObjectShown(const TSharedString& name, bool shown);
    void StartTakeFx(SSceneObject* object);
    void Update(float seconds);
    void SetPaused(bool paused);
    void DrawAll(const TSharedString& location, float alpha);
    void DrawDoorObject(float alpha);
    // The last object in file order of that location hit at (x, y); null when none.
    SSceneObject* PickObject(int x, int y, const TSharedString& location);
    void Clear();

    // The object of that name (exact, first in file order); null when none.
    SSceneObject* FindObject(const TSharedString& name);
    int GetObjectCount() const { return static_cast<int>(objects.size()); }

    // Fields, in order.
    std::vector<STakeFx> takeFxPool;
    SSceneObject* doorObject = nullptr;  // not owned
    std::vector<SSceneObject> objects;

private:
    void DrawObject(SSceneObject& object, const TSharedString& location, float t, float alpha);
};

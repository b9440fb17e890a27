// The scene objects of a level: reading "objects.cfg", the questions of the level logic, the
// take animation, drawing and picking.
#include "play/SceneObjects.h"

#include <chrono>

#include <cmath>
#include <cstring>
#include <vector>

#include "frame/BlockFileReader.h"
#include "frame/SpriteHelpers.h"
#include "frame/TextHelpers.h"
#include "platform/core/Task.h"
#include "platform/files/FileHandle.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/FxSpriteTask.h"
#include "play/GameContext.h"
#include "play/LevelFiles.h"
#include "play/LevelLogic.h"

namespace {

// Objects with exactly this image path are held back by DrawObject and drawn later by
// DrawDoorObject.
const char* const kDoorImage = "locations/common/anims/door.xml";
const char* const kPlaceFxSpec = "fx/place.lua";
const char* const kTakeFxSpec = "fx/object_get.lua";

// "objects.cfg": seven lines an object; a name alone on the file's last line is no object.
const SBlockFileRules kObjectsFileRules = {7, 1023, true, "object"};

// Lines of an object block.
enum {
    // Indexes count from 0, while the comments on the readers below count lines from 1. The
    // seventh line of a block has no name here and is not read.
    kLineName = 0,
    kLinePositions = 1,
    kLineImage = 2,
    kLineLook = 3,
    kLineEvents = 4,
    kLineProperties = 5,
};

bool IsResolved(const STaskLink& link) { return link.taskIndex >= 0; }

// An object with a resolved MouseClick link gets the place effect.
bool LeadsSomewhere(const SSceneObject& object) {
    for (const STaskLink& link : object.MouseClick)
        if (IsResolved(link)) return true;
    return false;
}

// With 10 frames this is true on frame 9, and false when the sprite is no animation. The counting
// methods use it to drop an object's AnimEnd links once the animation has reached its end.
bool AnimOnLastFrame(const SSceneObject& object) {
    const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(object.sprite);
    return anim && anim->GetCurrentFrame() == anim->GetFrameCount() - 1;
}

// Line 5: "Key=name-name,Key=name".
void ReadEventLinks(const TBlockFileReader& block, SSceneObject& object) {
    const int k = kLineEvents;
    for (const TSharedString& entry : SplitString(block.Line(k), ',')) {
        const std::vector<TSharedString> parts = SplitString(entry, '=');
        if (parts.size() < 2) {
            block.Log(k, "event entry \"%s\" has no '=' or no value; ignored", entry.CStr());
            continue;
        }
        std::vector<STaskLink>* links = nullptr;
        if (parts[0] == "MouseClick")
            links = &object.MouseClick;
        else if (parts[0] == "AnimEnd")
            links = &object.AnimEnd;
        else if (parts[0] != "MouseOn")
            block.Log(k, "unknown event key \"%s\"; ignored", parts[0].CStr());
        // Both MouseOn and an unknown key leave links null, but only the unknown key is logged.
        if (!links) continue;
        // "MouseClick=a-b" makes two links, a and b, so '-' cannot be part of a task name. The
        // links are made from the names alone, with no task index given.
        for (const TSharedString& taskName : SplitString(parts[1], '-')) links->push_back(STaskLink(taskName));
    }
}

// Line 6: "Key=value,Key=value".
void ReadProperties(const TBlockFileReader& block, SSceneObject& object) {
    // A flag is on only when its value reads as 1, so 2 leaves it off. When a key comes twice on
    // the line, the last one wins.
    const int k = kLineProperties;
    for (const TSharedString& entry : SplitString(block.Line(k), ',')) {
        const std::vector<TSharedString> parts = SplitString(entry, '=');
        if (parts.size() < 2) {
            block.Log(k, "property \"%s\" has no '=' or no value; ignored", entry.CStr());
            continue;
        }
        const TSharedString& key = parts[0];
        const TSharedString& value = parts[1];
        if (key == "HideByClick")
            object.HideByClick = value.ToInt() == 1;
        else if (key == "Location")
            object.Location = value;
        else if (key == "SiluetMode")
            object.SiluetMode = value.ToInt() == 1;
        else if (key == "SumValue")
            object.SumValue = value;
        else
            block.Log(k, "unknown property \"%s\"; ignored", key.CStr());
    }
}

// Line 2: five times x, y, angle; missing values repeat the line's last one.
void ReadPositions(const TBlockFileReader& block, SSceneObject& object) {
    const int k = kLinePositions;
    const char* text = block.Text(k);
    if (block.HasLine(k) && text[0] == 0) block.Log(k, "no position given; the object stands at (0, 0)");
    // NextCommaToken moves a cursor through writable characters, so it works on a copy of the line
    // that includes the closing zero.
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    char* cursor = buffer.data();
    TSharedString notNumber;
    auto value = [&]() {
        const TSharedString field = NextCommaToken(&cursor);
        // Only the first bad value is remembered, which gives one log line for the whole position
        // line instead of up to fifteen.
        if (!field.IsEmpty() && !IsNumberText(field) && notNumber.IsEmpty()) notNumber = field;
        return field;
    };
    // Far beyond any screen; the picking and the take animation subtract positions.
    const int kMaxPlace = 1000000;
    bool clamped = false;
    auto place = [&]() {
        const int v = value().ToInt();
        // 1500000 becomes 1000000 and -1500000 becomes -1000000. Two bounded places differ by at
        // most 2000000, so subtracting them cannot overflow an int.
        if (v >= -kMaxPlace && v <= kMaxPlace) return v;
        clamped = true;
        return v < 0 ? -kMaxPlace : kMaxPlace;
    };
    for (SObjectPosition& p : object.positions) {
        p.x = place();
        p.y = place();
        p.angle = value().ToFloat();
    }
    if (!notNumber.IsEmpty()) block.Log(k, "position value \"%s\" is not a number; read as 0", notNumber.CStr());
    if (clamped) block.Log(k, "a position beyond %d is moved to that", kMaxPlace);
}

// A drawn picture or animation at most this many times its size: the software renderer makes
// a surface of the whole scaled picture, so a scale of 1000 asks for gigabytes.
const float kMaxPictureScale = 8.0f;
// Effects and objects without a picture only scale their hit square (10 x scale pixels).
const float kMaxSquareScale = 100.0f;

float BoundedScale(const TBlockFileReader& block, uint8_t kind, float scale) {
    // The bound depends on the object's kind, so LoadImage must have set it by now. A scale of 12
    // becomes 8 for an animation but stays 12 for an effect, and -12 becomes -8 because the sign
    // is kept.
    const float bound = kind == kSceneObjectPicture || kind == kSceneObjectAnimation ? kMaxPictureScale : kMaxSquareScale;
    // This has to be tested first: every comparison with NaN is false, so it would otherwise fall
    // through the range test and end up as the bound.
    if (std::isnan(scale)) {
        block.Log(kLineLook, "scale is not a number; 1.0 is used");
        return 1.0f;
    }
    if (scale >= -bound && scale <= bound) return scale;
    block.Log(kLineLook, "scale %g is beyond %g; %g is used", scale, bound, scale < 0 ? -bound : bound);
    return scale < 0 ? -bound : bound;
}

// Line 4: scale and alpha. A missing value keeps its default: an empty line would otherwise
// read as scale 0 and alpha 0, an object nobody can see or hit.
void ReadScaleAlpha(const TBlockFileReader& block, SSceneObject& object) {
    const int k = kLineLook;
    const std::vector<TSharedString> parts = SplitString(block.Line(k), ',');
    if (parts.empty()) {
        if (block.HasLine(k)) block.Log(k, "no scale and alpha; 1.0 and 1.0 are used");
        return;
    }
    object.scale = BoundedScale(block, object.kind, parts[0].ToFloat());
    // Alpha is optional and, unlike the scale, is taken as it reads, without bounds.
    if (parts.size() > 1) object.alpha = parts[1].ToFloat();
}

}  // namespace

// ---------------------------------------------------------------- SSceneObject

void SSceneObject::LoadImage() {
    // The old sprite goes first, so an object with no image or an unknown extension ends up
    // holding none. The drawing loops rely on that and skip objects without a sprite.
    sprite.reset();
    if (image.IsEmpty()) {
        kind = kSceneObjectNoImage;
        return;
    }
    const int dot = image.FindChar('.');
    const TSharedString extension = dot >= 0 ? image.SubString(dot + 1) : TSharedString();
    if (extension == "lua") {
        // The effect is made without a clock; CreateFx later sets one on its task and schedules
        // it.
        sprite = NewFxSprite(image, nullptr);
        kind = kSceneObjectEffect;
    } else if (extension == "xml") {
        TAnimatedSpriteRef anim;
        TAnimatedSprite::CreateShared(anim, 0);
        anim->SetTexture(TAnimatedTexture::Get(image));
        sprite = anim;
        // The kind must be set before PlayAnim, which returns at once for anything that is not an
        // animation.
        kind = kSceneObjectAnimation;
        PlayAnim("DoAnim");
    } else if (extension == "png") {
        TSprite::CreateShared(sprite, 0, TTexture::Get(image, 0));
        kind = kSceneObjectPicture;
    } else {
        kind = kSceneObjectUnknown;
    }
}

void SSceneObject::PlayAnim(const TSharedString& animName) {
    if (kind != kSceneObjectAnimation) return;
    lastAnim = animName;
    if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(sprite)) anim->Play(animName);
}

// Only the first of the five positions counts for picking. Pictures and animations are hit on
// their opaque pixels; effects and objects without an image have a square around their position,
// so with scale 2 a point up to 20 pixels away in both x and y is a hit.
bool SSceneObject::HitTest(int x, int y) const {
    if (!active || !visible) return false;
    const SObjectPosition& p = positions[0];
    switch (kind) {
    case kSceneObjectPicture:
    case kSceneObjectAnimation:
        return IsOpaqueAt(x, y, sprite, p.x, p.y, scale, p.angle);
    case kSceneObjectEffect:
    case kSceneObjectNoImage: {
        const float reach = 10.0f * scale;
        const float dx = static_cast<float>(x - p.x);
        const float dy = static_cast<float>(y - p.y);
        return -reach <= dx && dx <= reach && -reach <= dy && dy <= reach;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- TQESceneObjects

TQESceneObjects::TQESceneObjects() {}

TQESceneObjects::~TQESceneObjects() { Clear(); }

void TQESceneObjects::LoadObjects(const TSharedString& levelName) {
    // Clearing before the path is looked up means that a missing or unreadable file leaves no
    // objects at all, not those of the previous level.
    Clear();
    TSharedString path;
    if (!LevelFilePath(levelName, "objects.cfg", path)) return;
    TFileHandle* file = OpenFileHandle(path.CStr(), 1);
    if (!file) return;  // reads as empty; the file layer logged it

    TBlockFileReader block(file, path, kObjectsFileRules);
    while (block.NextBlock()) {
        if (block.IsBlank()) {
            // Blank lines at the end of a file, most often.
            block.Log(kLineName, "empty object block; skipped");
            continue;
        }
        SSceneObject object;
        object.name = block.Line(kLineName);
        ReadPositions(block, object);
        object.image = block.Line(kLineImage);
        // The order matters: the image name must be in place for LoadImage, and LoadImage must set
        // the kind before ReadScaleAlpha chooses the bound for the scale.
        object.LoadImage();
        if (object.kind == kSceneObjectUnknown)
            block.Log(kLineImage, "image \"%s\" is not a .lua, .xml or .png file; the object has no picture",
                      object.image.CStr());
        ReadScaleAlpha(block, object);
        ReadEventLinks(block, object);
        ReadProperties(block, object);
        // The search runs before the new object is added, so it cannot find itself. Both objects
        // of the same name are kept and drawn.
        if (!object.name.IsEmpty() && FindObject(object.name))
            block.Log(kLineName, "a second object named \"%s\"; commands by name reach only the first",
                      object.name.CStr());
        objects.push_back(object);
    }
    CloseFileHandle(file);
}

// Makes place effects ahead of CreateFx for as long as the budget lasts and returns how many are
// still to be made. Finished objects are skipped, so it can be called again until it gives 0. The
// time is checked before each effect: a budget of 0 makes none, and the last one made may overrun.
// CreateFx makes whatever is left.
int TQESceneObjects::PrepareFx(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    int left = 0;
    for (SSceneObject& object : objects) {
        if (object.placeFx || !LeadsSomewhere(object)) continue;
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs) {
            ++left;
            continue;
        }
        // Unscheduled until its first draw; CreateFx puts it on the game's clock.
        object.placeFx = NewFxSprite(kPlaceFxSpec, nullptr, kFxLoadWhenDrawn);
    }
    return left;
}

// The place and take effects load their scripts when first drawn: most never show (a level
// has hundreds of objects that lead somewhere, few shown at a time), and a script state each
// would cost memory and load time.
void TQESceneObjects::CreateFx(TClock* clock) {
    for (SSceneObject& object : objects) {
        if (object.kind == kSceneObjectEffect) {
            // An effect whose script never loaded has nothing to step: no task is made for it.
            const TFxSpriteRef fx = TFxSprite::Cast(object.sprite);
            if (fx && fx->animTask) {
                TFxSpriteAnimTask* task = fx->GetAnimTask();
                task->SetClock(clock);
                task->Schedule(kFxTaskPeriodMs, true, true, false);
            }
        }
        if (!LeadsSomewhere(object)) {
            // Drops an effect made ahead for an object that has no resolved click link by now.
            object.placeFx.reset();
        } else if (const TFxSpriteRef fx = TFxSprite::Cast(object.placeFx)) {
            // Made ahead by PrepareFx: onto the clock like the effect objects' own, scheduled
            // at once only when already drawn (else at its first draw).
            if (TFxSpriteAnimTask* task = fx->animTask ? fx->GetAnimTask() : nullptr) {
                task->SetClock(clock);
                if (!fx->IsSpecPending()) task->Schedule(kFxTaskPeriodMs, true, true, false);
            }
        } else {
            object.placeFx = NewFxSprite(kPlaceFxSpec, clock, kFxLoadWhenDrawn);
        }
    }
    // The records are appended, and only Clear empties the pool, so this method belongs once after
    // each load. The pool's size is also the limit on take effects running at the same time.
    for (int i = 0; i < kTakeFxPoolSize; ++i) {
        STakeFx record;
        record.sprite = TFxSprite::Cast(NewFxSprite(kTakeFxSpec, clock, kFxLoadWhenDrawn));
        takeFxPool.push_back(record);
    }
}

// Gives the first object of that name. The pointer aims into the objects vector, so it must not be
// kept across LoadObjects or Clear.
SSceneObject* TQESceneObjects::FindObject(const TSharedString& name) {
    for (SSceneObject& object : objects)
        if (object.name == name) return &object;
    return nullptr;
}

// The object becomes active but its visibility is left alone, so a hidden one still cannot be
// picked. An unknown name is ignored.
void TQESceneObjects::AddTaskToObject(const TSharedString& objectName, const TSharedString& taskName, int taskIndex) {
    SSceneObject* object = FindObject(objectName);
    if (!object) return;
    object->MouseClick.push_back(STaskLink(taskName, taskIndex));
    object->active = true;
}

// Counts links, not objects: an active object with two click links to the task counts as 2. An
// animation adds its AnimEnd links until it stands on its last frame.
int TQESceneObjects::CountTaskItems(int taskIndex, const TSharedString& location) const {
    if (taskIndex < 0) return 0;  // unresolved links name no task
    int count = 0;
    for (const SSceneObject& object : objects) {
        if (!object.active || (!location.IsEmpty() && object.Location != location)) continue;
        for (const STaskLink& link : object.MouseClick)
            if (link.taskIndex == taskIndex) ++count;
        if (object.kind == kSceneObjectAnimation && !AnimOnLastFrame(object))
            for (const STaskLink& link : object.AnimEnd)
                if (link.taskIndex == taskIndex) ++count;
    }
    return count;
}

void TQESceneObjects::CollectTaskItems(const std::vector<int>& tasks, const TSharedString& location,
                                       std::vector<STaskItems>& out) const {
    // Entry t of the result belongs to tasks[t]. A negative task keeps its default entry, so the
    // two lists stay in step.
    out.assign(tasks.size(), STaskItems());
    for (size_t k = 0; k < objects.size(); ++k) {
        const SSceneObject& object = objects[k];
        if (!object.active) continue;
        // As CountTaskItems: an empty location is everywhere.
        const bool here = location.IsEmpty() || object.Location == location;
        // Worked out once per object, outside the loop over the tasks. The test for an empty list
        // comes before the sprite is looked at.
        const bool animLinks = object.kind == kSceneObjectAnimation && !object.AnimEnd.empty() && !AnimOnLastFrame(object);
        for (size_t t = 0; t < tasks.size(); ++t) {
            const int task = tasks[t];
            if (task < 0) continue;  // unresolved links name no task
            int links = 0;
            for (const STaskLink& link : object.MouseClick) links += link.taskIndex == task;
            if (animLinks)
                for (const STaskLink& link : object.AnimEnd) links += link.taskIndex == task;
            if (links == 0) continue;
            // If object 4 has two links to a task but stands in another location, total grows by 2
            // and here by nothing. With a SumValue, its index goes into valued just once, however
            // many links it has.
            out[t].total += links;
            if (here) out[t].here += links;
            if (!object.SumValue.IsEmpty()) out[t].valued.push_back(static_cast<int>(k));
        }
    }
}

// Uses the same link rules as CountTaskItems but asks neither whether the object is active nor
// where it is. ActivateTaskObjects needs that, since it looks for objects that are not active yet.
bool TQESceneObjects::IsObjectOfTask(int objectIndex, int taskIndex) const {
    if (objectIndex < 0 || objectIndex >= GetObjectCount() || taskIndex < 0) return false;
    const SSceneObject& object = objects[static_cast<size_t>(objectIndex)];
    for (const STaskLink& link : object.MouseClick)
        if (link.taskIndex == taskIndex) return true;
    if (object.kind == kSceneObjectAnimation && !AnimOnLastFrame(object))
        for (const STaskLink& link : object.AnimEnd)
            if (link.taskIndex == taskIndex) return true;
    return false;
}

void TQESceneObjects::ActivateTaskObjects(int taskIndex) {
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (!IsObjectOfTask(i, taskIndex)) continue;
        SSceneObject& object = objects[static_cast<size_t>(i)];
        object.active = true;
        // An object with HideByClick becomes active but is hidden here; the others are shown.
        object.visible = !object.HideByClick;
    }
}

void TQESceneObjects::SetObjectShown(const TSharedString& name, bool shown) {
    if (SSceneObject* object = FindObject(name)) object->visible = shown;
}

void TQESceneObjects::StartTakeFx(SSceneObject* object) {
    // Takes the first free record; when all are busy, the object simply gets no effect. The
    // position is still (0, 0), which DrawAll skips, until Update places the record on the
    // object's path.
    for (STakeFx& record : takeFxPool) {
        if (record.active) continue;
        record.active = true;
        record.object = object;
        record.life = 1.0f;
        return;
    }
}

void TQESceneObjects::Update(float seconds) {
    for (SSceneObject& object : objects) {
        // A progress of 0 means no take animation, so this loop advances one but never starts it:
        // the object must be inactive with its progress already above 0. At 1.1 a second the
        // animation takes about 0.9 seconds.
        if (object.active || object.takeProgress <= 0.0f) continue;
        object.takeProgress += 1.1f * seconds;
        if (object.takeProgress > 1.0f) object.takeProgress = 0.0f;
    }
    // The objects are advanced first, so the effects follow this step's progress and not the last
    // one's.
    for (STakeFx& record : takeFxPool) {
        if (!record.active || record.life <= 0.0f) continue;
        // At 0.9 a second an effect lives about 1.1 seconds, a little longer than the flight. Once
        // the object's progress is back at 0 the effect stays at its last place until its life
        // runs out.
        record.life -= 0.9f * seconds;
        if (record.object && record.object->takeProgress != 0.0f) {
            const SSceneObject& o = *record.object;
            const float t = o.takeProgress;
            // From x 100 to a target of 300, a progress of 0.25 gives 50 + 100 = 150.
            record.x = static_cast<int>((o.flyTarget.x - o.positions[0].x) * t) + o.positions[0].x;
            record.y = static_cast<int>((o.flyTarget.y - o.positions[0].y) * t) + o.positions[0].y;
        }
        if (record.life <= 0.0f) {
            record.active = false;
            record.life = 0.0f;
            record.object = nullptr;
            record.x = record.y = 0;
        }
    }
}

// Effects are paused by freezing their emitters, while their tasks stay scheduled; visible
// animations are paused through the sprite. Hidden animations and the take effects in the pool are
// left as they are.
void TQESceneObjects::SetPaused(bool paused) {
    for (SSceneObject& object : objects) {
        if (object.kind == kSceneObjectEffect)
            if (const TFxSpriteRef fx = TFxSprite::Cast(object.sprite)) fx->emitterFrozen = paused;
        if (const TFxSpriteRef fx = TFxSprite::Cast(object.placeFx)) fx->emitterFrozen = paused;
        if (object.kind == kSceneObjectAnimation && object.visible)
            if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(object.sprite))
                if (anim->IsPlaying(-1)) anim->Pause(paused, -1);
    }
}

void TQESceneObjects::DrawObject(SSceneObject& object, const TSharedString& location, float t, float alpha) {
    if (object.Location != location) return;
    if (object.image == kDoorImage) {
        // Drawn after the room's darkness, so that the door stays lit.
        doorObject = &object;
        return;
    }
    const SObjectPosition& p = object.positions[0];
    TVec2 position(static_cast<float>(p.x), static_cast<float>(p.y));
    float scale = object.scale;
    // A target of (0, 0) means that there is none: the taken object grows and fades where it
    // stands instead of flying. For objects drawn normally t is 0, and neither branch changes
    // anything.
    if (object.flyTarget.x == 0 && object.flyTarget.y == 0) {
        scale += t;
    } else {
        position.x += (object.flyTarget.x - p.x) * t;
        position.y += (object.flyTarget.y - p.y) * t;
    }
    // The object's own alpha, the fade of the take animation and the caller's alpha multiply: 1.0
    // at progress 0.25 under an alpha of 0.8 is drawn at 0.6.
    TDrawSpec spec(position, object.alpha * (1.0f - t) * alpha, scale, 0);
    spec.transform.ApplyRotation(p.angle);
    object.sprite->Draw(spec, -1);

    if (!object.active || !object.placeFx) return;
    for (const STaskLink& link : object.MouseClick) {
        // The place effect shows only while a linked task of the switch-place kind is active. The
        // null test covers links for which there is no task.
        const SLogicTask* task = gGameContext.levelLogic.TaskAt(link.taskIndex);
        if (task && task->kind == kTaskSwitchPlace && task->state == kTaskActive)
            object.placeFx->Draw(TDrawSpec(TVec2(static_cast<float>(p.x), static_cast<float>(p.y)), alpha, 1.0f, 0), -1);
    }
}

void TQESceneObjects::DrawAll(const TSharedString& location, float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // Reset on each call, so a location without a door does not keep the door of the one drawn
    // before. DrawDoorObject therefore has to follow the DrawAll of the same location.
    doorObject = nullptr;
    for (SSceneObject& object : objects)
        if (object.visible && object.sprite) DrawObject(object, location, 0.0f, alpha);
    // Taken objects come in a second pass so that they pass over everything still lying in the
    // scene, and the take effects are drawn over both.
    for (SSceneObject& object : objects)
        if (!object.active && object.sprite && object.takeProgress > 0.0f)
            DrawObject(object, location, object.takeProgress, alpha);
    for (STakeFx& record : takeFxPool) {
        if (!record.active || !record.object || !record.sprite || (record.x == 0 && record.y == 0)) continue;
        record.sprite->Draw(TDrawSpec(TVec2(static_cast<float>(record.x), static_cast<float>(record.y)), alpha, 1.0f, 0), -1);
    }
    renderer->End2d();
}

void TQESceneObjects::DrawDoorObject(float alpha) {
    if (!doorObject || !doorObject->sprite) return;
    const SObjectPosition& p = doorObject->positions[0];
    doorObject->sprite->Draw(TDrawSpec(TVec2(static_cast<float>(p.x), static_cast<float>(p.y)), alpha, 1.0f, 0), -1);
}

SSceneObject* TQESceneObjects::PickObject(int x, int y, const TSharedString& location) {
    // Later objects lie on top.
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        SSceneObject& object = objects[static_cast<size_t>(i)];
        // HitTest refuses inactive and hidden objects, so they do not block the ones beneath them.
        if (object.Location == location && object.HitTest(x, y)) return &object;
    }
    return nullptr;
}

void TQESceneObjects::Clear() {
    for (SSceneObject& object : objects)
        if (object.kind == kSceneObjectAnimation)
            if (const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(object.sprite)) anim->Die();
    // The door pointer and the pool's records point into the objects vector, so they are dropped
    // before it is emptied.
    doorObject = nullptr;
    takeFxPool.clear();
    objects.clear();
}

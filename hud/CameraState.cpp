// The camera's life per level, its slots through a shot (listed, taken, landed, fading out) and
// the pointer over the scene.
#include "hud/CameraState.h"

#include "frame/CursorManager.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/RoomManager.h"
#include "play/SceneObjects.h"

namespace {

const int kCursorCamera = 3;
// Beyond this x lies the HUD panel.
const int kSceneWidth = 816;
// A taken photo's progress per second (appearing, then flying in); a fading one's.
const float kFlightSpeed = 0.7f;
const float kFadeSpeed = 2.0f;

TTextureRef Picture(const char* name) { return TTexture::Get(name, 0); }

}  // namespace

void TQEGameInterfaceStateCamera::CreateShared(TQEGameInterfaceStateRef& out) {
    out.reset(new TQEGameInterfaceStateCamera);
}

// The captions are the state's own: Release leaves them, the next Load replaces them.
TQEGameInterfaceStateCamera::~TQEGameInterfaceStateCamera() {}

void TQEGameInterfaceStateCamera::Load() {
    shotRoom = TSharedString();
    for (SCameraPhoto& photo : photos) {
        photo.state = SCameraPhoto::kEmpty;
        photo.caption.reset(TTextLayout::Create("", kPhotoSize, kPhotoSize, kHAlignCenter | kVAlignCenter,
                                                "fonts/arial.mvec", 14, TRgbaColor(1, 1, 1, 1)));
    }
    shotSnapshot = TTexture::CreateRenderTexture(kSnapshotSize, kSnapshotSize, true);
    roomSnapshot = TTexture::CreateRenderTexture(kSnapshotSize, kSnapshotSize, true);
    photoFrameImage = Picture("assets/interface/int_04");
    photoMaskImage = Picture("assets/interface/cursor/slot");
    emptySlotImage = Picture("assets/interface/int_16");
    redo = false;
}

void TQEGameInterfaceStateCamera::Release() {
    roomSnapshot.reset();
    shotSnapshot.reset();
    photoFrameImage.reset();
}

bool TQEGameInterfaceStateCamera::OnMouseDown(const TIntPoint&) { return false; }

bool TQEGameInterfaceStateCamera::OnMouseMove(const TIntPoint& p) {
    const TQEGameRoomManager* rooms = gGameContext.roomManager;
    if (p.x < kSceneWidth && !(rooms && rooms->IsInPenalty()))
        if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->SetCursor(kCursorCamera);
    return false;
}

TIntPoint TQEGameInterfaceStateCamera::SlotCentre(int slot) {
    return TIntPoint(slot % 2 == 0 ? 877 : 965, 122 + kPhotoSize * (slot / 2));
}

// ---------------------------------------------------------------- frame step

void TQEGameInterfaceStateCamera::Update(float dt) {
    if (redo) {
        TakeSnapshot();
        RenderRoom();
        redo = false;
    }
    ListShot();
    StepSlots(dt);

    // The shot is over once nothing waits and every photo has landed: they all fade out.
    bool waiting = false, flying = false;
    for (const SCameraPhoto& photo : photos) {
        if (photo.state == SCameraPhoto::kWaiting) waiting = true;
        if (photo.state == SCameraPhoto::kTaken && photo.progress != 1.0f) flying = true;
    }
    if (waiting || flying) return;
    for (SCameraPhoto& photo : photos)
        if (photo.state == SCameraPhoto::kTaken) photo.state = SCameraPhoto::kFading;
    shotRoom = TSharedString();
}

void TQEGameInterfaceStateCamera::ListShot() {
    const TQELevelLogic& logic = gGameContext.levelLogic;
    int shot = -1;
    for (int i = 0; i < logic.GetTaskCount() && shot < 0; ++i) {
        const SLogicTask& task = logic.tasks[static_cast<size_t>(i)];
        if (task.state == kTaskActive && task.kind == kTaskShot) shot = i;
    }
    if (shot < 0) return;
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    for (int k = 0; k < objects.GetObjectCount(); ++k)
        if (objects.objects[static_cast<size_t>(k)].active && objects.IsObjectOfTask(k, shot)) GiveSlot(k);
}

void TQEGameInterfaceStateCamera::GiveSlot(int k) {
    int chosen = -1;
    for (int s = kSlotCount - 1; s >= 0; --s) {
        const SCameraPhoto& photo = photos[s];
        if (photo.object == k && photo.state != SCameraPhoto::kEmpty) return;  // it has one
        // The lowest free slot; a fading photo gives its slot up at once.
        if (photo.state == SCameraPhoto::kEmpty || photo.state == SCameraPhoto::kFading) chosen = s;
    }
    if (chosen < 0) return;  // all eight in use: it waits for the shot's photos to go

    const SSceneObject& object = gGameContext.sceneObjects.objects[static_cast<size_t>(k)];
    SCameraPhoto& photo = photos[chosen];
    photo.progress = 1.0f;
    photo.object = k;
    photo.state = SCameraPhoto::kWaiting;
    photo.sceneX = object.positions[0].x;
    photo.sceneY = object.positions[0].y;
    shotRoom = object.Location;
    const TSharedString label =
        TSharedString::Format("%s_cam_%s", gGameContext.GetLevelName().CStr(), object.name.CStr());
    if (photo.caption) photo.caption->SetText(TPlatform::Instance()->TextTable()->GetString(label));
}

void TQEGameInterfaceStateCamera::StepSlots(float dt) {
    const TQESceneObjects& objects = gGameContext.sceneObjects;
    for (int s = 0; s < kSlotCount; ++s) {
        SCameraPhoto& photo = photos[s];
        switch (photo.state) {
        case SCameraPhoto::kWaiting: {
            // The objects went with their level: nothing is left to photograph.
            if (photo.object < 0 || photo.object >= objects.GetObjectCount()) {
                photo.state = SCameraPhoto::kEmpty;
                break;
            }
            if (objects.objects[static_cast<size_t>(photo.object)].active) break;
            // Photographed: cut from the room as it looks now.
            photo.progress = 0.0f;
            photo.state = SCameraPhoto::kTaken;
            RenderRoom();
            MakePhoto(s);
            break;
        }
        case SCameraPhoto::kTaken:
            photo.progress += kFlightSpeed * dt;
            if (photo.progress > 1.0f) photo.progress = 1.0f;
            break;
        case SCameraPhoto::kFading:
            photo.progress -= kFadeSpeed * dt;
            if (photo.progress <= 0.0f) {
                photo.progress = 0.0f;
                photo.state = SCameraPhoto::kEmpty;
            }
            break;
        default:
            break;
        }
    }
}

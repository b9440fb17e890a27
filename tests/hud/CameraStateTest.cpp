// The HUD camera: slots for the objects of the first active photo task, each photo cut from a
// fresh picture of the room and shaped by the slot mask, its flight into the panel and the
// fade-out of a finished shot; the pointer over the scene; pictures of the slots; the HUD's
// switch into the camera; a mask smaller than the photo; what still runs after a release.
#include <vector>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "hud/CameraState.h"
#include "tests/hud/HudTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

using hudtest::Block;
using testsupport::PixelAt;

// A room picture whose colour tells the place: red = x / 4, green = y / 3, opaque.
TTextureRef PlacePicture(int blue = 0) {
    const int w = 816, h = 768;
    std::vector<TPackedColor> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] =
                TPackedColor(0xFF000000u | (uint32_t(x / 4) << 16) | (uint32_t(y / 3) << 8) | uint32_t(blue));
    return TTexture::CreateFromPixels(w, h, pixels.data());
}

// A w x h picture of one colour.
TTextureRef Solid(int w, int h, uint32_t argb) {
    std::vector<TPackedColor> pixels(static_cast<size_t>(w * h), TPackedColor(argb));
    return TTexture::CreateFromPixels(w, h, pixels.data());
}

int Alpha(uint32_t argb) { return static_cast<int>(argb >> 24); }
int Blue(uint32_t argb) { return static_cast<int>(argb & 0xFF); }

class Camera : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        gGameContext.SetLevelName("level2");
        LoadHud();
        UseRoom("hall");
        rooms.rooms[0]->background = PlacePicture();
        cursors = new TQECursorManager;
        TQECursorManager::SetInstance(cursors);
    }
    void TearDown() override {
        TQECursorManager::SetInstance(nullptr);
        delete cursors;
        gGameContext.SetLevelName("level1");
        HudFixture::TearDown();
    }

    TQEGameInterfaceStateCamera& Cam() { return *hud.GetCameraState(); }
    SCameraPhoto& Slot(int i) { return Cam().photos[i]; }
    // An object of the photo task(s) at (x, y) in the hall.
    void Subject(const char* name, int x, int y, std::vector<const char*> tasks = {"shot"}) {
        SSceneObject& o = AddObject(name, tasks);
        o.positions[0].x = x;
        o.positions[0].y = y;
    }
    // The player's photo of it: the level logic deactivates the object.
    void Photograph(const char* name) { Object(name).active = false; }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Cam().Update(dt);
    }
    std::vector<int> SlotStates() {
        std::vector<int> out;
        for (const SCameraPhoto& p : Cam().photos) out.push_back(p.state);
        return out;
    }
    // The camera's picture alone, at fade f, into a fresh transparent screen.
    TTextureRef Picture(float f = 1.0f) {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        if (target && TRenderer::Instance()->BeginRenderTarget(target, true)) {
            Cam().Draw(f);
            TRenderer::Instance()->EndRenderTarget();
        }
        return target;
    }

    TQECursorManager* cursors = nullptr;
};

// ---------------------------------------------------------------- a shot

TEST_F(Camera, LoadGivesEmptySlotsCaptionsSnapshotsAndPictures) {
    ASSERT_TRUE(hud.GetCameraState()) << "slot 1 holds the camera";
    for (int i = 0; i < TQEGameInterfaceStateCamera::kSlotCount; ++i) {
        EXPECT_EQ(Slot(i).state, SCameraPhoto::kEmpty);
        EXPECT_EQ(Slot(i).object, -1);
        ASSERT_TRUE(Slot(i).caption);
        EXPECT_EQ(Slot(i).caption->GetText(), "");
        EXPECT_EQ(Slot(i).caption->GetWidth(), 88);
        EXPECT_EQ(Slot(i).caption->GetFontSize(), 14);
    }
    ASSERT_TRUE(Cam().roomSnapshot && Cam().shotSnapshot);
    EXPECT_EQ(Cam().roomSnapshot->GetWidth(), 1024);
    EXPECT_EQ(Cam().roomSnapshot->GetHeight(), 1024);
    ASSERT_TRUE(Cam().photoFrameImage && Cam().photoMaskImage && Cam().emptySlotImage);
    EXPECT_EQ(Cam().photoMaskImage->GetWidth(), 88);
    EXPECT_EQ(Cam().photoMaskImage->GetHeight(), 88);
    EXPECT_FALSE(Cam().redo);
    EXPECT_EQ(TQEGameInterfaceStateCamera::SlotCentre(0), TIntPoint(877, 122));
    EXPECT_EQ(TQEGameInterfaceStateCamera::SlotCentre(1), TIntPoint(965, 122));
    EXPECT_EQ(TQEGameInterfaceStateCamera::SlotCentre(6), TIntPoint(877, 386));
    EXPECT_EQ(TQEGameInterfaceStateCamera::SlotCentre(7), TIntPoint(965, 386));
}

// Three subjects: three slots with their captions; each photo appears on its object, flies
// into its slot; once the last has landed the three fade out together.
TEST_F(Camera, APhotoTaskFillsItsSlotsAndEndsWithThePhotosFadingTogether) {
    Subject("pocket_watch", 300, 400);
    Subject("hourglass", 500, 300);
    Subject("other", 600, 600);
    AddObject("vase", {"find"});  // another task's object gets no slot
    LoadTasks(Block("find", "", "Find") + Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    EXPECT_EQ(SlotStates(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slot(0).object, 0);
    EXPECT_EQ(Slot(1).object, 1);
    EXPECT_EQ(Slot(2).object, 2);
    EXPECT_EQ(Slot(1).progress, 1.0f);
    EXPECT_EQ(Slot(1).sceneX, 500);
    EXPECT_EQ(Slot(1).sceneY, 300);
    EXPECT_EQ(Slot(0).caption->GetText(), "Pocket watch") << "label level2_cam_pocket_watch";
    EXPECT_EQ(Slot(1).caption->GetText(), "Hourglass");
    EXPECT_EQ(Slot(2).caption->GetText(), "#####") << "no label level2_cam_other";
    EXPECT_EQ(Cam().shotRoom, "hall");
    Steps(3);
    EXPECT_EQ(SlotStates(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0})) << "listed once";

    // The first photo: taken in the update that finds its object inactive, then 0.7 a second.
    Photograph("pocket_watch");
    Cam().Update(0.1f);
    EXPECT_EQ(Slot(0).state, SCameraPhoto::kTaken);
    EXPECT_EQ(Slot(0).progress, 0.0f) << "its flight starts in the next update";
    ASSERT_TRUE(Slot(0).image);
    EXPECT_EQ(Slot(0).image->GetWidth(), 88);
    Steps(1);
    EXPECT_NEAR(Slot(0).progress, 0.07f, 1e-6);
    Steps(20);
    EXPECT_EQ(Slot(0).progress, 1.0f) << "landed, and it rests while the others wait";
    EXPECT_EQ(Slot(0).state, SCameraPhoto::kTaken);

    Photograph("hourglass");
    Photograph("other");
    Steps(1);
    EXPECT_EQ(SlotStates(), (std::vector<int>{3, 3, 3, 0, 0, 0, 0, 0}));
    Steps(14);
    EXPECT_EQ(SlotStates(), (std::vector<int>{3, 3, 3, 0, 0, 0, 0, 0})) << "still flying";
    Steps(1);
    EXPECT_EQ(SlotStates(), (std::vector<int>{4, 4, 4, 0, 0, 0, 0, 0})) << "all landed: they go together";
    EXPECT_TRUE(Cam().shotRoom.IsEmpty());
    EXPECT_EQ(Slot(2).progress, 1.0f);
    Cam().Update(0.25f);
    EXPECT_FLOAT_EQ(Slot(2).progress, 0.5f) << "2 a second";
    Cam().Update(0.25f);
    EXPECT_EQ(SlotStates(), std::vector<int>(8, 0));
}

TEST_F(Camera, OnlyTheFirstActivePhotoTaskInTheTableFillsSlots) {
    Subject("a", 100, 100, {"first"});
    Subject("b", 200, 100, {"second"});
    Subject("c", 300, 100, {"waiting"});
    LoadTasks(Block("waiting", "first", "Shot") + Block("first", "", "Shot") + Block("second", "", "Shot"));
    Task("waiting").state = kTaskWaiting;
    Cam().Update(0.0f);
    EXPECT_EQ(SlotStates(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slot(0).object, 0);

    // Once the first is done, the second is the first active one.
    Task("first").state = kTaskDone;
    Cam().Update(0.0f);
    EXPECT_EQ(SlotStates(), (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slot(1).object, 1);
}

// Eight slots: a ninth object waits until the shot's photos fade, and takes a fading slot at once.
TEST_F(Camera, ANinthObjectWaitsForTheShotsPhotosToGo) {
    const char* names[] = {"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8"};
    for (int i = 0; i < 9; ++i) Subject(names[i], 100 + 60 * i, 300);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    EXPECT_EQ(SlotStates(), std::vector<int>(8, 2));
    for (const SCameraPhoto& p : Cam().photos) EXPECT_NE(p.object, 8);

    for (int i = 0; i < 8; ++i) Photograph(names[i]);
    Steps(16);
    EXPECT_EQ(SlotStates(), std::vector<int>(8, 4)) << "every listed photo landed";
    Cam().Update(0.1f);
    EXPECT_EQ(Slot(0).state, SCameraPhoto::kWaiting) << "the lowest fading slot, at once";
    EXPECT_EQ(Slot(0).object, 8);
    EXPECT_EQ(Slot(0).progress, 1.0f);
    EXPECT_EQ(Slot(1).state, SCameraPhoto::kFading);
}

// ---------------------------------------------------------------- the photo

// Cut from the room as it is drawn when the photo is taken: 88 x 88 around the object, in the
// shape of the slot mask ("assets/interface/cursor/slot": rounded corners).
TEST_F(Camera, APhotoIsTheRoomAroundTheObjectInTheMasksShape) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    rooms.rooms[0]->background = PlacePicture(77);  // the room changed since the slot was listed
    Photograph("pocket_watch");
    Cam().Update(0.1f);
    const TTextureRef photo = Slot(0).image;
    ASSERT_TRUE(photo);

    const uint32_t centre = PixelAt(photo, 44, 44);
    EXPECT_EQ(centre, 0xFFFFFFFFu) << "the object itself (white, still shown)";
    const uint32_t left = PixelAt(photo, 6, 44);  // scene (262, 420)
    EXPECT_EQ(Alpha(left), 255);
    EXPECT_EQ(testsupport::Red(left), 262 / 4);
    EXPECT_EQ(testsupport::Green(left), 420 / 3);
    EXPECT_EQ(Blue(left), 77) << "a fresh picture of the room";
    const uint32_t lower = PixelAt(photo, 44, 80);  // scene (300, 456)
    EXPECT_EQ(testsupport::Green(lower), 456 / 3);
    EXPECT_EQ(Alpha(PixelAt(photo, 0, 0)), 0) << "the mask's rounded corner";
    EXPECT_EQ(Alpha(PixelAt(photo, 87, 87)), 0);
    EXPECT_EQ(Alpha(PixelAt(photo, 44, 3)), 255) << "inside the mask's edge";
}

// The mask picture is the data's: one smaller than the photo is read only where the two
// overlap (it was read past its rows and columns), and the photo is transparent beyond it.
TEST_F(Camera, AMaskSmallerThanThePhotoShapesItOnlyWhereItReaches) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().photoMaskImage = Solid(40, 30, 0xC8FFFFFFu);
    Cam().Update(0.0f);
    Photograph("pocket_watch");
    Cam().Update(0.1f);
    const TTextureRef photo = Slot(0).image;
    ASSERT_TRUE(photo);
    EXPECT_EQ(Alpha(PixelAt(photo, 0, 0)), 200);
    EXPECT_EQ(Alpha(PixelAt(photo, 39, 29)), 200);
    EXPECT_EQ(testsupport::Red(PixelAt(photo, 39, 29)), (300 - 44 + 39) / 4) << "the photo keeps its colour";
    EXPECT_EQ(Alpha(PixelAt(photo, 40, 10)), 0) << "right of the mask";
    EXPECT_EQ(Alpha(PixelAt(photo, 10, 30)), 0) << "below the mask";
    EXPECT_EQ(Alpha(PixelAt(photo, 87, 87)), 0);
}

// Beside the scene's left edge the photo's square reaches outside the room's picture: that
// part stays transparent, inside the mask too. Without a mask picture the photo keeps its own
// square.
TEST_F(Camera, WhatLiesOutsideTheRoomsPictureStaysTransparent) {
    Subject("edge", 20, 300);
    Subject("corner", 500, 300);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    Photograph("edge");
    Cam().Update(0.1f);
    const TTextureRef photo = Slot(0).image;
    ASSERT_TRUE(photo);
    EXPECT_EQ(Alpha(PixelAt(photo, 10, 44)), 0) << "scene x -14";
    EXPECT_EQ(Alpha(PixelAt(photo, 30, 44)), 255) << "scene x 6";

    Cam().photoMaskImage.reset();
    Photograph("corner");
    Cam().Update(0.1f);
    ASSERT_TRUE(Slot(1).image);
    EXPECT_EQ(Alpha(PixelAt(Slot(1).image, 0, 0)), 255) << "no mask: a square photo";
    EXPECT_EQ(Alpha(PixelAt(Slot(1).image, 87, 87)), 255);
}

// Away and back mid-flight: the flight waits while another state shows, and the photo is
// cut again from a new picture of the room when the camera comes back.
TEST_F(Camera, AFlightPausesInAnotherStateAndIsCutAgainOnReturn) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    hud.SetState(kHudCamera);
    Frames(10);
    ASSERT_EQ(hud.currentState, kHudCamera);
    Photograph("pocket_watch");
    hud.Update(0.1f);
    hud.Update(0.4f);
    ASSERT_EQ(Slot(0).state, SCameraPhoto::kTaken);
    EXPECT_NEAR(Slot(0).progress, 0.28f, 1e-5);

    hud.SetState(kHudTaskList);
    Frames(10);
    ASSERT_EQ(hud.currentState, kHudTaskList);
    const float stopped = Slot(0).progress;
    EXPECT_LT(stopped, 1.0f);
    Frames(10);
    EXPECT_EQ(Slot(0).progress, stopped) << "the camera is not stepped while the task list shows";

    rooms.rooms[0]->background = PlacePicture(120);
    EXPECT_EQ(Blue(PixelAt(Slot(0).image, 6, 44)), 0);
    hud.SetState(kHudCamera);
    EXPECT_EQ(Blue(PixelAt(Slot(0).image, 6, 44)), 120) << "cut again at the switch";
    EXPECT_EQ(Slot(0).progress, stopped);
    Frames(30);
    EXPECT_EQ(Slot(0).state, SCameraPhoto::kEmpty) << "landed and faded out";
}

// ---------------------------------------------------------------- pictures

TEST_F(Camera, SlotsShowWhereTheyAreInEachPhase) {
    Subject("pocket_watch", 300, 420);
    Subject("hourglass", 500, 300);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    const TIntPoint cell = TQEGameInterfaceStateCamera::SlotCentre(0);

    // Waiting: the frame around the cell, its caption and empty slot; nothing on the object.
    TTextureRef screen = Picture();
    EXPECT_GT(Alpha(PixelAt(screen, cell.x - 43, cell.y)), 0) << "the frame's brass";
    EXPECT_EQ(Alpha(PixelAt(screen, 300 - 30, 420)), 0);

    // Appearing on the object (at half opacity at t = 0.1).
    Photograph("pocket_watch");
    Cam().Update(0.1f);
    Slot(0).progress = 0.1f;
    screen = Picture();
    const uint32_t onObject = PixelAt(screen, 300 - 30, 420);
    EXPECT_NEAR(Alpha(onObject), 128, 3);

    // Landed: the photo rests in its cell.
    Slot(0).progress = 1.0f;
    screen = Picture();
    EXPECT_EQ(Alpha(PixelAt(screen, 300 - 30, 420)), 0);
    const uint32_t inCell = PixelAt(screen, cell.x - 30, cell.y);  // the photo's (14, 44): scene (270, 420)
    EXPECT_EQ(testsupport::Red(inCell), 270 / 4);
    EXPECT_EQ(testsupport::Green(inCell), 420 / 3);

    // Fading at 0.5: half its size, half its opacity; the cell's edge is empty again.
    Slot(0).state = SCameraPhoto::kFading;
    Slot(0).progress = 0.5f;
    screen = Picture();
    EXPECT_NEAR(Alpha(PixelAt(screen, cell.x - 10, cell.y)), 128, 3);
    EXPECT_EQ(Alpha(PixelAt(screen, cell.x - 30, cell.y)), 0);

    // Released: nothing at all.
    Cam().Release();
    screen = Picture();
    EXPECT_EQ(Alpha(PixelAt(screen, cell.x - 43, cell.y)), 0);
}

TEST_F(Camera, TheCaptionShrinksWithTheFade) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    Picture(0.5f);
    EXPECT_EQ(Slot(0).caption->GetWidth(), 44);
    EXPECT_EQ(Slot(0).caption->GetHeight(), 44);
    EXPECT_EQ(Slot(0).caption->GetFontSize(), 7);
    Picture(1.0f);
    EXPECT_EQ(Slot(0).caption->GetFontSize(), 14);
}

// ---------------------------------------------------------------- the pointer

struct CursorCase {
    const char* name;
    TIntPoint point;
    bool penalty;
    int cursor;  // after the move; -1 = left as it was
};

class CameraCursor : public Camera, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CameraCursor, TheCameraCursorOverTheSceneOutsideThePenalty) {
    const CursorCase& c = GetParam();
    cursors->currentCursor = -1;
    if (c.penalty) rooms.state = TQEGameRoomManager::kStatePenalty;
    EXPECT_FALSE(Cam().OnMouseMove(c.point));
    EXPECT_EQ(cursors->currentCursor, c.cursor);
    EXPECT_FALSE(Cam().OnMouseDown(c.point)) << "presses go to the room";
}

INSTANTIATE_TEST_SUITE_P(
    Points, CameraCursor,
    ::testing::Values(CursorCase{"Scene", TIntPoint(400, 300), false, 3},
                      CursorCase{"SceneRightEdge", TIntPoint(815, 300), false, 3},
                      CursorCase{"Panel", TIntPoint(816, 300), false, -1},
                      CursorCase{"SceneDuringThePenalty", TIntPoint(400, 300), true, -1}),
    testsupport::NamedBy<&CursorCase::name>());

// ---------------------------------------------------------------- the HUD's switch

TEST_F(Camera, SwitchingToTheCameraListsTheShotAndPicturesTheRoomsAtOnce) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    hud.SetState(kHudCamera);
    EXPECT_EQ(hud.currentState, kHudTaskList) << "the task list fades out first";
    EXPECT_EQ(Slot(0).state, SCameraPhoto::kWaiting) << "listed at the switch";
    EXPECT_EQ(Cam().shotRoom, "hall");
    EXPECT_EQ(testsupport::Red(PixelAt(Cam().roomSnapshot, 400, 300)), 100) << "the current room";
    EXPECT_EQ(testsupport::Green(PixelAt(Cam().shotSnapshot, 400, 300)), 100) << "the shot's room";
    EXPECT_EQ(Alpha(PixelAt(Cam().roomSnapshot, 1000, 1000)), 0) << "below the room's picture";
    Frames(10);
    ASSERT_EQ(hud.currentState, kHudCamera);

    // Asking again while it shows renders nothing.
    rooms.rooms[0]->background = PlacePicture(50);
    hud.SetState(kHudCamera);
    EXPECT_EQ(Blue(PixelAt(Cam().roomSnapshot, 400, 300)), 0);
}

TEST_F(Camera, ASnapshotThatCannotBeRenderedIsRenderedAtTheNextUpdate) {
    Subject("pocket_watch", 300, 420);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    Cam().redo = true;  // as a render target that could not be begun leaves it
    Cam().Update(0.0f);
    EXPECT_FALSE(Cam().redo);
    EXPECT_EQ(testsupport::Red(PixelAt(Cam().roomSnapshot, 400, 300)), 100);
    EXPECT_EQ(testsupport::Red(PixelAt(Cam().shotSnapshot, 400, 300)), 100);
}

// ---------------------------------------------------------------- release

// The level's end releases the HUD, and the level context forgets the scene objects, while
// the camera may still be stepped or refreshed: nothing dropped is touched, and a slot whose
// object has gone is emptied.
TEST_F(Camera, AfterItsReleaseTheCameraStepsAndRefreshesSafely) {
    Subject("pocket_watch", 300, 420);
    Subject("hourglass", 500, 300);
    LoadTasks(Block("shot", "", "Shot"));
    Cam().Update(0.0f);
    Photograph("pocket_watch");
    Cam().Update(0.1f);
    ASSERT_EQ(SlotStates(), (std::vector<int>{3, 2, 0, 0, 0, 0, 0, 0}));

    gGameContext.ResetLevel();
    hud.Release();
    EXPECT_FALSE(Cam().roomSnapshot);
    EXPECT_FALSE(Cam().shotSnapshot);
    EXPECT_FALSE(Cam().photoFrameImage);
    Cam().Update(0.1f);
    EXPECT_EQ(Slot(1).state, SCameraPhoto::kEmpty) << "its object went with the level";
    Cam().RenderRoom();
    Cam().TakeSnapshot();
    Cam().MakePhoto(0);
    Cam().MakePhoto(-1);
    Cam().MakePhoto(8);
    Picture();

    LoadHud();
    EXPECT_EQ(SlotStates(), std::vector<int>(8, 0));
    EXPECT_TRUE(Cam().roomSnapshot);
}

}  // namespace

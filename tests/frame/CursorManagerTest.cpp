// The cursor manager: cursor choice, locking, drawing into a render target, and the system
// cursors through a recording stand-in.
#include "tests/support/Pixels.h"
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/ScreenWidth.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/SystemCursors.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

class TRecordingCursors : public TSystemCursors {
public:
    // Gives the kind itself back as the handle, and 0 for anything outside the known range. The
    // tests can therefore compare gSystemCursors directly with the kinds.
    int Load(int kind) override { return kind >= kSystemCursorArrow && kind <= kSystemCursorNo ? kind : 0; }
    void Show(int kind) override {
        shows.push_back(kind);
        shown = kind;
    }
    int Shown() const override { return shown; }
    // Clears what is shown without adding to the list, as when the engine takes the pointer back;
    // the list holds nothing but real Show calls.
    void Forget() override { shown = kSystemCursorNone; }
    void Release() override {}

    std::vector<int> shows;
    int shown = kSystemCursorNone;
};

// Indexed by cursor id, like the offsets below, so the two tables have to be changed together. Id
// 7 has no picture.
const char* const kShippedCursors[] = {
    "assets/interface/cursor/curcor.png",     "assets/interface/cursor/arrowf.png",
    "assets/interface/cursor/glass.png",      "assets/interface/cursor/camera.png",
    "assets/interface/cursor/curcoruse.png",  "assets/interface/cursor/hand.png",
    "assets/interface/cursor/curcoruse_speak.png", nullptr,
    "assets/interface/cursor/penalty.xml",
};
const int kOffsets[9][2] = {{15, 16}, {5, 13}, {5, 16}, {0, 0}, {26, 30}, {16, 25}, {30, 31}, {0, 0}, {13, 30}};

class CursorManager : public ::testing::Test {
protected:
    void SetUp() override {
        TWindowManager::DestroyInstance();
        // The test pictures bear the same file names as the shipped ones. With the caches emptied,
        // a picture loaded by an earlier test cannot be taken for the one this test wrote.
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        // Must be in place before any cursor is registered, because registering also loads the
        // matching system cursor.
        SetSystemCursors(&system);
        for (int& c : gSystemCursors) c = 0;
        gExtraScreenWidth = 0;
        TRenderer::Instance()->SetDrawOrigin(0, 0);
    }
    void TearDown() override {
        // The manager goes first, while the recording cursors are still set; these are a member of
        // the fixture, so the global must let go of them before the fixture ends.
        cursors.reset();
        SetSystemCursors(nullptr);
        gExtraScreenWidth = 0;
        // Registering a cursor hides the system pointer, so it is shown again for whatever runs
        // next.
        TPlatform::Instance()->SetPointerVisible(true);
        TWindowManager::DestroyInstance();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
    }

    // Registers the game's eight cursors (the order of the start-up) from `folder`.
    void RegisterAll(const std::string& folder) {
        // Id 7 is left out, so its slot keeps its starting state: no sprite and offsets of 0.
        SetDataFolder(folder);
        const int order[] = {0, 4, 1, 2, 3, 5, 6, 8};
        for (int id : order) cursors->RegisterCursor(id, kShippedCursors[id], kOffsets[id][0], kOffsets[id][1]);
    }

    // A small picture of one colour per cursor, so a drawing shows which cursor it was.
    void WriteTestCursors() {
        // The red part is id * 20 + 40, different for each id: cursor 0 gives 40, which is
        // 0xFF280000, and cursor 3 gives 100, which is 0xFF640000. The drawing test looks for
        // these values.
        for (int id = 0; id < 9; ++id)
            if (id != 7 && id != 8)
                dir.Write(kShippedCursors[id], testpng::Solid(4, 4, 0xFF000000u | static_cast<uint32_t>(id * 20 + 40) << 16));
        // Three frames of 4 x 4 side by side, red, green and blue, so that the colour drawn tells
        // the frame number.
        dir.Write("assets/interface/cursor/penalty.png", testpng::Encode(12, 4, [](int x, int) {
            return x < 4 ? 0xFFFF0000u : x < 8 ? 0xFF00FF00u : 0xFF0000FFu;
        }));
        dir.Write("assets/interface/cursor/penalty.xml",
                  "<animation image=\"penalty.png\"><frames width=\"4\" height=\"4\"/>"
                  "<sequence name=\"DoAnim\" frames=\"0-2\" ms=\"100\" loop=\"1\"/></animation>");
    }

    // The cursor manager drawn into a 64 x 64 render texture.
    TTextureRef Draw() {
        // RenderSelf is called directly, without a window tree around it, so the picture holds
        // nothing but the cursor.
        TTextureRef target = TTexture::CreateRenderTexture(64, 64, true);
        EXPECT_TRUE(TRenderer::Instance()->BeginRenderTarget(target, true));
        cursors->RenderSelf();
        TRenderer::Instance()->EndRenderTarget();
        return target;
    }
    static uint32_t PixelAt(const TTextureRef& t, int x, int y) { return testsupport::PixelAt(t, x, y); }
    // Counts the pixels whose alpha is not 0. One test cursor gives 4 * 4 = 16, so a cursor cut
    // off at an edge or drawn twice in different places would show in the number.
    static int OpaqueCount(const TTextureRef& t) {
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) n += (PixelAt(t, x, y) >> 24) != 0;
        return n;
    }

    // The clock moves only when a test moves it, so the penalty animation does not run on between
    // two drawings.
    TManualTime time{1000};
    testsupport::TempDir dir;
    TRecordingCursors system;
    // Held by pointer so that a test can end the manager early and look at what its destructor
    // did.
    std::unique_ptr<TQECursorManager> cursors{new TQECursorManager};
};

TEST_F(CursorManager, StartsHiddenWithNoCursor) {
    EXPECT_FALSE(cursors->locked);
    EXPECT_EQ(cursors->position, TVec2(0, 0));
    EXPECT_EQ(cursors->currentCursor, -1);
    EXPECT_TRUE(cursors->customCursor);
    EXPECT_TRUE(cursors->hidden);
    for (const SCursorSlot& slot : cursors->slots) EXPECT_FALSE(slot.sprite);
    TQECursorManager::SetInstance(cursors.get());
    EXPECT_EQ(TQECursorManager::GetInstance(), cursors.get());
    EXPECT_EQ(gCursorManager, cursors.get());
    TQECursorManager::SetInstance(nullptr);
}

TEST_F(CursorManager, ShippedCursorsLoad) {
    // Set before registering, since that is when the manager takes its size: 1024 + 256 gives the
    // 1280 expected below.
    gExtraScreenWidth = 256;
    RegisterAll(testsupport::SourceDataDir());
    EXPECT_EQ(cursors->GetWidth(), 1280);
    EXPECT_EQ(cursors->GetHeight(), 768);
    EXPECT_FALSE(TPlatform::Instance()->IsPointerVisible());
    for (int id = 0; id < 9; ++id) {
        const SCursorSlot& slot = cursors->slots[id];
        EXPECT_EQ(slot.offsetX, kOffsets[id][0]) << id;
        EXPECT_EQ(slot.offsetY, kOffsets[id][1]) << id;
        if (id == 7) {
            EXPECT_FALSE(slot.sprite);
            EXPECT_EQ(gSystemCursors[7], 0);
            continue;
        }
        ASSERT_TRUE(slot.sprite) << id;
        const TTextureRef picture = slot.sprite->GetTexture();
        ASSERT_TRUE(picture) << kShippedCursors[id];
        EXPECT_GT(picture->GetWidth(), 0) << id;
    }
    // The cast tells the two kinds of cursor apart: the .xml file gives an animated sprite that is
    // already playing, while the cast of a .png cursor gives nothing.
    const TAnimatedSpriteRef penalty = TAnimatedSprite::Cast(cursors->slots[8].sprite);
    ASSERT_TRUE(penalty);
    EXPECT_GT(penalty->GetFrameCount(), 1);
    EXPECT_EQ(penalty->GetSequenceName(), "DoAnim");
    EXPECT_TRUE(penalty->IsPlaying());
    EXPECT_FALSE(TAnimatedSprite::Cast(cursors->slots[0].sprite));
    // Hand for leaving, close-ups, holding an item and use; the no-sign for the penalty.
    const int kinds[9] = {kSystemCursorArrow, kSystemCursorHand, kSystemCursorHand, kSystemCursorArrow,
                          kSystemCursorHand,  kSystemCursorHand, kSystemCursorArrow, 0, kSystemCursorNo};
    for (int id = 0; id < 9; ++id) EXPECT_EQ(gSystemCursors[id], kinds[id]) << id;
}

TEST_F(CursorManager, RegisterIgnoresBadIdsAndUnknownFiles) {
    WriteTestCursors();
    SetDataFolder(dir.Path());
    // The ids run from 0 to 8, so 9 and -1 are the nearest values on either side. They fill no
    // slot, yet the manager still takes its size from the call.
    cursors->RegisterCursor(9, "assets/interface/cursor/curcor.png", 1, 1);
    cursors->RegisterCursor(-1, "assets/interface/cursor/curcor.png", 1, 1);
    EXPECT_EQ(cursors->GetWidth(), 1024);  // resized all the same
    cursors->RegisterCursor(3, "assets/interface/cursor/camera.png", 0, 0);
    const TSpriteRef camera = cursors->slots[3].sprite;
    // With an unknown file ending the old sprite stays, but the new offsets 7 and 8 are taken
    // over, so a slot can end up with a mix of both calls.
    cursors->RegisterCursor(3, "assets/interface/cursor/camera.bmp", 7, 8);  // neither kind
    EXPECT_EQ(cursors->slots[3].sprite, camera);
    EXPECT_EQ(cursors->slots[3].offsetX, 7);
    testsupport::LogCapture log;
    // A missing file is logged once and does not stop the rest of the registration: the system
    // cursor of id 6 is still loaded.
    cursors->RegisterCursor(6, "assets/interface/cursor/missing.xml", 0, 0);
    EXPECT_EQ(log.Count("missing.xml"), 1);
    EXPECT_EQ(gSystemCursors[6], kSystemCursorArrow);  // loaded regardless
}

TEST_F(CursorManager, CursorChoiceAndLocking) {
    cursors->SetCursor(5);
    EXPECT_EQ(cursors->currentCursor, 5);
    // A bad id is ignored and leaves 5 in place, unlike -1 below, which is a valid choice and
    // means no cursor.
    for (int bad : {9, -2, 100}) {
        cursors->SetCursor(bad);
        EXPECT_EQ(cursors->currentCursor, 5) << bad;
    }
    cursors->SetCursor(-1);
    EXPECT_EQ(cursors->currentCursor, -1);

    cursors->SetCursor(8);
    cursors->UpdatePosition(TVec2(10, 20));
    EXPECT_FALSE(cursors->hidden);
    // The lock holds three things at once: the cursor chosen, its position and its being visible.
    // The same calls take effect again once it is lifted, which shows that they were ignored and
    // not kept for later.
    cursors->locked = true;
    cursors->SetCursor(0);
    cursors->UpdatePosition(TVec2(30, 40));
    cursors->OnMouseLeave();
    EXPECT_EQ(cursors->currentCursor, 8);
    EXPECT_EQ(cursors->position, TVec2(10, 20));
    EXPECT_FALSE(cursors->hidden);
    cursors->locked = false;
    cursors->UpdatePosition(TVec2(30, 40));
    EXPECT_EQ(cursors->position, TVec2(30, 40));
    cursors->OnMouseLeave();
    EXPECT_TRUE(cursors->hidden);
    EXPECT_TRUE(TWindowManager::Instance()->IsRedrawRequested());
}

TEST_F(CursorManager, DrawsTheCurrentCursorAtItsOffset) {
    WriteTestCursors();
    RegisterAll(dir.Path());
    cursors->SetCursor(0);
    // Hidden until the pointer moved.
    EXPECT_EQ(OpaqueCount(Draw()), 0);
    cursors->UpdatePosition(TVec2(20, 10));
    TTextureRef drawn = Draw();
    // The 4 x 4 picture is centred at (20 + 15, 10 + 16): pixels 33..36, 24..27.
    EXPECT_EQ(OpaqueCount(drawn), 16);
    EXPECT_EQ(PixelAt(drawn, 33, 24), 0xFF280000u);
    EXPECT_EQ(PixelAt(drawn, 36, 27), 0xFF280000u);
    // The camera has no offset: centred on the pointer.
    cursors->SetCursor(3);
    // Still at pointer position (20, 10): without an offset the 4 x 4 picture covers 18 to 21
    // across and 8 to 11 down, and the two corners are checked.
    drawn = Draw();
    EXPECT_EQ(PixelAt(drawn, 18, 8), 0xFF640000u);
    EXPECT_EQ(PixelAt(drawn, 21, 11), 0xFF640000u);
    EXPECT_EQ(OpaqueCount(drawn), 16);
    // Id 7 has nothing to show; -1 neither.
    cursors->SetCursor(7);
    EXPECT_EQ(OpaqueCount(Draw()), 0);
    cursors->SetCursor(-1);
    EXPECT_EQ(OpaqueCount(Draw()), 0);
    // The penalty animation shows the frame it is told to.
    cursors->SetCursor(8);
    cursors->SetCursorFrame(8, 2);
    cursors->SetCursorFrame(0, 2);  // a still image: nothing happens
    drawn = Draw();
    // Frame 2 is the blue one. Its centre lies at (20 + 13, 10 + 30) = (33, 40), which is the
    // pixel read.
    EXPECT_EQ(PixelAt(drawn, 20 + 13, 10 + 30), 0xFF0000FFu);
    cursors->SetCursorFrame(8, 1);
    // Going back to frame 1 gives green, so the frame follows the call and is not just stuck at
    // the last one.
    EXPECT_EQ(PixelAt(Draw(), 20 + 13, 10 + 30), 0xFF00FF00u);
    // Custom cursor off: nothing drawn at all.
    cursors->customCursor = false;
    cursors->SetCursor(0);
    EXPECT_EQ(OpaqueCount(Draw()), 0);
}

TEST_F(CursorManager, SystemCursorFollowsTheIdWhileTheCustomCursorIsOff) {
    WriteTestCursors();
    RegisterAll(dir.Path());
    // Id 2 is one of the cursors that map to the system hand, which is the kind expected below.
    cursors->SetCursor(2);
    cursors->UpdatePosition(TVec2(5, 5));
    // The custom cursor is on: the system cursor is left alone.
    cursors->ApplySystemCursor();
    EXPECT_TRUE(system.shows.empty());

    cursors->customCursor = false;
    cursors->ApplySystemCursor();
    ASSERT_EQ(system.shows, (std::vector<int>{kSystemCursorHand}));
    // Nothing is shown again while a system cursor is in place, so the call may be repeated
    // freely; Forget is what makes the next one take effect.
    cursors->ApplySystemCursor();  // one is in place
    EXPECT_EQ(system.shows.size(), 1u);
    // The engine takes the pointer back after each pointer event; the next call restores it.
    system.Forget();
    cursors->SetCursor(8);
    cursors->ApplySystemCursor();
    EXPECT_EQ(system.shows.back(), kSystemCursorNo);
    system.Forget();
    cursors->SetCursor(7);
    cursors->ApplySystemCursor();
    EXPECT_EQ(system.shows.back(), kSystemCursorNone);  // nothing visible
    // Hidden or no cursor: nothing happens.
    const size_t before = system.shows.size();
    // With no system cursor in place, that reason for doing nothing is ruled out; what remains is
    // the missing cursor in the first call and the hidden state in the second.
    system.Forget();
    cursors->SetCursor(-1);
    cursors->ApplySystemCursor();
    cursors->SetCursor(0);
    cursors->OnMouseLeave();
    cursors->ApplySystemCursor();
    EXPECT_EQ(system.shows.size(), before);
}

TEST_F(CursorManager, DestructorStopsTheAnimatedCursor) {
    WriteTestCursors();
    RegisterAll(dir.Path());
    // The test's own reference keeps the sprite alive after the manager is gone; otherwise there
    // would be nothing left to ask whether it still plays.
    const TAnimatedSpriteRef penalty = TAnimatedSprite::Cast(cursors->slots[8].sprite);
    ASSERT_TRUE(penalty);
    EXPECT_TRUE(penalty->IsPlaying());
    cursors.reset();
    EXPECT_FALSE(penalty->IsPlaying());
}

}  // namespace

// Uses plain new and delete, as the instance pointer does not own the manager: its destructor has
// to clear the pointer, or later callers would reach a deleted object.
TEST(CursorManagerLife, TheInstanceIsForgottenWhenItsWindowDies) {
    TQECursorManager* cursors = new TQECursorManager();
    TQECursorManager::SetInstance(cursors);
    delete cursors;
    EXPECT_EQ(TQECursorManager::GetInstance(), nullptr);
}

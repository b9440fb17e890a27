// Relative pointer mode, warps, and the record of the system cursor in place.
#include "tests/platform/system/PlatformFixture.h"

#include "platform/system/SystemCursors.h"

TEST_F(PlatformTest, RelativeModeMovesALogicalPointer) {
    platform->WarpPointer(100, 200);
    platform->SetPointerMode(1);
    EXPECT_EQ(1, platform->GetPointerMode());
    // The system pointer's own position means nothing now: only the moves count.
    PushMotion(512, 384, 5, -3);
    PushMotion(512, 384, -2000, 4000);  // stays on the screen
    PushButton(true, SDL_BUTTON_LEFT, 512, 384);
    ExpectEvents({{kEventMotion, 0, 105, 197}, {kEventMotion, 0, 0, 767}, {kEventLeftDown, 0, 0, 767}}, UntilIdle());

    platform->SetPointerMode(0);
    PushMotion(30, 40, 999, 999);
    ExpectEvents({{kEventMotion, 0, 30, 40}}, UntilIdle());
}

TEST_F(PlatformTest, WarpSetsThePointerOfLaterEvents) {
    ASSERT_TRUE(platform->SetDisplay(1024, 768, false));
    platform->WarpPointer(321, 123);
    EXPECT_EQ(TVec2(321, 123), platform->GetPointerPosition());
    PushKey(true, SDLK_b);
    std::vector<TPlatformEvent> got = UntilIdle();
    // The warp of a real driver reports a move to the same point first.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(kEventKeyDown, got.back().type);
    EXPECT_EQ(321, got.back().x);
    EXPECT_EQ(123, got.back().y);
}

TEST_F(PlatformTest, PointerEventsTakeTheSystemCursorAwayWhileThePointerIsHidden) {
    TSystemCursors* cursors = SystemCursors();
    EXPECT_EQ(kSystemCursorHand, cursors->Load(kSystemCursorHand));
    EXPECT_EQ(kSystemCursorNone, cursors->Load(42));

    // Visible pointer: what is shown stays shown.
    cursors->Show(kSystemCursorHand);
    PushMotion(3, 3);
    Next();
    EXPECT_EQ(kSystemCursorHand, cursors->Shown());

    platform->SetPointerVisible(false);
    EXPECT_EQ(kSystemCursorNone, cursors->Shown());
    cursors->Show(kSystemCursorNo);
    PushKey(true, SDLK_x);  // not a pointer event
    EXPECT_EQ(kEventKeyDown, Next().type);
    EXPECT_EQ(kSystemCursorNo, cursors->Shown());
    PushButton(true, SDL_BUTTON_LEFT, 4, 4);
    EXPECT_EQ(kEventLeftDown, Next().type);
    EXPECT_EQ(kSystemCursorNone, cursors->Shown());
    cursors->Show(kSystemCursorNone);
    EXPECT_EQ(kSystemCursorNone, cursors->Shown());
}

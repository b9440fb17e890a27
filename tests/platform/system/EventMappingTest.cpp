// SDL events in, platform events out: one per fetch, in logical coordinates.
#include "tests/platform/system/PlatformFixture.h"

#include "platform/system/PlatformKeyCodes.h"
#include "platform/video/VideoBackend.h"

TEST_F(PlatformTest, MouseButtonsWheelAndMotion) {
    // Nearly every push has its own position, so an event that took its neighbour's coordinates
    // would fail the comparison.
    PushMotion(10, 20);
    PushButton(true, SDL_BUTTON_LEFT, 11, 21);
    PushButton(false, SDL_BUTTON_LEFT, 12, 22);
    PushButton(true, SDL_BUTTON_RIGHT, 13, 23);
    PushButton(false, SDL_BUTTON_RIGHT, 13, 23);
    PushButton(true, SDL_BUTTON_MIDDLE, 14, 24);
    PushButton(false, SDL_BUTTON_MIDDLE, 14, 24);
    // It gives no event, yet its position counts: the wheel events below are expected at 15, 25.
    PushButton(true, SDL_BUTTON_X1, 15, 25);  // no code for the extra buttons
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Two steps in one SDL event still give a single wheel-up event; only the sign is carried
    // over.
    wheel.wheel.y = 2;
    Push(wheel);
    wheel.wheel.y = -1;
    Push(wheel);
    wheel.wheel.y = 1;
    // Flipped means that SDL reports the opposite sign, so y = 1 here must come out as wheel down.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);

    ExpectEvents({{kEventMotion, 0, 10, 20},
                  {kEventLeftDown, 0, 11, 21},
                  {kEventLeftUp, 0, 12, 22},
                  {kEventOtherMouse, kMouseRightDown, 13, 23},
                  {kEventOtherMouse, kMouseRightUp, 13, 23},
                  {kEventOtherMouse, kMouseMiddleDown, 14, 24},
                  {kEventOtherMouse, kMouseMiddleUp, 14, 24},
                  {kEventOtherMouse, kMouseWheelUp, 15, 25},  // at the last pointer position
                  {kEventOtherMouse, kMouseWheelDown, 15, 25},
                  {kEventOtherMouse, kMouseWheelDown, 15, 25}},
                 UntilIdle());
}

TEST_F(PlatformTest, PointerPositionsAreLogicalInALargerWindow) {
    // A 2048 x 1536 window shows the 1024 x 768 screen at twice its size.
    ASSERT_TRUE(platform->SetDisplay(1024, 768, false));
    SDL_SetWindowSize(VideoBackendWindow(), 2048, 1536);
    SDL_PumpEvents();
    // The pump brings in what the resize caused and the flush drops it, in that order, so that
    // only the pushed events are compared.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushMotion(400, 300);
    // Halved, 2046 and 1534 give 1023 and 767, the last pixel of the logical screen; the motion's
    // 400, 300 gives 200, 150.
    PushButton(true, SDL_BUTTON_LEFT, 2046, 1534);
    ExpectEvents({{kEventMotion, 0, 200, 150}, {kEventLeftDown, 0, 1023, 767}}, UntilIdle());
}

TEST_F(PlatformTest, WindowEvents) {
    EXPECT_TRUE(platform->IsForeground());
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Activation carries 0 for focus lost and 1 for focus gained. Events without a pointer
    // position have -1, -1.
    ExpectEvents({{kEventPointerLeft, 0, -1, -1}, {kEventActivation, 0, -1, -1}}, UntilIdle());
    EXPECT_FALSE(platform->IsForeground());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);  // nothing the game sees
    // The window's close and SDL's quit each give a close request; the two are not merged.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    ExpectEvents({{kEventActivation, 1, -1, -1}, {kEventCloseRequested, 0, -1, -1}, {kEventCloseRequested, 0, -1, -1}},
                 UntilIdle());
    EXPECT_TRUE(platform->IsForeground());
}

TEST_F(PlatformTest, KeysWithSynthesisedCharacters) {
    // A letter gives only its key events here, as its character comes from text input. Escape,
    // Backspace and Return also give a character right after the key down, while the arrow and
    // function keys give none.
    PushKey(true, SDLK_a, KMOD_LSHIFT);
    PushKey(false, SDLK_a);
    PushKey(true, SDLK_ESCAPE);
    PushKey(true, SDLK_BACKSPACE, 0, true);  // a held key repeats its character too
    PushKey(true, SDLK_RETURN);
    // The keypad's Enter is reported with the same code as Return.
    PushKey(true, SDLK_KP_ENTER, KMOD_LCTRL);
    PushKey(true, SDLK_LEFT);
    PushKey(true, SDLK_F3);
    PushKey(true, SDLK_CAPSLOCK);  // no code: nothing
    const std::vector<TPlatformEvent> got = UntilIdle();
    ExpectEvents({{kEventKeyDown, 'a', -1, -1},
                  {kEventKeyUp, 'a', -1, -1},
                  {kEventKeyDown, kKeyEscape, -1, -1},
                  {kEventCharacter, kKeyEscape, -1, -1},
                  {kEventKeyDown, kKeyBackspace, -1, -1},
                  {kEventCharacter, kKeyBackspace, -1, -1},
                  {kEventKeyDown, kKeyReturn, -1, -1},
                  {kEventCharacter, kKeyReturn, -1, -1},
                  {kEventKeyDown, kKeyReturn, -1, -1},
                  {kEventCharacter, kKeyReturn, -1, -1},
                  {kEventKeyDown, kKeyLeft, -1, -1},
                  {kEventKeyDown, kKeyF1 + 2, -1, -1}},
                 got);
    // Keeps the indexes below inside the vector when the count is wrong. Entry 0 is the shifted
    // letter and entry 8 the keypad Enter with Ctrl.
    if (got.size() == 12) {
        EXPECT_EQ(kModShift, got[0].modifiers);
        EXPECT_EQ(kModCtrl, got[8].modifiers);
    }
}

TEST_F(PlatformTest, TextInputGivesOneCharacterPerFetch) {
    // One SDL event holds three characters in UTF-8: one byte for a, two for 0xE9 and four for
    // 0x1F600. Each fetch must give one whole code point, so the rest has to wait between fetches.
    PushText("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(kEventCharacter, Next().type);
    TPlatformEvent e = Next();
    EXPECT_EQ(kEventCharacter, e.type);
    EXPECT_EQ(0xE9, e.code);
    e = Next();
    EXPECT_EQ(kEventCharacter, e.type);
    EXPECT_EQ(0x1F600, e.code);
    // Idle straight after the third character shows that nothing was left over from the text.
    EXPECT_EQ(kEventIdle, Next().type);
}

TEST_F(PlatformTest, AltEnterAsksForFullScreenAndDoesNotSwitch) {
    ASSERT_TRUE(platform->SetDisplay(1024, 768, false));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Either Alt with either Enter asks once, so three pushes give two requests. No key down or
    // character is expected for them.
    PushKey(true, SDLK_RETURN, KMOD_LALT);
    PushKey(true, SDLK_RETURN, KMOD_LALT, true);  // held: asks once
    PushKey(true, SDLK_KP_ENTER, KMOD_RALT);
    ExpectEvents({{kEventFullScreenToggle, 0, -1, -1}, {kEventFullScreenToggle, 0, -1, -1}}, UntilIdle());

    int w = 0, h = 0;
    // Starts as true, so the false checked below must have come from QueryDisplay.
    bool fullscreen = true;
    ASSERT_TRUE(platform->QueryDisplay(w, h, fullscreen));
    EXPECT_FALSE(fullscreen);
    // SDL's own window flag is checked too, besides what the platform reports.
    EXPECT_EQ(0u, SDL_GetWindowFlags(VideoBackendWindow()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(1024, w);
    EXPECT_EQ(768, h);
}

TEST_F(PlatformTest, ForegroundUnderTheDummyDriver) {
    ASSERT_TRUE(platform->SetDisplay(1024, 768, false));
    // The types are ignored; fetching lets the platform handle any focus events of the new window
    // before the state is read.
    for (int i = 0; i < 5; ++i) Next();  // whatever SDL reports about the new window
    EXPECT_TRUE(platform->IsForeground());
}

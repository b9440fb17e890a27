// The game window's picture: the room (or black while the intro gate is shut) under the
// mini-games, and the snapshot it cross-fades from over everything.
#include "GameWindowFixture.h"

using namespace gamewindowtest;

namespace {

// A 1024 x 768 picture of one colour.
TTextureRef SolidPicture(uint32_t argb) {
    std::vector<TPackedColor> pixels(1024 * 768);
    for (TPackedColor& p : pixels)
        p.argb = argb;
    return TTexture::CreateFromPixels(1024, 768, pixels.data());
}

}  // namespace

TEST_F(GameWindowTest, SmallAndLargeGamesAreDrawnOverTheRoom) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);

    TTextureRef picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 2, 2), kRed) << "the room";
    EXPECT_TRUE(log.empty()) << "no game shown, none drawn";

    for (const char* game : {"Lock", "Disguise"}) {
        StartGame(game, true);
        log.clear();
        picture = Render(window);
        // The game saw the room already drawn under it, and nothing covers the game.
        EXPECT_EQ((std::vector<std::string>{std::string(game) + ":draw(1.00,ffff0000)"}), log) << game;
        EXPECT_EQ(TexturePixel(picture, 25, 25), kGreen) << game;
    }
}

TEST_F(GameWindowTest, WhileTheGateIsShutTheSceneIsBlackAndTheRoomIsNotDrawn) {
    SetConfig("gamename", "Fernlow");
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    ASSERT_FALSE(window->IsRoomShown());
    StartGame("Lock", true);
    log.clear();

    TTextureRef picture = Render(window);
    EXPECT_EQ(TexturePixel(picture, 2, 2), kOpaqueBlack);
    EXPECT_EQ(TexturePixel(picture, 815, 767), kOpaqueBlack);
    EXPECT_EQ(TexturePixel(picture, 816, 0), kOpaqueBlack) << "the HUD's side is opaque too";
    EXPECT_EQ((std::vector<std::string>{"Lock:draw(1.00,ff000000)"}), log) << "the game lies over the black";
}

// Nothing of the window below (the loading screen with its title) may show through the shown
// game window: the HUD's side is black until the HUD draws there, and a room whose pictures
// leave gaps lies on black.
TEST_F(GameWindowTest, ShownWindowIsOpaqueOverTheWholeScreen) {
    data.Write("levels/bare/level.cfg", "hall\n\n\n\n\n-\n");
    for (const char* level : {"test", "bare"}) {
        SCOPED_TRACE(level);
        rooms.LoadLevel(level);
        TQEGameWindow* window = OpenGameWindow();
        ASSERT_NE(window, nullptr);
        ShowFully(window);
        const TTextureRef picture = Render(window);
        for (int y = 0; y < 768; y += 64) {
            for (int x = 0; x < 1024; x += 48) EXPECT_EQ(TexturePixel(picture, x, y) >> 24, 0xFFu) << x << "," << y;
            EXPECT_EQ(TexturePixel(picture, 1023, y), kOpaqueBlack) << "the HUD's side at " << y;
            EXPECT_EQ(TexturePixel(picture, 816, y), kOpaqueBlack) << "the HUD's side at " << y;
        }
        EXPECT_EQ(TexturePixel(picture, 815, 767) >> 24, 0xFFu);
        manager->CloseWindow(window);
        rooms.UnloadRooms();
    }
}

TEST_F(GameWindowTest, FadingInTheOldPictureFadesAwayOverTheScene) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    window->SetSnapshot(SolidPicture(kBlue));
    window->currentAlpha = 0.25f;  // fading in

    EXPECT_FLOAT_EQ(window->GetSnapshotAlpha(), 0.75f);
    const uint32_t c = TexturePixel(Render(window), 2, 2);
    EXPECT_NEAR(Channel(c, 16), 64, 3) << "a quarter of the red room";
    EXPECT_NEAR(Channel(c, 0), 191, 3) << "three quarters of the snapshot";
    EXPECT_EQ(Channel(c, 24), 255);
}

TEST_F(GameWindowTest, FadingOutOnlyTheSnapshotIsDrawnAtTheWindowsAlpha) {
    LoadRooms();
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ShowFully(window);
    StartGame("Disguise", true);
    window->CloseFade("CloseWindow()");
    Step(window, 16);
    window->currentAlpha = 0.4f;

    // Without a snapshot nothing at all is drawn.
    log.clear();
    EXPECT_EQ(window->GetSnapshotAlpha(), 0.0f);
    EXPECT_EQ(TexturePixel(Render(window), 2, 2), 0u);
    EXPECT_TRUE(log.empty());

    window->SetSnapshot(SolidPicture(kBlue));
    EXPECT_FLOAT_EQ(window->GetSnapshotAlpha(), 0.4f);
    const uint32_t c = TexturePixel(Render(window), 2, 2);
    EXPECT_NEAR(Channel(c, 24), 102, 3) << "the snapshot alone, at 0.4";
    EXPECT_EQ(Channel(c, 16), 0) << "no room under it";
    EXPECT_TRUE(log.empty()) << "no game drawn";
}

TEST_F(GameWindowTest, SnapshotAlphaFollowsTheFade) {
    TQEGameWindow* window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    struct {
        float current, target;
        bool snapshot;
        float expected;
    } cases[] = {
        {0.0f, 1.0f, true, 1.0f},  {0.6f, 1.0f, true, 0.4f}, {1.0f, 1.0f, true, 0.0f},
        {0.7f, 0.0f, true, 0.7f},  {0.0f, 0.0f, true, 0.0f}, {0.5f, 1.0f, false, 0.0f},
        {0.5f, 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        window->currentAlpha = c.current;
        window->targetAlpha = c.target;
        window->SetSnapshot(c.snapshot ? TTexture::CreateRenderTexture(4, 4, true) : TTextureRef());
        EXPECT_FLOAT_EQ(window->GetSnapshotAlpha(), c.expected)
            << "current " << c.current << " target " << c.target << " snapshot " << c.snapshot;
    }
}

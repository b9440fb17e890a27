// The loading screen on a hand-driven clock: it fades in, calls the staged loader once per
// 16 ms step, waits for its animation's cycle, opens "scripts/game.lua" above itself with a
// picture of itself, and loads the next level when the game window has closed.
#include <functional>
#include <string>
#include <vector>

#include "platform/text/TTextLayout.h"
#include "platform/video/TRenderer.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

class LoadingScreen : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("scripts/loading.lua", "CreateWindow{ type = 'LoadingWindow', name = 'loading', x = 0, y = 0, w = 1024, h = 768 }");
        data.Write("scripts/game.lua", "CreateWindow{ type = 'QEGameWindow', name = 'GameWindow', x = 0, y = 0, w = 1024, h = 768 }");
        data.Write("texts/texts.txt", "Load_text = Loading...\nlevel1_loading = First\nlevel2_loading = Second\n");
        TPlatform::Instance()->LoadTextTable();
    }
    void SetAnimation(int msPerFrame, bool loop = false) {
        roomstest::WriteAnimation(data, "assets/menu/anims/loading.xml", msPerFrame, loop);
    }
    TKAZ_LoadingWindow* Open() {
        EXPECT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        return WindowCast<TKAZ_LoadingWindow>(Find("loading"));
    }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
};

TEST_F(LoadingScreen, LoadsOneStepPerAnimationStepOnlyOnceFullyShown) {
    SetAnimation(20);  // 80 ms: it ends and restarts several times during the loading
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(manager->TopModal(), loading);

    // Fading in (about 333 ms): no loading yet.
    for (int i = 0; i < 15; ++i) {
        Idle();
        ASSERT_LT(loading->currentAlpha, 1.0f);
        EXPECT_EQ(gGameContext.loadStep, 0);
    }
    ASSERT_TRUE(IdleUntil([&] { return loading->currentAlpha == 1.0f; }));
    EXPECT_EQ(gGameContext.loadStep, 1) << "the step that reaches alpha 1 loads already";

    // One call per step: 18 calls that do work or wait, the 19th reports the level loaded.
    for (int expected = 2; expected <= 18; ++expected) {
        Idle();
        ASSERT_EQ(gGameContext.loadStep, expected);
        ASSERT_EQ(Game(), nullptr);
    }
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }, 20));
    EXPECT_EQ(gGameContext.loadStep, 18);
    EXPECT_TRUE(gGameContext.LoadStep()) << "further calls report done without work";
    EXPECT_EQ(gGameContext.loadStep, 18);

    // The game window is the new top modal window and fades in from the loading screen's picture.
    EXPECT_EQ(manager->TopModal(), Game());
    ASSERT_TRUE(Game()->snapshot);
    EXPECT_EQ(Game()->snapshot->GetWidth(), 1024);
    EXPECT_EQ(Game()->snapshot->GetHeight(), 768);
    EXPECT_EQ(loading->loadingAnim->GetCurrentFrame(), 0);
}

TEST_F(LoadingScreen, GameOpensOnlyAfterTheAnimationCycleEnds) {
    SetAnimation(200);  // 800 ms, far longer than the 19 loading steps (about 300 ms)
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_TRUE(IdleUntil([&] { return gGameContext.loadStep == 18; }));
    const uint32_t loaded = time.Now();
    ASSERT_TRUE(loading->loadingAnim->IsPlaying(-1));
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }, 100));
    EXPECT_GE(time.Now() - loaded, 400u) << "the level was loaded long before the cycle ended";
    EXPECT_FALSE(loading->loadingAnim->IsPlaying(-1));
}

// A looping animation never stops playing: one cycle of its frames counts as its end, so the
// game opens at the end of the cycle that runs when the level is loaded, not never.
TEST_F(LoadingScreen, LoopingAnimationHandsOverAfterItsCycle) {
    for (int msPerFrame : {20, 200}) {  // cycles of 80 ms (many during the loading) and of 800 ms
        SCOPED_TRACE(msPerFrame);
        SetAnimation(msPerFrame, true);
        TAnimatedTexture::ClearCache();
        gGameContext.ResetLevel();
        TKAZ_LoadingWindow* loading = Open();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(IdleUntil([&] { return gGameContext.loadStep == 18; }));
        const uint32_t loaded = time.Now();
        ASSERT_TRUE(loading->loadingAnim->IsPlaying(-1));
        ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }, 100)) << "the game never opened";
        if (msPerFrame == 200) {
            EXPECT_GE(time.Now() - loaded, 400u) << "it opened before the cycle ended";
        }
        EXPECT_TRUE(loading->loadingAnim->IsPlaying(-1)) << "it loops on under the game";
        manager->CloseWindow(Game());
        manager->CloseWindow(loading);
        Idle();
        ASSERT_EQ(Find("loading"), nullptr);
    }
}

TEST_F(LoadingScreen, MissingGameWindowIsLoggedOnceWhileRetrying) {
    SetAnimation(10);
    data.Write("scripts/game.lua", "-- makes nothing\n");
    testsupport::LogCapture log;
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_TRUE(IdleUntil([&] { return gGameContext.loadStep == 18; }));
    for (int i = 0; i < 30; ++i) Idle();
    EXPECT_EQ(log.Count("made no window \"GameWindow\""), 1);
    EXPECT_EQ(manager->TopModal(), loading) << "the loading screen stays on top and retries";

    // Once the script is mended the next retry opens the game.
    data.Write("scripts/game.lua", "CreateWindow{ type = 'QEGameWindow', name = 'GameWindow', x = 0, y = 0, w = 1024, h = 768 }");
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }, 10));
    EXPECT_EQ(log.Count("made no window \"GameWindow\""), 1);
}

TEST_F(LoadingScreen, LoadsTheNextLevelWhenTheGameWindowCloses) {
    SetAnimation(10);
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    loading->RenderSelf();
    EXPECT_NE(loading->titleText->GetText().Find("First"), -1);

    // A level exit named the next level; the game window closes and takes the level with it.
    gGameContext.SetLevelName("level2");
    manager->CloseWindow(Game());
    Idle();
    EXPECT_EQ(Game(), nullptr);
    EXPECT_EQ(manager->TopModal(), loading);
    ASSERT_TRUE(IdleUntil([&] { return gGameContext.loadStep > 0; }, 5)) << "loading starts again from step 0";
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    EXPECT_EQ(WindowCast<TKAZ_LoadingWindow>(Find("loading")), loading) << "the same loading screen";

    loading->RenderSelf();
    EXPECT_EQ(loading->levelName, "level2");
    EXPECT_NE(loading->titleText->GetText().Find("Second"), -1);
}

TEST_F(LoadingScreen, WithASnapshotOnlyTheSnapshotIsDrawn) {
    SetAnimation(10);
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_TRUE(IdleUntil([&] { return loading->currentAlpha == 1.0f; }));
    TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
    auto drawAndRead = [&](int x, int y) {
        TRenderer* r = TRenderer::Instance();
        EXPECT_TRUE(r->BeginRenderTarget(target, true));
        loading->RenderSelf();
        std::vector<TPackedColor> px;
        EXPECT_TRUE(r->ReadPixels(TIntRect(x, y, x + 1, y + 1), px));
        r->EndRenderTarget();
        return px.empty() ? 0u : px[0].argb;
    };
    data.Write("assets/interface/black.png", testpng::Solid(8, 8, 0xFF000000u));
    TTexture::ClearCache();
    loading->blackTexture = TTexture::Get("assets/interface/black");
    EXPECT_EQ(drawAndRead(20, 20), 0xFF000000u) << "the black picture covers the screen";

    std::vector<TPackedColor> red(1024 * 768, TPackedColor(0xFFFF0000u));
    loading->SetSnapshot(TTexture::CreateFromPixels(1024, 768, red.data()));
    EXPECT_EQ(drawAndRead(20, 20), 0xFFFF0000u);
    EXPECT_EQ(drawAndRead(442, 696), 0xFFFF0000u) << "no animation over the snapshot";

    // The snapshot fades with the window.
    loading->currentAlpha = 0.5f;
    const uint32_t half = drawAndRead(20, 20);
    EXPECT_NEAR(static_cast<int>((half >> 24) & 0xFF), 128, 3);
}

// A picture of one colour is filled where it would be scaled (the software renderer scales a
// copy reaching past the screen through a surface of its whole size): the pixels must be the
// ones the scaled picture gives, at every alpha, and any other picture is still drawn scaled.
TEST_F(LoadingScreen, TheBlackPictureShowsAsTheScaledPictureWould) {
    SetAnimation(10);
    TKAZ_LoadingWindow* loading = Open();
    ASSERT_TRUE(IdleUntil([&] { return loading->currentAlpha == 1.0f; }));
    TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
    TRenderer* r = TRenderer::Instance();
    // Away from the texts and the animation.
    const std::vector<TIntPoint> points{{0, 0}, {20, 20}, {900, 600}, {700, 100}, {1023, 767}};
    auto read = [&](const std::function<void()>& draw) {
        std::vector<uint32_t> out;
        EXPECT_TRUE(r->BeginRenderTarget(target, true));
        r->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0.2f, 0.6f, 1.0f, 1.0f));
        draw();
        for (const TIntPoint& p : points) {
            std::vector<TPackedColor> px;
            EXPECT_TRUE(r->ReadPixels(TIntRect(p.x, p.y, p.x + 1, p.y + 1), px));
            out.push_back(px.empty() ? 0u : px[0].argb);
        }
        r->EndRenderTarget();
        return out;
    };
    struct SCase {
        const char* what;
        uint32_t colour;
        float alpha;
    } cases[] = {
        {"opaque black", 0xFF000000u, 1.0f},
        {"opaque black, half faded", 0xFF000000u, 0.5f},
        {"a translucent grey, faded", 0x80406080u, 0.3f},
        {"fully faded", 0xFF000000u, 0.0f},
    };
    for (const SCase& c : cases) {
        data.Write("assets/interface/plain.png", testpng::Solid(8, 8, c.colour));
        TTexture::ClearCache();
        loading->blackTexture = TTexture::Get("assets/interface/plain");
        loading->currentAlpha = c.alpha;
        const std::vector<uint32_t> scaled = read([&] {
            r->Begin2d();
            loading->blackTexture->DrawSprite(512.0f, 384.0f, c.alpha, 204.8f, 0.0f, 0);
            r->End2d();
        });
        const std::vector<uint32_t> shown = read([&] { loading->RenderSelf(); });
        for (size_t i = 0; i < points.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(static_cast<int>((shown[i] >> shift) & 0xFF), static_cast<int>((scaled[i] >> shift) & 0xFF), 1)
                    << c.what << " at (" << points[i].x << ", " << points[i].y << ")";
    }

    // Not one colour: white on its left half. Screen x 20 lies on its second column, 700 on its
    // sixth.
    data.Write("assets/interface/halves.png",
               testpng::Encode(8, 8, [](int x, int) { return x < 4 ? 0xFFFFFFFFu : 0xFF000000u; }));
    TTexture::ClearCache();
    loading->blackTexture = TTexture::Get("assets/interface/halves");
    loading->currentAlpha = 1.0f;
    const std::vector<uint32_t> shown = read([&] { loading->RenderSelf(); });
    EXPECT_EQ(shown[1], 0xFFFFFFFFu);
    EXPECT_EQ(shown[3], 0xFF000000u);
}

TEST(LoadingTemplate, TextIsCutSoTheMarkupStaysWhole) {
    const std::string longText(2000, 'x');
    const TSharedString out = FormatIntoTemplate("<font size='30'>%s</font>", longText);
    EXPECT_EQ(out.Length(), 1023);
    EXPECT_EQ(out.Find("</font>"), 1023 - 7);
    EXPECT_EQ(FormatIntoTemplate("<b>%s</b>", "Hi"), "<b>Hi</b>");
}

}  // namespace

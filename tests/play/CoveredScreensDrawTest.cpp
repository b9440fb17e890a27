// What the draw pass leaves out under a fully shown screen: nothing that could show. Each frame
// of the loading screen and the game window, fading or shown, is drawn twice into a picture, once
// by the pass and once window by window with nothing left out, and the two must be identical.
#include <string>
#include <vector>

#include "tests/frame/TestPng.h"
#include "platform/video/TRenderer.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

const uint32_t kRed = 0xFFFF0000u;
const uint32_t kBlue = 0xFF0000FFu;

// The screen under the loading screen, as the title screen lies under it in the game: a red
// rectangle over the whole root.
class TRedScreen : public TWindow {
public:
    void RenderSelf() override {
        ++draws;
        TRenderer::Instance()->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(1, 0, 0, 1));
    }
    int draws = 0;
};

class TCountingLoadingWindow : public TKAZ_LoadingWindow {
public:
    static TWindow* Make() { return new TCountingLoadingWindow; }
    void RenderSelf() override {
        ++draws;
        TKAZ_LoadingWindow::RenderSelf();
    }
    int draws = 0;
};

TTextureRef SolidPicture(uint32_t argb) {
    std::vector<TPackedColor> pixels(1024 * 768);
    for (TPackedColor& p : pixels) p.argb = argb;
    return TTexture::CreateFromPixels(1024, 768, pixels.data());
}

class CoveredScreens : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("assets/interface/black.png", testpng::Solid(8, 8, 0xFF000000u));
        data.Write("texts/texts.txt", "Load_text = Loading...\nlevel1_loading = First\n");
        TPlatform::Instance()->LoadTextTable();
        // The game window's effects, empty.
        data.Write("fx/object_get.lua", "");
        data.Write("fx/place.lua", "");
        data.Write("scripts/loading.lua", "CreateWindow{ type = 'LoadingWindow', name = 'loading', x = 0, y = 0, w = 1024, h = 768 }");
        data.Write("scripts/game.lua", "CreateWindow{ type = 'QEGameWindow', name = 'GameWindow', x = 0, y = 0, w = 1024, h = 768 }");
        manager->RegisterWindowClass("LoadingWindow", &TCountingLoadingWindow::Make);
        target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderHooks hooks;
        // As the renderer's frame: cleared to opaque black, drawn, finished.
        hooks.beginFrame = [this] {
            TRenderer::Instance()->BeginRenderTarget(target, true);
            TRenderer::Instance()->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0, 0, 0, 1));
        };
        hooks.endFrame = [] { TRenderer::Instance()->EndRenderTarget(); };
        hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
        manager->SetRenderHooks(hooks);

        under = new TRedScreen;
        under->Resize(1024, 768);
        manager->PushModal(under);
        EXPECT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        // Made by its factory above, so the loading screen on top is one.
        loading = static_cast<TCountingLoadingWindow*>(WindowCast<TKAZ_LoadingWindow>(manager->TopModal()));
        ASSERT_NE(loading, nullptr);
    }

    TQEGameWindow* OpenGame() {
        EXPECT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/game.lua')"));
        return WindowCast<TQEGameWindow>(manager->TopModal());
    }

    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> out;
        TPackedColor* pixels = nullptr;
        int pitch = 0;
        if (!target->LockPixels(pixels, pitch)) return out;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) out.push_back(pixels[y * pitch + x].argb);
        target->UnlockPixels();
        return out;
    }
    // The frame as every window draws it, nothing left out.
    std::vector<uint32_t> EveryWindowDrawn() {
        TRenderer* renderer = TRenderer::Instance();
        renderer->BeginRenderTarget(target, true);
        renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0, 0, 0, 1));
        manager->DrawWindowTree(manager->GetRoot());
        renderer->EndRenderTarget();
        return Pixels();
    }
    // The frame of the pass, counting the draws of the two screens under the top.
    std::vector<uint32_t> PassDrawn() {
        under->draws = loading->draws = 0;
        manager->DrawAll();
        return Pixels();
    }

    TTextureRef target;
    TRedScreen* under = nullptr;
    TCountingLoadingWindow* loading = nullptr;
};

struct SFrame {
    const char* name;
    float loadingAlpha, loadingTarget;
    bool loadingSnapshot;
    bool game;
    float gameAlpha, gameTarget;
    bool underDrawn, loadingDrawn;
};

TEST_F(CoveredScreens, FramesLookAsWithEveryWindowDrawn) {
    const SFrame frames[] = {
        {"loading screen fading in", 0.5f, 1.0f, false, false, 0, 0, true, true},
        {"loading screen shown", 1.0f, 1.0f, false, false, 0, 0, false, true},
        {"loading screen fading out", 0.7f, 0.0f, false, false, 0, 0, true, true},
        {"loading screen shown with the game's last picture", 1.0f, 1.0f, true, false, 0, 0, true, true},
        {"game cross-fading in from the loading screen", 1.0f, 1.0f, false, true, 0.4f, 1.0f, false, true},
        {"game shown", 1.0f, 1.0f, false, true, 1.0f, 1.0f, false, false},
        {"game fading out into its last picture", 1.0f, 1.0f, false, true, 0.6f, 0.0f, false, true},
        {"game fading out over a loading screen fading in", 0.5f, 1.0f, false, true, 0.6f, 0.0f, true, true},
    };
    for (const SFrame& f : frames) {
        SCOPED_TRACE(f.name);
        loading->currentAlpha = f.loadingAlpha;
        loading->targetAlpha = f.loadingTarget;
        loading->SetSnapshot(f.loadingSnapshot ? SolidPicture(kBlue) : TTextureRef());
        TQEGameWindow* game = WindowCast<TQEGameWindow>(Find("GameWindow"));
        if (f.game && !game) game = OpenGame();
        if (!f.game && game) {
            manager->CloseWindow(game);
            manager->FlushClosedWindows();
            game = nullptr;
        }
        if (game) {
            game->currentAlpha = f.gameAlpha;
            game->targetAlpha = f.gameTarget;
            game->SetSnapshot(SolidPicture(kBlue));
        }

        const std::vector<uint32_t> reference = EveryWindowDrawn();
        const std::vector<uint32_t> drawn = PassDrawn();
        ASSERT_EQ(reference.size(), 1024u * 768u);
        EXPECT_TRUE(reference == drawn) << "a frame changed by leaving windows out";
        EXPECT_EQ(under->draws, f.underDrawn ? 1 : 0);
        EXPECT_EQ(loading->draws, f.loadingDrawn ? 1 : 0);
    }
}

// The frames above would not tell a wrongly left-out screen if nothing of it showed: the red
// screen does show through a loading screen that fades in.
TEST_F(CoveredScreens, TheScreenUnderAFadingScreenShows) {
    loading->currentAlpha = 0.5f;
    const std::vector<uint32_t> drawn = PassDrawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_GT((drawn[384 * 1024 + 512] >> 16) & 0xFF, 100u);
    EXPECT_NE(drawn[384 * 1024 + 512], kRed) << "half covered";
}

}  // namespace

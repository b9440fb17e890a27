// The engine's demo screen, run from the repository's data folder and drawn headless.
// The colours are those tools/make_demo_art.py paints.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/script/TScript.h"
#include "platform/text/TextSystem.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/DemoWindows.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/Events.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace {

const uint32_t kBackground = 0xFF181C38;  // (24, 28, 56)
const uint32_t kGround = 0xFF3C8C46;      // (60, 140, 70)
const uint32_t kSun = 0xFFFADC5A;         // (250, 220, 90)
const uint32_t kHub = 0xFFFFC828;         // (255, 200, 40)
const uint32_t kButton = 0xFF465AA0;      // (70, 90, 160)

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 255); }

::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got " << got << ", expected " << want;
    return ::testing::AssertionSuccess();
}

class DemoScreenTest : public ::testing::Test {
protected:
    DemoScreenTest() : time(1000) {}
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS));
        ASSERT_TRUE(TRenderer::Instance()->EnsureReady());
        SetDataFolder(testsupport::SourceDataDir());
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TWindowManager::DestroyInstance();
        manager = TWindowManager::Instance();
        TRenderHooks hooks;
        hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
        manager->SetRenderHooks(hooks);
        RegisterDemoWindows(*manager);
    }
    void TearDown() override {
        TWindowManager::DestroyInstance();
        TSoundManager::Instance()->Shutdown();
        ShutdownText();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TRenderer::Instance()->Shutdown();
        SDL_Quit();
        SetDataFolder("data");
    }

    void Send(int type, int x = 0, int y = 0) { testsupport::SendEvent(manager, type, x, y); }
    // One draw pass into a screen-sized render target.
    void DrawScreen() {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(TRenderer::Instance()->BeginRenderTarget(target, true));
        manager->DrawAll();
        TRenderer::Instance()->EndRenderTarget();
        ASSERT_TRUE(testsupport::ReadPixels(target, 1024, 768, pixels));
    }
    uint32_t At(int x, int y) const { return pixels[y * 1024 + x]; }
    // Pixels of the rectangle that differ from the background by more than `by` in a channel.
    int CountChanged(const TIntRect& r, int by) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(Channel(At(x, y), shift) - Channel(kBackground, shift)) > by) {
                        ++n;
                        break;
                    }
        return n;
    }

    TManualTime time;
    TWindowManager* manager = nullptr;
    std::vector<uint32_t> pixels;
};

}  // namespace

TEST_F(DemoScreenTest, TheDemoScreenShowsItsPiecesAndCloses) {
    testsupport::LogCapture log;
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("opened = DoModal('scripts/demo.lua')"));
    ASSERT_NE(nullptr, manager->TopModal());
    EXPECT_EQ("demo", manager->TopModal()->GetName().Str());
    // A second of the screen's clock: the animation turns, the sparkles rise.
    for (int i = 0; i < 84; ++i) {
        time.Advance(12);
        Send(kEventIdle);
    }
    DrawScreen();
    for (const std::string& line : log.Lines()) ADD_FAILURE() << "logged: " << line;

    EXPECT_TRUE(Near(At(40, 600), kBackground));
    EXPECT_TRUE(Near(At(1000, 20), kBackground));
    // The picture at (80, 80): its ground band (rows 120..159) and its sun (centre 196, 42).
    EXPECT_TRUE(Near(At(80 + 128, 80 + 140), kGround));
    EXPECT_TRUE(Near(At(80 + 196, 80 + 42), kSun));
    // The spinner's hub sits at the centre of its 64 x 64 window at (420, 128) in every frame.
    EXPECT_TRUE(Near(At(420 + 32, 128 + 32), kHub));
    // The title and the text lines are lit; the space between the title and the button is not.
    EXPECT_GT(CountChanged(TIntRect(80, 300, 944, 348), 100), 100);
    EXPECT_GT(CountChanged(TIntRect(80, 360, 944, 420), 100), 100);
    EXPECT_EQ(0, CountChanged(TIntRect(80, 500, 944, 630), 3));
    // Sparkles in the particle view at (600, 60, 200 x 200), none outside it on the right.
    EXPECT_GT(CountChanged(TIntRect(600, 60, 800, 260), 20), 0);
    EXPECT_EQ(0, CountChanged(TIntRect(820, 60, 1024, 260), 3));
    // The close button's normal layer.
    EXPECT_TRUE(Near(At(432 + 20, 640 + 10), kButton));

    Send(kEventLeftDown, 432 + 80, 640 + 22);
    Send(kEventLeftUp, 432 + 80, 640 + 22);
    EXPECT_EQ(nullptr, manager->TopModal());
}

TEST_F(DemoScreenTest, PlaySoundStartsASoundAndRefusesAMissingOne) {
    TScript* script = manager->WindowScript();
    TSharedString played, missing;
    ASSERT_TRUE(script->DoLuaString("function Try(f) return tostring(PlaySound(f)) end"));
    testsupport::LogCapture log;
    script->CallFunction("Try", {TSharedString("sounds/click.ogg")}, &played);
    EXPECT_EQ("true", played.Str());
    script->CallFunction("Try", {TSharedString("sounds/nothing.ogg")}, &missing);
    EXPECT_EQ("false", missing.Str());
    EXPECT_EQ(1, log.Count("nothing"));
}

TEST(DemoWindows, AreKnownOnlyOnceTheDemoRegistersThem) {
    TWindowManager::DestroyInstance();
    TWindowManager* manager = TWindowManager::Instance();
    TScript* script = manager->WindowScript();
    {
        testsupport::LogCapture log;
        EXPECT_EQ(nullptr, manager->CreateWindowOfType("AnimImage"));
        EXPECT_EQ(nullptr, manager->CreateWindowOfType("ParticleView"));
        EXPECT_TRUE(script->DoLuaString("assert(PlaySound == nil)"));
        EXPECT_EQ(2, log.Count("Unknown window type"));
    }
    RegisterDemoWindows(*manager);
    RegisterDemoWindows(*manager);  // again: the same types, no harm
    for (const char* type : {"AnimImage", "ParticleView"}) {
        TWindow* window = manager->CreateWindowOfType(type);
        EXPECT_NE(nullptr, window) << type;
        delete window;
    }
    EXPECT_TRUE(script->DoLuaString("assert(type(PlaySound) == 'function')"));
    TWindowManager::DestroyInstance();
}

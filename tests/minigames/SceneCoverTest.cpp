// The story scenes lie over the whole game picture: the game's own black picture, stretched by
// the scenes' cover, leaves no room or HUD showing at the screen's edges. (At 8 pixels square it
// stretched to 901 and left 61 pixels of room and HUD on each side of every scene.)
#include <ostream>
#include <string>

#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/ParamNames.h"

namespace {

using scenetest::SceneWorld;

struct SCoverCase {
    const char* name;
};

void PrintTo(const SCoverCase& c, std::ostream* out) { *out << c.name; }

class SceneCover : public SceneWorld, public ::testing::WithParamInterface<SCoverCase> {};

TEST_P(SceneCover, HidesTheWholeScreen) {
    const char* const black = "assets/interface/black.png";
    data.Write(black, scenetest::ReadSourceFile(black));
    LoadRooms();
    Registry().Start(GetParam().name, true);
    ASSERT_EQ(Registry().GetCurrentName(), GetParam().name);
    ASSERT_EQ(Registry().fade, 1.0f);

    // Over a white screen, as bright as a room can be.
    TTextureRef screen = TTexture::CreateRenderTexture(1024, 768, false);
    TRenderer* renderer = TRenderer::Instance();
    ASSERT_TRUE(renderer->BeginRenderTarget(screen, true));
    renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(1, 1, 1, 1));
    Registry().DrawLayer(false);  // the layer over the HUD
    renderer->EndRenderTarget();

    const TIntPoint edges[] = {{0, 0}, {512, 0}, {1023, 0}, {0, 384}, {1023, 384}, {0, 767}, {512, 767}, {1023, 767}};
    for (const TIntPoint& p : edges) {
        const uint32_t c = testsupport::PixelAt(screen, p.x, p.y);
        EXPECT_LE(testsupport::Red(c) + testsupport::Green(c) + static_cast<int>(c & 0xFF), 6)
            << "(" << p.x << ", " << p.y << ") shows through: 0x" << std::hex << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneCover,
                         // The closing picture has no cover: its own picture fills the screen.
                         ::testing::Values(SCoverCase{"Intro"}, SCoverCase{"Taxi"}, SCoverCase{"Final"},
                                           SCoverCase{"ThreeHours"}),
                         testsupport::NamedBy<&SCoverCase::name>());

}  // namespace

// The story scenes that open out of black, drawn with the game's own black picture: the cover
// reaches every edge of the screen, so nothing of the room, the bag or the HUD shows beside it.
#include <string>

#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/Pixels.h"

namespace {

using scenetest::SceneWorld;

TEST_F(SceneWorld, TheBlackCoverOfEachSceneFillsTheWholeScreen) {
    data.Write("assets/interface/black.png", scenetest::ReadSourceFile("assets/interface/black.png"));
    // The corners, and the middle of each edge.
    const int points[][2] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {0, 384}, {1023, 384}, {512, 0}, {512, 767}};
    for (const char* name : {"Intro", "Taxi", "ThreeHours", "Final"}) {
        SCOPED_TRACE(name);
        TQEMiniGameBase* scene = nullptr;
        for (int i = 0; i < Registry().GetGameCount(); ++i)
            if (Registry().GameAt(i)->name == name) scene = Registry().GameAt(i);
        ASSERT_NE(scene, nullptr);
        scene->Start("");
        const TTextureRef screen = Render(*scene);
        for (const auto& p : points)
            EXPECT_EQ(testsupport::PixelAt(screen, p[0], p[1]) >> 24, 0xFFu) << "uncovered at " << p[0] << ", " << p[1];
        scene->Release();
    }
}

}  // namespace

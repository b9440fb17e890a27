// The story scenes' effects step on the game window's clock once that window exists, so they
// stand still under the pause menu with the game: also when a saved game started the scene
// behind the loading screen, before the game window was made (its clock then still ran and the
// loading screen's stood still under the game).
#include "minigames/MiniGameFinal.h"
#include "minigames/MiniGameIntro.h"
#include "minigames/MiniGameTaxi.h"
#include "tests/minigames/ScenesTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using scenetest::SceneWorld;

struct SEffectsCase {
    const char* what;
    const char* scene;
    std::vector<TSceneEffect*> (*effects)(TQEMiniGameBase*);
};

std::vector<TSceneEffect*> IntroEffects(TQEMiniGameBase* g) { return {&static_cast<TKAZ_MiniGameIntro*>(g)->rain}; }
std::vector<TSceneEffect*> TaxiEffects(TQEMiniGameBase* g) {
    TKAZ_MiniGameTaxi* taxi = static_cast<TKAZ_MiniGameTaxi*>(g);
    return {&taxi->particles, &taxi->clouds};
}
std::vector<TSceneEffect*> FinalEffects(TQEMiniGameBase* g) { return {&static_cast<TKAZ_MiniGameFinal*>(g)->clouds}; }

class SceneEffectsClock : public SceneWorld, public ::testing::WithParamInterface<SEffectsCase> {
protected:
    TQEMiniGameBase* Shown() { return Registry().GameAt(Registry().current); }
    // Every effect of the shown scene steps on `clock`.
    void ExpectEffectsOn(TClock* clock, const char* when) {
        ASSERT_NE(Shown(), nullptr) << when;
        for (TSceneEffect* effect : GetParam().effects(Shown())) {
            ASSERT_NE(effect->Task(), nullptr) << when;
            EXPECT_EQ(effect->Task()->GetClock(), clock) << when;
            EXPECT_TRUE(effect->Task()->IsScheduled()) << when;
        }
    }
    TQEGameWindow* OpenGameWindow() {
        TQEGameWindow* game = new TQEGameWindow;
        game->SetName("GameWindow");
        manager->PushModal(game);
        // As the window's Configure does.
        Registry().OnGameWindowInit();
        return game;
    }
};

TEST_P(SceneEffectsClock, ARestoredSceneMovesToTheGameWindowsClock) {
    TGUI_FadeWindow* loading = new TGUI_FadeWindow;
    loading->SetName("loading");
    manager->PushModal(loading);
    Registry().Start(GetParam().scene, true);
    ASSERT_NO_FATAL_FAILURE(ExpectEffectsOn(manager->GetModalClock(loading), "behind the loading screen"));

    TQEGameWindow* game = OpenGameWindow();
    TClock* clock = manager->GetModalClock(game);
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(manager->GetModalClock(loading)->IsPaused()) << "covered by the game";
    ASSERT_NO_FATAL_FAILURE(ExpectEffectsOn(clock, "under the game window"));
    EXPECT_FALSE(clock->IsPaused());

    // The effect steps again on that clock.
    TSceneEffect* effect = GetParam().effects(Shown())[0];
    effect->Draw(100, 100, 1.0f);
    const uint32_t before = effect->Get()->GetSystem().GetTimeMs();
    time.Advance(100);
    effect->Task()->Run();
    EXPECT_GT(effect->Get()->GetSystem().GetTimeMs(), before);
}

TEST_P(SceneEffectsClock, ASceneStartedInTheGameTakesTheGameWindowsClock) {
    TQEGameWindow* game = OpenGameWindow();
    Registry().Start(GetParam().scene, false);
    ASSERT_NO_FATAL_FAILURE(ExpectEffectsOn(manager->GetModalClock(game), "started in the game"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneEffectsClock,
                         ::testing::Values(SEffectsCase{"the introduction's rain", "Intro", &IntroEffects},
                                           SEffectsCase{"the taxi's exhaust and clouds", "Taxi", &TaxiEffects},
                                           SEffectsCase{"the finale's clouds", "Final", &FinalEffects}),
                         testsupport::NamedBy<&SEffectsCase::what>());

}  // namespace

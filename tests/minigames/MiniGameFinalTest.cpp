// The finale on a driven engine timer: the captions at 9, 18 and 27 s, the stamp at 34 s and
// its half second, the way back to the menu 10 s after the stamp (also across the timer's
// wrap) or at a click once the stamp is down; it asks to leave once however long it is kept;
// the game saved at its start and the story over in the profile once it leaves.
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "minigames/MiniGameFinal.h"
#include "platform/files/VirtualFs.h"
#include "play/SavedGame.h"
#include "play/SavedGameRecord.h"
#include "tests/minigames/ScenesTestSupport.h"

namespace {

using scenetest::SceneWorld;

class FinalTest : public SceneWorld {
protected:
    void SetUp() override {
        SceneWorld::SetUp();
        SetUserFolder(user.Path());
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        gProfileManager.Current().SetLevelName("level6");
        final = Scene<TKAZ_MiniGameFinal>("Final");
        ASSERT_NE(final, nullptr);
    }
    void TearDown() override {
        SceneWorld::TearDown();
        gProfileManager.LoadProfiles();  // none in the next test's folder
        SetUserFolder("");
    }
    // Updates of 100 ms from `ms` after the start until `until`.
    void RunTo(uint32_t start, uint32_t from, uint32_t until) {
        for (uint32_t ms = from; ms <= until; ms += 100) {
            At(start, ms);
            Registry().Update(0.1f);
        }
    }
    // Ann as the profiles file holds her.
    SPlayerProfile Stored() const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile("user:profiles.dat", bytes, false));
        std::vector<SPlayerProfile> records;
        ReadProfilesFile(bytes, records);
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? SPlayerProfile() : records[0];
    }

    testsupport::TempDir user;
    TKAZ_MiniGameFinal* final = nullptr;
};

TEST_F(FinalTest, WithoutClicksTheStampComesAt34SecondsAndTheMenu10SecondsAfterIt) {
    for (uint32_t start : scenetest::kStartTimes) {
        const int menus = MenuMusicCalls();
        At(start, 0);
        Registry().Start("Final", false);
        EXPECT_TRUE(MusicPlays("audio/bg/final_back.ogg"));
        EXPECT_TRUE(AmbiencePlays("audio/snd_tracks/taxi.ogg"));
        struct { uint32_t ms; int step; } captions[] = {{9000, 0}, {9001, 1}, {18000, 1}, {18001, 2},
                                                      {27000, 2}, {27001, 3}};
        for (const auto& c : captions) {
            At(start, c.ms);
            Registry().Update(0.016f);
            EXPECT_EQ(final->captionStep, c.step) << c.ms << " ms, start " << start;
        }
        EXPECT_EQ(final->caption->GetText(), "O2") << "the last caption stays";
        At(start, 34000);
        Registry().Update(0.016f);
        EXPECT_EQ(final->stamp, 0.0f);
        At(start, 34001);
        Registry().Update(0.016f);
        EXPECT_FLOAT_EQ(final->stamp, 0.001f);
        EXPECT_TRUE(EffectPlayed("audio/sfx/pe4at.ogg"));
        // The cover fades in over half a second; the time then counts from its completion.
        RunTo(start, 34101, 34501);
        ASSERT_EQ(final->stamp, 1.0f);
        const uint32_t done = time.Now();
        EXPECT_TRUE(final->stampSprite->IsPlaying());
        time.Set(done + 10000);
        Registry().Update(0.016f);
        EXPECT_FALSE(final->HasLeft());
        EXPECT_TRUE(final->caseClosedShown) << "from frame 47 of the stamp";
        time.Set(done + 10001);
        Registry().Update(0.016f);
        EXPECT_TRUE(final->HasLeft());
        EXPECT_EQ(MenuMusicCalls(), menus + 1);
        EXPECT_TRUE(final->active) << "the finale ends with the level, not by itself";
        // Kept on the screen (the game window closes only after its step), it asks no more.
        for (int i = 1; i <= 30; ++i) {
            time.Set(done + 10001 + 100 * i);
            Registry().Update(0.1f);
            final->OnMouseDown(TIntPoint(500, 400));
        }
        EXPECT_EQ(MenuMusicCalls(), menus + 1) << "one way back to the menu";
        Registry().Reset();
    }
}

TEST_F(FinalTest, TheThirdClickStartsTheStampAndAClickAfterItLeavesOnce) {
    const uint32_t start = scenetest::kStartTimes[1];
    At(start, 0);
    Registry().Start("Final", false);
    for (int click = 1; click <= 2; ++click) {
        final->OnMouseDown(TIntPoint(1, 1));
        EXPECT_EQ(final->captionStep, click);
        EXPECT_EQ(final->stamp, 0.0f);
    }
    final->OnMouseDown(TIntPoint(1, 1));
    EXPECT_EQ(final->captionStep, 3);
    EXPECT_FLOAT_EQ(final->stamp, 0.001f) << "the click that completes the captions";
    final->OnMouseDown(TIntPoint(1, 1));
    EXPECT_FLOAT_EQ(final->stamp, 0.001f) << "no second start";
    RunTo(start, 100, 700);
    ASSERT_EQ(final->stamp, 1.0f);
    // While the stamp comes down (52 frames of 40 ms) clicks do nothing.
    for (int i = 0; i < 10; ++i) {
        time.Advance(150);
        final->OnMouseDown(TIntPoint(1, 1));
        ASSERT_TRUE(final->stampSprite->IsPlaying());
        EXPECT_FALSE(final->HasLeft());
    }
    time.Advance(700);
    ASSERT_FALSE(final->stampSprite->IsPlaying());
    EXPECT_EQ(MenuMusicCalls(), 0);
    final->OnMouseDown(TIntPoint(1, 1));
    EXPECT_TRUE(final->HasLeft());
    final->OnMouseDown(TIntPoint(1, 1));
    time.Advance(20000);
    Registry().Update(0.1f);
    EXPECT_EQ(MenuMusicCalls(), 1);
}

// The finale saves the running game with itself on the screen; once it has left, the profile
// holds no saved game and starts the story afresh, so a continue does not bring it back.
TEST_F(FinalTest, TheSavedGameAfterTheFinaleStartsTheStoryAfresh) {
    LoadRooms();
    gGameContext.loadStep = TQEGameContext::kLevelLoaded;
    At(1000, 0);
    Registry().Start("Final", false);
    SPlayerProfile saved = Stored();
    ASSERT_GT(saved.stateLength, 0u);
    SSavedGame game;
    ASSERT_EQ(ReadSavedGame(saved.state, saved.stateLength, game), nullptr);
    EXPECT_TRUE(game.miniGameShown);
    EXPECT_EQ(game.miniGameText, "Final");
    EXPECT_EQ(saved.GetLevelName(), "level6");

    for (int i = 0; i < 3; ++i) final->OnMouseDown(TIntPoint(1, 1));
    RunTo(1000, 100, 700);
    time.Advance(10001);
    Registry().Update(0.1f);
    ASSERT_TRUE(final->HasLeft());
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u);
    EXPECT_EQ(gProfileManager.Current().GetLevelName(), "level1");
    saved = Stored();
    EXPECT_EQ(saved.stateLength, 0u) << "stored at once";
    EXPECT_EQ(saved.GetLevelName(), "level1");
    // The level's window still closes after this: nothing saves the finale again meanwhile.
    SaveGameState(gProfileManager.Current());
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u);
    gGameContext.loadStep = 0;
}

TEST_F(FinalTest, TheFinalesReleaseIsSafeTwiceAndBeforeAnyStart) {
    TKAZ_MiniGameFinal fresh;
    fresh.Release();
    fresh.Draw(1.0f);
    fresh.Start("");
    TAnimatedSpriteRef girl = fresh.girl;
    ASSERT_TRUE(girl && fresh.stampSprite && fresh.caption && fresh.clouds.sprite);
    fresh.Release();
    EXPECT_FALSE(fresh.girl || fresh.lamp || fresh.stampSprite || fresh.caption || fresh.clouds.sprite ||
                 fresh.clickPrompt || fresh.cover);
    EXPECT_FALSE(girl->IsPlaying());
    fresh.Release();
    fresh.Draw(1.0f);
}

}  // namespace

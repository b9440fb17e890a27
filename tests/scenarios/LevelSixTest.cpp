// Level six, the story's last level, played from the loading screen on the game's own data: a
// click on the case file in Joy's office shows the closing picture, which gives way after 50 s
// to the finale; three clicks bring the stamp down, and a click once it is down leaves for the
// menu, once. The profile then starts the story afresh: the next start opens level one with its
// introduction, not the finale.
#include <fstream>
#include <sstream>

#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "minigames/MiniGameFinal.h"
#include "minigames/MiniGameManager.h"
#include "play/GameRoom.h"
#include "tests/scenarios/ScenarioSupport.h"

namespace {

const TIntPoint kCaseFile(590, 420);
const TIntPoint kOfficeWall(300, 500);

class LevelSix : public scenariotest::PlayedLevel {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        SetUserFolder(user.Path());
        TPlatform::Instance()->LoadTextTable();
        RegisterMiniGames(gGameContext.miniGames);
        ASSERT_TRUE(manager->WindowScript()->DoLuaString(
            "menuMusic = 0; function PlayMenuMusic() menuMusic = menuMusic + 1 end; "
            "function MenuMusicCount() return menuMusic end"));
        gProfileManager.LoadProfiles();
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        gProfileManager.Current().tutorial = 0;
        gGameContext.SetLevelName("level6");
        ASSERT_TRUE(gProfileManager.SaveProfiles());
    }
    void TearDown() override {
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        gProfileManager.LoadProfiles();
        SetUserFolder("");
    }

    TQEMiniGameManager& Registry() { return gGameContext.miniGames; }
    bool Shows(const char* name) { return Registry().fade == 1.0f && Registry().GetCurrentName() == name; }
    int MenuMusicCalls() {
        TSharedString count;
        EXPECT_TRUE(manager->WindowScript()->CallFunction("MenuMusicCount", {}, &count));
        return count.ToInt();
    }
    TKAZ_MiniGameFinal* Final() { return MiniGame<TKAZ_MiniGameFinal>("Final"); }
    SPlayerProfile Stored() const {
        std::ifstream in(user.Path() + "/profiles.dat", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<SPlayerProfile> records;
        ReadProfilesFile(bytes.str(), records);
        return records.empty() ? SPlayerProfile() : records[0];
    }
    void LoadTheProfilesLevel() {
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        ASSERT_TRUE(RunUntil([&] { return GameShown(); }, 16, 400));
    }

    testsupport::TempDir user;
};

TEST_F(LevelSix, TheCaseFileLeadsThroughTheClosingPictureAndTheFinaleBackToTheMenu) {
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(LoadTheProfilesLevel());
    EXPECT_EQ(RoomName(), "joysoffice");
    EXPECT_EQ(log.Count("levels/"), 0) << "the level's files read cleanly";

    Click(kCaseFile);
    EXPECT_EQ(gGameContext.GetStat("CorrectClicks"), "1");
    ASSERT_TRUE(RunUntil([&] { return Shows("FinalDemo"); }, 16, 120));
    // The closing picture stays 50 s unless its button quits; the finale follows it.
    ASSERT_TRUE(RunUntil([&] { return Registry().GetCurrentName() == "Final"; }, 100, 520));
    EXPECT_TRUE(Final()->active);
    EXPECT_GT(Stored().stateLength, 0u) << "the finale saved the game";
    ASSERT_TRUE(RunUntil([&] { return Shows("Final"); }, 16, 60));

    for (int i = 0; i < 3; ++i) {
        Click(kOfficeWall);
        Idle();
    }
    EXPECT_EQ(gGameContext.GetStat("NumofClicks"), "1") << "the finale's clicks are not the room's";
    ASSERT_TRUE(RunUntil([&] { return Final()->stamp == 1.0f; }, 16, 60));
    ASSERT_TRUE(RunUntil([&] { return !Final()->stampSprite->IsPlaying(); }, 100, 40));
    EXPECT_TRUE(Final()->caseClosedShown);
    EXPECT_EQ(MenuMusicCalls(), 0);
    Click(kOfficeWall);
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr && Find("loading") == nullptr; }, 100, 30));
    EXPECT_EQ(MenuMusicCalls(), 1) << "one way back to the menu";
    EXPECT_EQ(gGameContext.loadStep, 0) << "the level has ended";

    // The story is over for Ann: no saved game, level one next.
    EXPECT_EQ(gProfileManager.Current().stateLength, 0u);
    EXPECT_EQ(Stored().stateLength, 0u);
    EXPECT_EQ(Stored().GetLevelName(), "level1");

    // Her next game opens level one with its introduction, not the finale.
    ASSERT_NO_FATAL_FAILURE(LoadTheProfilesLevel());
    EXPECT_EQ(RoomName(), "hall");
    ASSERT_TRUE(RunUntil([&] { return Shows("Intro"); }, 16, 60));
}

}  // namespace

// The end of a level: the level logic records what its QuitLevel task asks for, and the game
// window carries it out in its step, with a picture of the game to cross-fade from.
#include <string>

#include "play/GameRoom.h"
#include "play/LevelExits.h"
#include "tests/play/RoomsTestSupport.h"

namespace {

using roomstest::PlayWorld;

// The block names nothing to find, so the task fires in the first logic update after it is loaded.
std::string Task(const std::string& name, const std::string& command) { return name + "\n\n" + command + "\n\n\n-\n"; }

// Runs the real path from loading screen to game window on two tiny levels. Their only rooms have
// different names, "hall" and "yard", which tells the tests which level is loaded.
class LevelExits : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        data.Write("scripts/loading.lua", "CreateWindow{ type = 'LoadingWindow', name = 'loading', x = 0, y = 0, w = 1024, h = 768 }");
        data.Write("scripts/game.lua", "CreateWindow{ type = 'QEGameWindow', name = 'GameWindow', x = 0, y = 0, w = 1024, h = 768 }");
        data.Write("levels/level1/level.cfg", "hall\n\n\n\n\n-\n");
        data.Write("levels/level2/level.cfg", "yard\n\n\n\n\n-\n");
        roomstest::WriteAnimation(data, "assets/menu/anims/loading.xml", 10);
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("PlayMenuMusic = function() end"));
    }
    // The loading screen, and the game window it opens once level one is loaded.
    void OpenLevel() {
        ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
        loading = WindowCast<TKAZ_LoadingWindow>(Find("loading"));
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
        // Waits out the opening cross-fade too. A snapshot left over from it would satisfy the
        // later checks for a picture taken at the level's end.
        ASSERT_TRUE(IdleUntil([&] { return Game()->GetCurrentAlpha() == 1.0f && !Game()->snapshot; }));
    }
    // Looked up by name at each call and null when there is no such window, so tests can wait for
    // it to go and come back without holding a pointer to a deleted one.
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }
    TQELevelLogic& Logic() { return gGameContext.levelLogic; }

    TKAZ_LoadingWindow* loading = nullptr;
};

// QuitLevel with a level name asks for the next level, without one for the menu. TakeLevelEnd
// returns the request and sets it back to none, so the window cannot act on it twice.
TEST_F(LevelExits, TheLogicOnlyRecordsTheEndAndHandsItOverOnce) {
    Logic().LoadFromText("level1", Task("end", "QuitLevel:level2"), "x");
    Logic().Update(0.016f);
    EXPECT_TRUE(Logic().levelFinished);
    EXPECT_EQ(Logic().levelEnd, kLevelEndNextLevel);
    EXPECT_EQ(Logic().TakeLevelEnd(), kLevelEndNextLevel);
    EXPECT_EQ(Logic().TakeLevelEnd(), kLevelEndNone);

    Logic().LoadFromText("level1", Task("end", "QuitLevel"), "x");
    Logic().Update(0.016f);
    EXPECT_EQ(Logic().levelEnd, kLevelEndMenu);
    Logic().Clear();
    EXPECT_EQ(Logic().TakeLevelEnd(), kLevelEndNone) << "a new level starts with no end asked for";
}

TEST_F(LevelExits, ANextLevelFadesTheGameOutOverItsOwnPictureInTheStepItFired) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    TQEGameWindow* game = Game();
    Logic().LoadFromText("level1", Task("end", "QuitLevel:level2"), "x");
    // One idle pass is enough: the logic fires the task and the same window step takes the
    // request, photographs the game and starts fading.
    Idle();
    EXPECT_EQ(Logic().levelEnd, kLevelEndNone) << "taken by the game window";
    EXPECT_TRUE(game->snapshot);
    EXPECT_EQ(game->GetTargetAlpha(), 0.0f);
    // On the way to a next level the picture stays with the game window, the one that fades; the
    // loading screen gets none.
    EXPECT_FALSE(loading->snapshot);

    // The loading screen under it loads level two.
    ASSERT_TRUE(IdleUntil([&] { return Game() == nullptr; }));
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    ASSERT_NE(rooms.GetCurrentRoom(), nullptr);
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "yard");
}

// Here the game window closes without a fade, so the loading screen takes the picture and fades
// out in its place.
TEST_F(LevelExits, TheWayBackToTheMenuHandsTheLoadingScreenThePicture) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    Logic().LoadFromText("level1", Task("end", "QuitLevel"), "x");
    Idle();
    EXPECT_TRUE(loading->snapshot);
    EXPECT_EQ(loading->GetTargetAlpha(), 0.0f);
    manager->FlushClosedWindows();
    EXPECT_EQ(Game(), nullptr) << "closed at once";
    // Asked by name, because the `loading` pointer is no longer valid once the screen has been
    // deleted.
    ASSERT_TRUE(IdleUntil([&] { return Find("loading") == nullptr; }));
    EXPECT_EQ(gGameContext.loadStep, 0);
}

TEST_F(LevelExits, ALevelThatEndsWhileItLoadsLeavesOnceItsWindowSteps) {
    // The loader's last step runs the logic once: an end asked for then waits for the window.
    data.Write("levels/level1/logic.cfg", Task("end", "QuitLevel:level2"));
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr; }));
    // The end was already asked for during loading, before the game window had made a step of its
    // own.
    EXPECT_TRUE(Logic().levelFinished);
    ASSERT_TRUE(IdleUntil([&] { return Game() == nullptr; }, 5)) << "the first steps of the window leave";
    // The level name is part of the condition, so a window that still belongs to level one cannot
    // end the wait.
    ASSERT_TRUE(IdleUntil([&] { return Game() != nullptr && gGameContext.GetLevelName() == "level2"; }));
    EXPECT_EQ(rooms.GetCurrentRoom()->name, "yard");
}

}  // namespace

// The switchboard on the shipped data, played by presses on its buttons: the variant its
// parameter names, what each button flips, both variants won by presses and ending 0.5 s after
// the win, the signal lamp, the skip button's 90 s, the board refusing presses while its dialog
// shows, the dialog of a restored game left where it was, the pointer, releasing twice, a fresh
// board at every start, and the game in the registry under its name.
#include <algorithm>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "frame/GameMain.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGameSwitch.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "play/GameContext.h"
#include "tests/minigames/MiniGameTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace {

using Lights = std::vector<bool>;
const Lights kAllOn(5, true);
const Lights kAllOff(5, false);

const char kPress[] = "audio/sfx/switchlight_2.ogg";
const char kWin[] = "audio/sfx/switchlight_final.ogg";
const std::vector<std::string> kOnePress = {kPress};
const std::vector<std::string> kWinHeard = {kWin};

// The buttons' centres, on their pictures (tools/make_switch_art.py), and spots of the board.
const TIntPoint kButton[5] = {{322, 174}, {627, 511}, {533, 504}, {371, 564}, {464, 510}};
const TIntPoint kSkip(406, 676);
const TIntPoint kBeside(760, 300);  // the dimmed scene, away from the board

class SwitchGame : public minigametest::MiniGameFixture {
protected:
    TQEMiniGameBase& Played() override { return game; }

    void SetUp() override {
        StartWorld(testsupport::SourceDataDir());
        gGameContext.ResetLevel();
        gGameContext.dialogPlayer.Init();
        hud.Load(0);
        hud.Load(1);
    }
    void TearDown() override {
        game.Release();
        gGameContext.ResetLevel();
        hud.Release();
        EndWorld();
    }

    Lights Shown() const { return Lights(game.lights, game.lights + TKAZ_MiniGameSwitch::kLights); }
    // The dialog clicked through block by block, each once it is fully shown.
    void ClickThroughTheDialog() {
        TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
        for (int frame = 0; frame < 400 && dialog.active; ++frame) {
            dialog.Update(0.1f);
            if (dialog.fade == 1.0f) dialog.OnClick(kBeside);
        }
        ASSERT_FALSE(dialog.active);
    }
    // A board without its dialog, as when the dialog has been clicked away.
    void StartWithoutDialog(const char* parameter) {
        game.Start(parameter);
        gGameContext.dialogPlayer.Clear();
        Sounds();
    }
    bool DialogPlays() const {
        return gGameContext.dialogPlayer.active &&
               gGameContext.dialogPlayer.GetFileName() == TKAZ_MiniGameSwitch::kDialogFile;
    }

    TKAZ_MiniGameSwitch game;
};

// ---------------------------------------------------------------- the variant

struct SVariantCase {
    const char* what;
    const char* parameter;
    bool variantB;
};

class SwitchVariant : public SwitchGame, public ::testing::WithParamInterface<SVariantCase> {};

TEST_P(SwitchVariant, OnlyTheParameterOneGivesTheSecondVariantWithItsDialog) {
    const SVariantCase& c = GetParam();
    game.Start(c.parameter);
    EXPECT_TRUE(game.active);
    EXPECT_EQ(game.variantB, c.variantB);
    EXPECT_EQ(Shown(), c.variantB ? kAllOff : kAllOn);
    EXPECT_EQ(DialogPlays(), c.variantB);
    ASSERT_TRUE(game.titleText);
    EXPECT_EQ(game.titleText->GetText(),
              TPlatform::Instance()->TextTable()->GetString(c.variantB ? "text_minigame_switch1" : "text_minigame_switch0"));
    EXPECT_NE(game.titleText->GetText().Find("light"), -1) << "the shipped title, not a missing label";
    EXPECT_TRUE(hud.locked) << "the HUD keeps its task list during the game";
    EXPECT_EQ(hud.requestedState, kHudTaskList);
}

INSTANTIATE_TEST_SUITE_P(Parameters, SwitchVariant,
                         ::testing::Values(SVariantCase{"one", "1", true}, SVariantCase{"zero", "0", false},
                                           SVariantCase{"empty", "", false}, SVariantCase{"zero one", "01", false},
                                           SVariantCase{"space one", " 1", false},
                                           SVariantCase{"one space", "1 ", false},
                                           SVariantCase{"eleven", "11", false}),
                         testsupport::NamedBy<&SVariantCase::what>());

// ---------------------------------------------------------------- the buttons

struct SToggleCase {
    const char* what;
    const char* parameter;
    int button;
    Lights after;  // after one press from the start
};

class SwitchToggle : public SwitchGame, public ::testing::WithParamInterface<SToggleCase> {};

TEST_P(SwitchToggle, APressFlipsTheButtonsLightsAndASecondPutsThemBack) {
    const SToggleCase& c = GetParam();
    StartWithoutDialog(c.parameter);
    const Lights start = Shown();
    EXPECT_FALSE(game.OnMouseDown(kButton[c.button]));
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(Sounds(), kOnePress);
    const TAnimatedSpriteRef& sprite = game.buttons[c.button].sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetSequenceName(), "Act");
    EXPECT_TRUE(sprite->IsPlaying());
    time.Advance(400);
    EXPECT_FALSE(sprite->IsPlaying()) << "one press, not a loop";

    game.OnMouseDown(kButton[c.button]);
    EXPECT_EQ(Shown(), start) << "every row is its own inverse";
    EXPECT_EQ(Sounds(), kOnePress);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchToggle,
    ::testing::Values(
        SToggleCase{"A button 0", "0", 0, {false, false, true, true, true}},
        SToggleCase{"A button 1", "0", 1, {false, false, false, true, true}},
        SToggleCase{"A button 2", "0", 2, {true, false, false, false, true}},
        SToggleCase{"A button 3", "0", 3, {true, true, false, false, false}},
        SToggleCase{"A button 4", "0", 4, {true, true, true, false, false}},
        SToggleCase{"B button 0 reaches round", "1", 0, {true, true, false, false, true}},
        SToggleCase{"B button 1", "1", 1, {true, true, true, false, false}},
        SToggleCase{"B button 2", "1", 2, {false, true, true, true, false}},
        SToggleCase{"B button 3", "1", 3, {false, false, true, true, true}},
        SToggleCase{"B button 4 reaches round", "1", 4, {true, false, false, true, true}}),
    testsupport::NamedBy<&SToggleCase::what>());

TEST_F(SwitchGame, PressesBesideTheButtonsFlipNothing) {
    StartWithoutDialog("0");
    for (const TIntPoint& p : {kBeside, kSkip, TIntPoint(456, 289), TIntPoint(322 + 31, 174), TIntPoint(603, 195)})
        game.OnMouseDown(p);
    EXPECT_EQ(Shown(), kAllOn);
    EXPECT_TRUE(Sounds().empty());
}

// Where two buttons' pictures overlap, the lower-numbered button takes the press.
TEST_F(SwitchGame, OverlappingButtonsGiveThePressToTheLowerNumber) {
    StartWithoutDialog("0");
    game.buttons[2].x = game.buttons[1].x;
    game.buttons[2].y = game.buttons[1].y;
    game.OnMouseDown(kButton[1]);
    EXPECT_EQ(Shown(), Lights({false, false, false, true, true})) << "button 1's row only";
    EXPECT_EQ(Sounds(), kOnePress);
}

// ---------------------------------------------------------------- winning

struct SWinCase {
    const char* what;
    const char* parameter;
    std::vector<int> presses;
};

class SwitchWin : public SwitchGame, public ::testing::WithParamInterface<SWinCase> {};

// The goal reached by presses wins at the next update with the win sound; the board stays
// 0.5 s, still taking presses that change its lights but not the outcome, then ends: cursor 0
// and the HUD's modes back.
TEST_P(SwitchWin, PressesReachTheGoalAndTheBoardEndsHalfASecondLater) {
    const SWinCase& c = GetParam();
    hud.SetMode(-1);
    game.Start(c.parameter);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog());
    Sounds();
    for (size_t i = 0; i < c.presses.size(); ++i) {
        EXPECT_FALSE(game.ShowsGoal()) << "not before the last press";
        if (i > 0) Run(0.125f, 1);
        EXPECT_FALSE(game.IsClosing());
        game.OnMouseDown(kButton[c.presses[i]]);
    }
    EXPECT_EQ(Shown(), game.variantB ? kAllOn : kAllOff);
    EXPECT_TRUE(game.ShowsGoal());
    EXPECT_EQ(Sounds(), std::vector<std::string>(c.presses.size(), kPress));

    // Frames of 0.125 s: the one of the win and three more make the 0.5 s.
    cursors->SetCursor(5);
    Run(0.125f, 1);
    EXPECT_EQ(Sounds(), kWinHeard);
    EXPECT_TRUE(game.IsClosing());
    game.OnMouseDown(kButton[4]);
    EXPECT_FALSE(game.ShowsGoal()) << "a press while closing still flips";
    EXPECT_EQ(Sounds(), kOnePress);
    Run(0.125f, 2);
    EXPECT_TRUE(game.active);
    EXPECT_TRUE(hud.locked);
    EXPECT_EQ(cursors->currentCursor, 5);
    EXPECT_TRUE(Sounds().empty()) << "the win is heard once";

    Run(0.125f, 1);  // 0.5 s after the win
    EXPECT_FALSE(game.active);
    EXPECT_EQ(cursors->currentCursor, 0);
    EXPECT_FALSE(hud.locked);
    EXPECT_TRUE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_TRUE(hud.buttons[kHudCameraButton].enabled);
    EXPECT_EQ(hud.requestedState, kHudTaskList);
}

INSTANTIATE_TEST_SUITE_P(Variants, SwitchWin,
                         ::testing::Values(SWinCase{"A by the first and fourth", "0", {0, 3}},
                                           SWinCase{"A by the second and fifth", "", {4, 1}},
                                           SWinCase{"B by all five", "1", {2, 0, 4, 1, 3}}),
                         testsupport::NamedBy<&SWinCase::what>());

// ---------------------------------------------------------------- the signal lamp

struct SLampCase {
    const char* what;
    const char* parameter;
    bool playing, closing, ended;
};

class SwitchLamp : public SwitchGame, public ::testing::WithParamInterface<SLampCase> {};

// Frames of 0.25 s bring the closing time down to exactly 0 at the end: the ended board must
// not read as one being played.
TEST_P(SwitchLamp, LitUntilTheWinInAAndFromItOnInB) {
    const SLampCase& c = GetParam();
    StartWithoutDialog(c.parameter);
    EXPECT_EQ(game.LampLit(), c.playing);
    for (bool& on : game.lights) on = game.variantB;
    Run(0.25f, 1);
    ASSERT_TRUE(game.IsClosing());
    EXPECT_EQ(game.LampLit(), c.closing);
    Run(0.25f, 1);
    ASSERT_FALSE(game.active);
    EXPECT_EQ(game.LampLit(), c.ended) << "while the ended board fades out";
}

INSTANTIATE_TEST_SUITE_P(Variants, SwitchLamp,
                         ::testing::Values(SLampCase{"A", "0", true, false, false},
                                           SLampCase{"B", "1", false, true, true}),
                         testsupport::NamedBy<&SLampCase::what>());

// The lit lights over their sockets, and the lamp over its dark glass.
TEST_F(SwitchGame, DrawShowsTheLitLightsAndTheLamp) {
    using testsupport::PixelAt;
    auto amber = [](uint32_t c) { return testsupport::Red(c) > 240 && testsupport::Green(c) > 180; };
    auto lamp = [](uint32_t c) { return testsupport::Red(c) > 200 && testsupport::Green(c) < 90; };
    StartWithoutDialog("0");
    game.OnMouseDown(kButton[0]);
    TTextureRef shot = Render();
    ASSERT_TRUE(shot);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(amber(PixelAt(shot, 490 + 32 * i, 289)), i >= 2) << "light " << i;
    EXPECT_TRUE(lamp(PixelAt(shot, 603, 195))) << "A's lamp shows while it is played";

    StartWithoutDialog("1");
    shot = Render();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(amber(PixelAt(shot, 490 + 32 * i, 289))) << "light " << i;
    EXPECT_FALSE(lamp(PixelAt(shot, 603, 195))) << "B's lamp waits for the win";
}

// ---------------------------------------------------------------- skip

struct SSkipCase {
    const char* what;
    const char* parameter;
};

class SwitchSkip : public SwitchGame, public ::testing::WithParamInterface<SSkipCase> {};

TEST_P(SwitchSkip, SkipDoesNothingForNinetySecondsThenSetsTheGoal) {
    StartWithoutDialog(GetParam().parameter);
    game.OnMouseDown(kButton[2]);
    const Lights pressed = Shown();
    Sounds();
    // 89.9 s of 16 ms frames, with a press on the skip button now and then.
    for (int frame = 1; frame <= 5619; ++frame) {
        game.Update(0.016f);
        if (frame == 2812) {
            EXPECT_NEAR(game.skipButton.lockLeft, 45.0f, 0.05f) << "half charged at 45 s";
        }
        if (frame % 625 == 0) {
            game.OnMouseMove(kSkip);
            game.OnMouseDown(kSkip);
        }
    }
    EXPECT_FALSE(game.skipButton.button.enabled);
    EXPECT_FALSE(game.skipButton.button.hovered);
    EXPECT_EQ(Shown(), pressed);
    EXPECT_FALSE(game.IsClosing());
    EXPECT_TRUE(Sounds().empty());

    Run(0.016f, 7);  // past 90 s
    ASSERT_TRUE(game.skipButton.button.enabled);
    game.OnMouseMove(kSkip);
    EXPECT_TRUE(game.skipButton.button.hovered);
    game.OnMouseMove(kBeside);
    EXPECT_FALSE(game.skipButton.button.hovered);
    game.OnMouseDown(kSkip);
    EXPECT_TRUE(game.ShowsGoal());
    EXPECT_FALSE(game.IsClosing()) << "the next update wins";
    EXPECT_TRUE(Sounds().empty());
    Run(0.016f, 1);
    EXPECT_EQ(Sounds(), kWinHeard);
    Run(0.1f, 5);
    EXPECT_FALSE(game.active);
}

INSTANTIATE_TEST_SUITE_P(Variants, SwitchSkip, ::testing::Values(SSkipCase{"A", "0"}, SSkipCase{"B", "1"}),
                         testsupport::NamedBy<&SSkipCase::what>());

// ---------------------------------------------------------------- the dialog

// The game window offers a press to the game before the dialog: the clicks that move the
// dialog on, and any other, leave the board as it is, and the pointer finds no button.
TEST_F(SwitchGame, WhileTheDialogShowsTheBoardTakesNoPressAndNoHover) {
    game.Start("1");
    ASSERT_TRUE(DialogPlays());
    Sounds();
    Run(0.5f, 182);  // the skip button ready too
    ASSERT_TRUE(game.skipButton.button.enabled);
    for (int b = 0; b < 5; ++b) game.OnMouseDown(kButton[b]);
    game.OnMouseDown(kSkip);
    EXPECT_EQ(Shown(), kAllOff);
    EXPECT_TRUE(Sounds().empty());
    Run(0.1f, 2);
    EXPECT_FALSE(game.IsClosing());
    EXPECT_EQ(game.buttons[0].sprite->GetSequenceName(), "DoAnim") << "not pressed";

    game.OnMouseMove(kButton[1]);
    EXPECT_EQ(cursors->currentCursor, 0);
    game.OnMouseMove(kSkip);
    EXPECT_FALSE(game.skipButton.button.hovered);

    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog());
    game.OnMouseMove(kButton[1]);
    EXPECT_EQ(cursors->currentCursor, 5) << "the board is the player's again";
    game.OnMouseDown(kButton[1]);
    EXPECT_EQ(Shown(), Lights({true, true, true, false, false}));
}

// A saved game brings its dialog back at its block and then starts the game again: the dialog
// stays where it was. A fresh start begins the dialog at its first block.
TEST_F(SwitchGame, ARestoredGameLeavesItsDialogWhereItWas) {
    TQEMiniGameManager registry;
    registry.RegisterMiniGame("Switch", boost::shared_ptr<TQEMiniGameBase>(&game, [](TQEMiniGameBase*) {}));
    TQEDialogPlayer& dialog = gGameContext.dialogPlayer;

    registry.Start("Switch=1", false);
    ASSERT_TRUE(DialogPlays());
    ASSERT_GE(dialog.GetBlockCount(), 2);
    EXPECT_EQ(dialog.currentBlock, 0);

    game.Release();
    dialog.Clear();
    dialog.StartDialog(TKAZ_MiniGameSwitch::kDialogFile, 1, true, true);
    registry.Start("Switch=1", true);
    EXPECT_TRUE(game.variantB);
    EXPECT_TRUE(DialogPlays());
    EXPECT_EQ(dialog.currentBlock, 1);
    EXPECT_EQ(dialog.fade, 1.0f) << "shown at once, as it was restored";

    // Another dialog on the screen gives way to the board's own.
    game.Release();
    dialog.StartDialog("assets/levels/dialogs/dialog_hint.cfg", 0, true, true);
    game.Start("1");
    EXPECT_TRUE(DialogPlays());
    EXPECT_EQ(dialog.currentBlock, 0);
}

// ---------------------------------------------------------------- the pointer

TEST_F(SwitchGame, ThePointerOnAButtonShowsTheUseCursor) {
    StartWithoutDialog("0");
    for (int b = 0; b < 5; ++b) {
        cursors->SetCursor(2);
        EXPECT_FALSE(game.OnMouseMove(kButton[b]));
        EXPECT_EQ(cursors->currentCursor, 5) << "button " << b;
    }
    for (const TIntPoint& p : {kBeside, TIntPoint(322 + 31, 174), kSkip}) {
        game.OnMouseMove(p);
        EXPECT_EQ(cursors->currentCursor, 0) << p.x << "," << p.y;
    }
    EXPECT_FALSE(game.skipButton.button.hovered) << "not before it can be pressed";
}

// ---------------------------------------------------------------- life

TEST_F(SwitchGame, ReleaseIsSafeTwiceAndBeforeAnyStart) {
    TKAZ_MiniGameSwitch fresh;
    fresh.Release();
    fresh.Release();
    fresh.Draw(1.0f);
    fresh.Update(0.1f);
    EXPECT_FALSE(fresh.OnMouseDown(kButton[0]));
    EXPECT_FALSE(fresh.OnMouseMove(kButton[0]));

    StartWithoutDialog("0");
    TAnimatedSpriteRef button = game.buttons[0].sprite;
    TAnimatedSpriteRef panel = game.panelSprite;
    ASSERT_TRUE(button && panel);
    game.OnMouseDown(kButton[0]);
    ASSERT_TRUE(button->IsPlaying());
    ASSERT_TRUE(panel->IsPlaying()) << "the gauge's needle swings";
    game.Release();
    EXPECT_FALSE(button->IsPlaying()) << "stopped";
    EXPECT_FALSE(panel->IsPlaying());
    for (const SMiniGameButton& b : game.buttons) EXPECT_FALSE(b.sprite);
    EXPECT_FALSE(game.panelSprite);
    EXPECT_FALSE(game.lampSprite);
    EXPECT_FALSE(game.skipText);
    EXPECT_FALSE(game.titleText);
    EXPECT_TRUE(game.backTexture && game.lightTexture && game.frameTexture) << "the pictures stay until the next start";
    game.Release();
    game.Draw(1.0f);
    game.OnMouseDown(kButton[0]);
    game.OnMouseMove(kButton[0]);
    EXPECT_EQ(Shown(), Lights({false, false, true, true, true})) << "no button without its sprite";
}

TEST_F(SwitchGame, EveryStartIsAFreshBoard) {
    StartWithoutDialog("0");
    Run(1.0f, 91);
    game.OnMouseDown(kSkip);
    Run(0.25f, 3);
    ASSERT_FALSE(game.active);

    game.Start("1");
    EXPECT_TRUE(game.active);
    EXPECT_TRUE(game.variantB);
    EXPECT_EQ(Shown(), kAllOff);
    EXPECT_EQ(game.closeTimer, 0.0f);
    EXPECT_FALSE(game.skipButton.button.enabled) << "90 s again";
    EXPECT_EQ(game.skipButton.lockLeft, 90.0f);
    EXPECT_TRUE(hud.locked);
    Run(0.1f, 3);
    EXPECT_TRUE(game.active) << "B's start is no win of A's goal";
}

// Start-up registers the board as "Switch" between "Phone" and "Lock"; the registry starts it
// by name with or without a parameter, and releases it with the level.
TEST_F(SwitchGame, TheRegistryRunsTheBoardUnderItsName) {
    TQEMiniGameManager registry;
    RegisterMiniGames(registry);
    std::vector<std::string> names;
    for (int i = 0; i < registry.GetGameCount(); ++i) names.push_back(registry.GameAt(i)->name.Str());
    const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    ASSERT_LT(at("Switch"), static_cast<long>(names.size()));
    EXPECT_LT(at("Phone"), at("Switch"));
    EXPECT_LT(at("Switch"), at("Lock"));
    TKAZ_MiniGameSwitch* board = dynamic_cast<TKAZ_MiniGameSwitch*>(registry.GameAt(static_cast<int>(at("Switch"))));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(TQEMiniGameManager::IsSmallGame("Switch"));

    registry.Start("Switch", false);
    EXPECT_TRUE(board->active);
    EXPECT_FALSE(board->variantB) << "the name alone is its parameter";
    registry.Start("Switch=1", false);
    EXPECT_TRUE(board->variantB);
    gGameContext.dialogPlayer.Clear();
    registry.Update(0.5f);
    EXPECT_EQ(registry.fade, 1.0f);
    registry.OnMouseDown(kButton[1]);
    EXPECT_EQ(std::vector<bool>(board->lights, board->lights + 5), Lights({true, true, true, false, false}));
    EXPECT_FALSE(registry.Hint()) << "the board has no hint";
    registry.Reset();
    EXPECT_FALSE(board->panelSprite) << "released with the level";
}

}  // namespace

// The HUD frame: its buttons and their places, state switches and mode locks, the hint and its
// recharge, the bag area, the overlays, its picture and its release at a level's end.
#include <gtest/gtest.h>

#include "hud/PhoneState.h"
#include "play/PauseMenuRequest.h"
#include "tests/hud/HudTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

using hudtest::HintGame;
using hudtest::RecordingState;

// The button points are the buttons' centres, the same x and y that loading gives them, so a press
// there stays inside whatever the picture's size.
const TIntPoint kHint(881, 517);
const TIntPoint kTaskListArea(908, 517);
const TIntPoint kPhoneArea(932, 517);
const TIntPoint kCameraArea(956, 517);
const TIntPoint kMenu(926, 745);
const TIntPoint kBag(951, 650);
const TIntPoint kScene(400, 300);

// Each test starts from a freshly loaded HUD. Tests then change its public fields directly to
// reach a situation without playing up to it.
class Hud : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        LoadHud();
    }
    // Recording states in the camera and phone slots.
    void FakeStates() {
        // Loading fills these two slots, so the replacements go in afterwards. The fixture shares
        // ownership with the HUD, which lets a test read the counters of the very objects the HUD
        // calls.
        camera.reset(new RecordingState);
        phone.reset(new RecordingState);
        hud.states[kHudCamera] = camera;
        hud.states[kHudPhone] = phone;
    }
    // The result of the press is dropped here; tests that care who took it call OnMouseDown
    // themselves.
    void Press(const TIntPoint& p) { hud.OnMouseDown(p); }
    void Move(const TIntPoint& p) { hud.OnMouseMove(p); }
    // Runs a switch to its end.
    void Settle() { Frames(10); }

    boost::shared_ptr<RecordingState> camera, phone;
};

// ---------------------------------------------------------------- loading and buttons

TEST_F(Hud, LoadStartsALevelWithTheTaskListUnlockedTheBagClosedAndTheHintReady) {
    EXPECT_EQ(hud.currentState, kHudTaskList);
    EXPECT_FALSE(hud.locked);
    EXPECT_TRUE(hud.bagEnabled);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_EQ(hud.hintTimer, 0);
    EXPECT_EQ(hud.hintRecharge, 60000);
    EXPECT_TRUE(hud.GetTaskState());
    EXPECT_TRUE(hud.GetCameraState());
    // The typed getter must hand out the object in the slot, not a second one, so the two pointers
    // are compared as the base type.
    EXPECT_EQ(hud.GetState(kHudCamera).get(), static_cast<TQEGameInterfaceState*>(hud.GetCameraState()));
    EXPECT_TRUE(hud.GetPhoneState()) << "the phone keypad";
    EXPECT_EQ(hud.GetState(kHudPhone).get(), static_cast<TQEGameInterfaceState*>(hud.GetPhoneState()));
    EXPECT_FALSE(hud.GetState(3));
    EXPECT_FALSE(hud.GetState(4));
    EXPECT_FALSE(hud.GetState(-1));
    ASSERT_TRUE(hud.menuCaption && hud.hintCaption);
    // Find gives -1 for no match, while 0 is a match at the very start, hence the comparison with
    // -1.
    EXPECT_NE(hud.menuCaption->GetText().Find("Menu"), -1);
    EXPECT_NE(hud.hintCaption->GetText().Find("Hint"), -1);
    EXPECT_TRUE(hud.caseAnim && hud.hintTimerAnim && hud.panelImage && hud.panelFrameImage);
}

TEST_F(Hud, ButtonsSitSideBySideOnOneLineAndTheMenuBelow) {
    struct SPlace {
        int button, x, y;
    };
    // The hover pictures' top-left corners at (866, 497), (896, 497), (920, 497), (944, 497).
    for (const SPlace& p : {SPlace{kHudHintButton, 881, 517}, SPlace{kHudTaskListButton, 908, 517},
                            SPlace{kHudPhoneButton, 932, 517}, SPlace{kHudCameraButton, 956, 517},
                            SPlace{kHudMenuButton, 926, 745}}) {
        // Positions are centres: the hint's corner 866 plus its half width of 15 gives 881, and
        // 497 plus its half height of 20 gives 517.
        EXPECT_EQ(hud.buttons[p.button].x, p.x) << p.button;
        EXPECT_EQ(hud.buttons[p.button].y, p.y) << p.button;
        EXPECT_TRUE(hud.buttons[p.button].enabled) << p.button;
        EXPECT_EQ(hud.buttons[p.button].pulse, 0.0f) << "grows into view";
    }
    // A default frame lasts 0.1 s, so four make 0.4 s, enough for the growth; three would stop at
    // 0.3 s, short of a third of a second.
    Frames(4);
    for (const SGameButton& b : hud.buttons) EXPECT_EQ(b.pulse, 1.0f) << "a third of a second";
}

// The phone-mode button's place is the panel's, between the task-list and camera buttons: left
// at x 0 it caught presses at the scene's left edge, clicking and dipping an unseen button.
TEST_F(Hud, PhoneModeButtonIsInThePanelNotInTheScene) {
    // The position is the centre, so half the picture's width is taken off to check that the left
    // edge too is inside the panel.
    EXPECT_GT(hud.buttons[kHudPhoneButton].x - hud.buttons[kHudPhoneButton].hoverImage->GetWidth() / 2,
              TQEGameInterface::kPanelLeft);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(hud.HitButton(x, 517), -1) << x;
    EXPECT_EQ(hud.HitButton(kPhoneArea.x, kPhoneArea.y), kHudPhoneButton);
    Frames(4);
    Press(TIntPoint(5, 517));
    // A press sets the mode to 0, so a mode still at 1 shows that no button took this one.
    EXPECT_EQ(hud.buttons[kHudPhoneButton].pulseMode, 1) << "no dip";
    EXPECT_EQ(Played("click.ogg"), 0);
}

// One point and the button expected there, or -1 for none. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct SHitCase {
    const char* name;
    TIntPoint point;
    int button;
};

class HudHit : public Hud, public ::testing::WithParamInterface<SHitCase> {};

// No frame has run yet and the buttons are still at pulse 0, so this also shows that the hit area
// does not shrink with the pulse.
TEST_P(HudHit, HitButtonTakesTheFirstButtonUnderThePoint) {
    const SHitCase& c = GetParam();
    EXPECT_EQ(hud.HitButton(c.point.x, c.point.y), c.button);
}

// The edge cases follow from strict halves. The menu's centre is 926 and its half width 75: x 1000
// is 74 away and hits, 1001 is 75 away and misses. The point above the line is 517 - 497 = 20 from
// the hint's centre, exactly its half height, and so misses.
INSTANTIATE_TEST_SUITE_P(
    Points, HudHit,
    ::testing::Values(SHitCase{"hint", kHint, kHudHintButton}, SHitCase{"task_list", kTaskListArea, kHudTaskListButton},
                      SHitCase{"phone", kPhoneArea, kHudPhoneButton}, SHitCase{"camera", kCameraArea, kHudCameraButton},
                      SHitCase{"menu", kMenu, kHudMenuButton}, SHitCase{"menu_right_edge", {1000, 745}, kHudMenuButton},
                      SHitCase{"beside_the_menu", {1001, 745}, -1}, SHitCase{"above_the_line", {881, 497}, -1},
                      SHitCase{"scene", kScene, -1}, SHitCase{"bag_area", kBag, -1}),
    testsupport::NamedBy<&SHitCase::name>());

TEST_F(Hud, APressedButtonClicksAndDipsAndGrowsBack) {
    Frames(4);
    for (const TIntPoint& p : {kTaskListArea, kPhoneArea, kCameraArea}) {
        // Sounds of the previous round would still be counted, so the channels are emptied before
        // each press.
        gSoundChannels.StopAll();
        const int b = hud.HitButton(p.x, p.y);
        Press(p);
        EXPECT_EQ(Played("audio/sfx/click.ogg"), 1) << b;
        EXPECT_EQ(hud.buttons[b].pulseMode, 0) << b;
        EXPECT_EQ(hud.currentState, kHudTaskList) << "the mode areas switch nothing";
        // The dip and the growth take one update each, because a full second overshoots both and
        // the value is held at 0.5, then at 1.
        hud.Update(1.0f);
        EXPECT_EQ(hud.buttons[b].pulse, 0.5f);
        hud.Update(1.0f);
        EXPECT_EQ(hud.buttons[b].pulse, 1.0f);
    }
    hud.buttons[kHudCameraButton].enabled = false;
    gSoundChannels.StopAll();
    Press(kCameraArea);
    EXPECT_EQ(Played("click.ogg"), 0) << "a disabled button takes no press";
}

TEST_F(Hud, TheMenuButtonClicksTwiceAndOnlyItsOwnPressCounts) {
    Press(kMenu);
    EXPECT_EQ(Played("audio/sfx/click.ogg"), 2) << "the press, then the button's action";
    gSoundChannels.StopAll();
    // OnButtonClick checks the point by itself and does not rely on OnMouseDown having done so;
    // both paths need the test.
    hud.OnButtonClick(kHint);
    EXPECT_EQ(Played("click.ogg"), 0) << "the action wants the menu button under the point";
    hud.buttons[kHudMenuButton].enabled = false;
    hud.OnButtonClick(kMenu);
    EXPECT_EQ(Played("click.ogg"), 0);
}

// A counter outside the fixture, because the opener is a plain function pointer and cannot carry a
// reference to the test object.
int gPauseRequests = 0;
void CountPauseRequest() { ++gPauseRequests; }

// The menu button asks for the pause menu (start-up opens it, through play's request).
TEST_F(Hud, TheMenuButtonAsksForThePauseMenu) {
    gPauseRequests = 0;
    SetPauseMenuOpener(&CountPauseRequest);
    Press(kMenu);
    EXPECT_EQ(gPauseRequests, 1);
    Press(kHint);
    hud.OnButtonClick(kHint);
    EXPECT_EQ(gPauseRequests, 1) << "only the menu button";
    hud.buttons[kHudMenuButton].enabled = false;
    Press(kMenu);
    hud.OnButtonClick(kMenu);
    EXPECT_EQ(gPauseRequests, 1) << "not while disabled";
    // The opener outlives the fixture, so it is cleared; otherwise menu presses in later tests
    // would still reach the counter.
    SetPauseMenuOpener(nullptr);
}

TEST_F(Hud, HintAndMenuHoverWithTheirSoundTheModeAreasNever) {
    Move(kHint);
    EXPECT_TRUE(hud.buttons[kHudHintButton].hovered);
    EXPECT_EQ(Played("getabutton.ogg"), 1);
    Move(kHint);
    EXPECT_EQ(Played("getabutton.ogg"), 1) << "once, when the hover starts";
    // A single move does both halves of the change: it ends the hint's hover and starts the
    // menu's, which brings the second sound.
    Move(kMenu);
    EXPECT_FALSE(hud.buttons[kHudHintButton].hovered);
    EXPECT_TRUE(hud.buttons[kHudMenuButton].hovered);
    EXPECT_EQ(Played("getabutton.ogg"), 2);
    Move(kPhoneArea);
    // The mode areas take presses but no hover. This move also ends the menu's hover, without
    // which the next call would find it already hovered and play nothing.
    EXPECT_FALSE(hud.buttons[kHudPhoneButton].hovered);
    // The dressing game's own hover of the menu button.
    EXPECT_GT(hud.HoverMenuButton(kMenu), 0);
    EXPECT_EQ(hud.HoverMenuButton(kMenu), 0) << "no new sound while hovered";
    EXPECT_TRUE(hud.buttons[kHudMenuButton].hovered);

    // Into the scene: every hover but the menu's is cleared before the buttons are asked.
    hud.buttons[kHudHintButton].hovered = true;
    hud.bagHovered = true;
    hud.BroadcastMousePos(kScene.x, kScene.y);
    EXPECT_FALSE(hud.buttons[kHudHintButton].hovered);
    EXPECT_FALSE(hud.bagHovered);
    EXPECT_TRUE(hud.buttons[kHudMenuButton].hovered);
}

TEST_F(Hud, EveryStateHearsThePointerOnlyTheShownOneItsMoves) {
    FakeStates();
    Move(TIntPoint(900, 100));
    EXPECT_EQ(camera->mousePos, TIntPoint(900, 100));
    EXPECT_EQ(phone->mousePos, TIntPoint(900, 100));
    // The position goes to hidden states as well, so that they know the pointer when they appear,
    // but the move itself is only for the state shown, here the task list.
    EXPECT_EQ(camera->moves, 0);
    EXPECT_EQ(hud.GetTaskState()->mousePos, TIntPoint(900, 100));
}

// ---------------------------------------------------------------- states and modes

TEST_F(Hud, ASwitchFadesTheOldStateOutThenTheNewOneIn) {
    FakeStates();
    hud.SetState(kHudPhone);
    EXPECT_EQ(hud.statePhase, 1);
    EXPECT_EQ(hud.requestedState, kHudPhone);
    // The fade runs at 3 per second: 0.2 s takes 0.6 off, leaving 0.4.
    hud.Update(0.2f);
    EXPECT_EQ(hud.currentState, kHudTaskList) << "the task list fades out first";
    EXPECT_NEAR(hud.stateAlpha, 0.4f, 1e-5);
    EXPECT_EQ(phone->updates, 0) << "only the shown state runs";
    // The next 0.6 would go below zero, so the alpha stops at 0, and in this same update the
    // states change places and the phase returns to 0. The phone's own updates start one frame
    // later.
    hud.Update(0.2f);
    EXPECT_EQ(hud.currentState, kHudPhone);
    EXPECT_EQ(hud.stateAlpha, 0.0f);
    EXPECT_EQ(hud.statePhase, 0);
    hud.Update(0.2f);
    EXPECT_EQ(phone->updates, 1);
    EXPECT_NEAR(hud.stateAlpha, 0.6f, 1e-5) << "the phone fades in from nothing";
    Render();
    EXPECT_EQ(phone->draws, 1);
    EXPECT_NEAR(phone->lastFade, 0.6f, 1e-5);
    EXPECT_EQ(camera->draws, 0);

    // Pointer presses reach only the shown state.
    Press(TIntPoint(900, 200));
    EXPECT_EQ(phone->presses, 1);
    EXPECT_EQ(camera->presses, 0);
}

TEST_F(Hud, SetStateRefusesEmptySlotsAndIndexesOutside) {
    // Loading has filled both slots, so they must be emptied before the refusal can be seen.
    hud.states[kHudCamera].reset();
    hud.states[kHudPhone].reset();
    // The casts give the list a single element type; enum values mixed with plain ints would not
    // deduce. The indexes cover emptied slots, one without a state and two outside.
    for (int index : {int(kHudCamera), int(kHudPhone), 3, -1, 7}) {
        hud.SetState(index);
        EXPECT_EQ(hud.statePhase, 0) << index;
        EXPECT_EQ(hud.requestedState, kHudTaskList) << index;
    }
    // Running on for a second shows that no refused request was kept for later.
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList);
}

TEST_F(Hud, AskingForTheCurrentStateDuringASwitchEndsBackInIt) {
    FakeStates();
    hud.SetState(kHudCamera);
    hud.Update(0.1f);
    // At this point the task list has faded to about 0.7 but is still the current state. The
    // request must replace the one for the camera and not be dropped as already met, or the camera
    // would take over at the end of the fade.
    hud.SetState(kHudTaskList);
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList);
    EXPECT_EQ(hud.stateAlpha, 1.0f);
}

TEST_F(Hud, SetModeLocksTheHudInItsStateUntilTheNextSetMode) {
    FakeStates();
    // SetMode has to get its own switch through even though it locks the HUD; only later SetState
    // calls are refused.
    hud.SetMode(kHudPhone);
    EXPECT_TRUE(hud.locked);
    EXPECT_FALSE(hud.buttons[kHudTaskListButton].enabled);
    EXPECT_TRUE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_FALSE(hud.buttons[kHudCameraButton].enabled);
    Settle();
    EXPECT_EQ(hud.currentState, kHudPhone);

    hud.SetState(kHudTaskList);
    Settle();
    EXPECT_EQ(hud.currentState, kHudPhone) << "locked: the phone stays";

    hud.SetMode(-1);
    EXPECT_FALSE(hud.locked);
    // The loop relies on the mode buttons having neighbouring enum values, from the task list's to
    // the camera's.
    for (int b = kHudTaskListButton; b <= kHudCameraButton; ++b) EXPECT_TRUE(hud.buttons[b].enabled) << b;
    EXPECT_EQ(hud.statePhase, 0) << "unlocking switches nothing";
    hud.SetState(kHudTaskList);
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList);
}

TEST_F(Hud, ModeOfAStateThatIsNotThereLocksWithoutSwitching) {
    hud.states[kHudCamera].reset();
    EXPECT_FALSE(hud.GetCameraState());
    hud.SetMode(kHudCamera);
    EXPECT_TRUE(hud.locked);
    EXPECT_TRUE(hud.buttons[kHudCameraButton].enabled);
    EXPECT_FALSE(hud.buttons[kHudTaskListButton].enabled);
    Settle();
    EXPECT_EQ(hud.currentState, kHudTaskList);
    // No expectation follows these calls: they check that a press, a move and a draw cope with a
    // locked mode whose slot is empty.
    Press(kCameraArea);
    Move(kCameraArea);
    Render();
}

TEST_F(Hud, AnotherStateFreezesTheTaskList) {
    FakeStates();
    hud.SetState(kHudPhone);
    Settle();
    // The object is added first, then the task that names it. The rows are built in the task
    // list's own update, which does not run while the phone is shown.
    AddObject("cup", {"find"});
    LoadTasks(hudtest::Block("find", "", "Find"));
    Frames(5);
    EXPECT_TRUE(hud.GetTaskState()->rows.empty()) << "no rows while another state shows";
    hud.SetMode(-1);
    hud.SetState(kHudTaskList);
    Settle();
    EXPECT_EQ(hud.GetTaskState()->rows.size(), 1u);
}

// ---------------------------------------------------------------- the hint

class HudHint : public Hud {
protected:
    // A hint needs a room, an active object and a task that asks for it. The clock is moved off
    // zero so that the recorded time of the first hint can be told from an unset one.
    void SetUp() override {
        Hud::SetUp();
        UseRoom("hall");
        AddObject("cup", {"find"});
        LoadTasks(hudtest::Block("find", "", "Find"));
        time.Advance(1234);
    }
};

TEST_F(HudHint, AHintPointsAtAnItemCountsAndRechargesForAMinute) {
    Press(kHint);
    EXPECT_EQ(rooms.GetCurrentRoom()->hintAnimPos, TIntPoint(100, 200));
    EXPECT_EQ(Played("audio/sfx/hint.ogg"), 1);
    EXPECT_FALSE(hud.buttons[kHudHintButton].enabled);
    EXPECT_EQ(hud.hintTimer, 60000);
    EXPECT_EQ(gGameContext.GetStat("HintsUsed"), "1");
    EXPECT_EQ(gGameContext.GetStat("FirstHintTime"), "1234");

    // 16 ms frames count 16 ms each.
    Frames(100, 0.016f);
    // A hundred frames of 16 ms make 1600 ms. Were the frame time cut down to 15 ms on its way
    // from a float, 58500 would be left instead of 58400.
    EXPECT_EQ(hud.hintTimer, 60000 - 1600);
    // The clock shows how far the minute has run.
    hud.hintTimer = 30000;
    // No update runs between setting the timer and reading the frame, so it is the drawing that
    // moves the clock picture: half the minute gives frame 29.
    Render();
    EXPECT_EQ(hud.hintTimerAnim->GetCurrentFrame(), 29);

    // While "PauseGame" holds the clock stands still.
    hud.paused = true;
    Frames(50);
    EXPECT_EQ(hud.hintTimer, 30000);
    hud.paused = false;
    // 299 frames of 100 ms take 29900 off the 30000. The button must stay disabled for the last
    // 100 ms and come back in the frame that reaches 0.
    Frames(299);
    EXPECT_EQ(hud.hintTimer, 100);
    EXPECT_FALSE(hud.buttons[kHudHintButton].enabled);
    Frames(1);
    EXPECT_EQ(hud.hintTimer, 0);
    EXPECT_TRUE(hud.buttons[kHudHintButton].enabled);

    // The second hint counts, but the first hint's time stays.
    time.Advance(5000);
    // The clock has moved on since the first hint, so an overwritten stat would no longer read
    // 1234.
    Press(kHint);
    EXPECT_EQ(gGameContext.GetStat("HintsUsed"), "2");
    EXPECT_EQ(gGameContext.GetStat("FirstHintTime"), "1234");
}

TEST_F(HudHint, WhileADialogShowsTheHintClicksAndDipsButGivesNothingAndTheBagStaysShut) {
    Frames(4);
    gGameContext.dialogPlayer.StartDialog("assets/levels/dialogs/level2_clockmaker.cfg", 0, true, false);
    ASSERT_TRUE(gGameContext.dialogPlayer.active);
    Press(kHint);
    EXPECT_EQ(Played("click.ogg"), 1);
    EXPECT_EQ(hud.buttons[kHudHintButton].pulseMode, 0) << "it dips";
    EXPECT_TRUE(hud.buttons[kHudHintButton].enabled) << "no hint";
    EXPECT_EQ(gGameContext.GetStat("HintsUsed"), "0");
    // A default point means the room's hint animation was never placed.
    EXPECT_EQ(rooms.GetCurrentRoom()->hintAnimPos, TIntPoint());
    Press(kBag);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_TRUE(hud.OnMouseDown(kScene)) << "the dialog has the press";

    // Clearing the dialog and pressing the same point again shows that the dialog was what kept
    // the bag shut.
    gGameContext.dialogPlayer.Clear();
    Press(kBag);
    EXPECT_TRUE(hud.bagOpen);
}

TEST_F(HudHint, NoItemToPointAtLeavesTheHintReady) {
    // An inactive object cannot be pointed at. The hint is then not spent: no recharge starts and
    // no stat changes.
    Object("cup").active = false;
    Press(kHint);
    EXPECT_TRUE(hud.buttons[kHudHintButton].enabled);
    EXPECT_EQ(hud.hintTimer, 0);
    EXPECT_EQ(gGameContext.GetStat("HintsUsed"), "0");
    EXPECT_EQ(Played("click.ogg"), 1) << "the press still clicks";
}

TEST_F(HudHint, ASmallGameGivesTheHintItselfAndNothingIsCounted) {
    boost::shared_ptr<HintGame> lock(new HintGame);
    gGameContext.miniGames.RegisterMiniGame("Lock", lock);
    gGameContext.miniGames.Start("Lock", true);
    Press(kHint);
    // The game is asked even when it has nothing to give; its answer decides whether the recharge
    // starts.
    EXPECT_EQ(lock->hints, 1);
    EXPECT_TRUE(hud.buttons[kHudHintButton].enabled) << "the game had none to give";
    lock->gives = true;
    Press(kHint);
    EXPECT_FALSE(hud.buttons[kHudHintButton].enabled);
    EXPECT_EQ(hud.hintTimer, 60000);
    EXPECT_EQ(gGameContext.GetStat("HintsUsed"), "0");
    EXPECT_EQ(rooms.GetCurrentRoom()->hintAnimPos, TIntPoint()) << "not the room's hint";
}

TEST_F(HudHint, ALargeGameShownTakesAwayEveryInput) {
    boost::shared_ptr<HintGame> disguise(new HintGame);
    disguise->gives = true;
    // This is the same class as in the test above, registered under another name; the name tells
    // the HUD which games take over the input.
    gGameContext.miniGames.RegisterMiniGame("Disguise", disguise);
    gGameContext.miniGames.Start("Disguise", true);
    // False leaves the press unhandled. The game would have given a hint if asked, so a press that
    // slipped through would show in the counter and in the button.
    EXPECT_FALSE(hud.OnMouseDown(kHint));
    EXPECT_FALSE(hud.OnMouseDown(kBag));
    Move(kHint);
    EXPECT_EQ(disguise->hints, 0);
    EXPECT_TRUE(hud.buttons[kHudHintButton].enabled);
    EXPECT_FALSE(hud.buttons[kHudHintButton].hovered);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_TRUE(PlayingSfx().empty());
}

// ---------------------------------------------------------------- the bag

TEST_F(Hud, TheBagAreaOpensTheBagWithASoundAndClosesItSilently) {
    Press(kBag);
    EXPECT_TRUE(hud.bagOpen);
    EXPECT_EQ(Played("audio/sfx/openbag.ogg"), 1);
    gSoundChannels.StopAll();
    Press(kBag);
    EXPECT_FALSE(hud.bagOpen);
    EXPECT_TRUE(PlayingSfx().empty());

    hud.bagEnabled = false;
    Press(kBag);
    EXPECT_FALSE(hud.bagOpen) << "no bag icon, no bag";
    Press(TIntPoint(951, 581));
    Press(TIntPoint(816, 650));
    EXPECT_FALSE(hud.bagOpen);
}

TEST_F(Hud, OpeningTheBagRestartsItsClosingTimeAndItTakesThePointerOnlyBesideTheTaskList) {
    // The HUD reaches the bag through the game context, so the link must be in place before the
    // bag is toggled.
    gGameContext.inventory = &bag;
    bag.Load();
    ASSERT_TRUE(bag.AddItem("box,assets/locations/level1/coin.png"));
    bag.autoCloseRemaining = 5;
    hud.ToggleBag(1);
    EXPECT_EQ(bag.autoCloseRemaining, bag.autoCloseTime);
    // The time passed here becomes the bag's closing time as well as what remains of it, so later
    // openings use 2500 ms too.
    hud.SetBagOpen(true, 2500);
    EXPECT_EQ(bag.autoCloseTime, 2500);
    EXPECT_EQ(bag.autoCloseRemaining, 2500);

    // Open and slid up, as the game window hands it the HUD's flag.
    bag.open = hud.bagOpen;
    bag.Draw();
    bag.Update(0.6f);
    FakeStates();
    // The state is set directly to skip the fade; only the current state matters to the bag's
    // answer.
    hud.currentState = kHudCamera;
    EXPECT_FALSE(bag.OnMouseDown(TIntPoint(190, 718))) << "not with the camera";
    hud.currentState = kHudTaskList;
    EXPECT_TRUE(bag.OnMouseDown(TIntPoint(190, 718)));
    EXPECT_TRUE(bag.GetSelectedItem());

    // Timed out, the bag closes through the HUD.
    bag.Update(2.6f);
    EXPECT_FALSE(hud.bagOpen);
}

TEST_F(Hud, EnteringTheBagAreaSoundsOnceEachTime) {
    Move(kBag);
    // The pointer is still inside the area, so the flag set by the first move keeps the sound from
    // playing again. Leaving for the scene clears it.
    Move(TIntPoint(960, 700));
    EXPECT_EQ(Played("audio/sfx/tobag.ogg"), 1);
    Move(kScene);
    Move(kBag);
    EXPECT_EQ(Played("tobag.ogg"), 2);
    Move(kScene);
    hud.bagEnabled = false;
    Move(kBag);
    EXPECT_TRUE(hud.bagHovered);
    EXPECT_EQ(Played("tobag.ogg"), 2) << "no sound without the bag icon";
}

TEST_F(Hud, TheBagIconFollowsTheTaskThatShowsItAndLightsUp) {
    // The icon fades at 2 per second, so 0.25 s gives 0.5; the full second after it overshoots and
    // is held at 1.
    hud.Update(0.25f);
    EXPECT_FLOAT_EQ(hud.bagFade, 0.5f);
    hud.Update(1.0f);
    EXPECT_FLOAT_EQ(hud.bagFade, 1.0f);

    hud.bagHovered = true;
    Frames(5);
    EXPECT_FLOAT_EQ(hud.bagHighlight, 0.4f) << "hovered: up to 0.4";
    hud.ToggleBag(1);
    Frames(5);
    EXPECT_FLOAT_EQ(hud.bagHighlight, 1.0f) << "open: fully lit";
    hud.bagEnabled = false;
    // In 0.1 s both values drop by 0.2, from 1 to 0.8. The light goes down although the pointer is
    // still marked as over the bag, because the icon itself is off.
    hud.Update(0.1f);
    EXPECT_FALSE(hud.bagOpen) << "a hidden bag closes";
    EXPECT_FLOAT_EQ(hud.bagFade, 0.8f);
    EXPECT_FLOAT_EQ(hud.bagHighlight, 0.8f);
    hud.bagHovered = false;
    Frames(10);
    EXPECT_FLOAT_EQ(hud.bagFade, 0.0f);
    EXPECT_FLOAT_EQ(hud.bagHighlight, 0.0f);

    // SetBagOpen does not look at the icon's flag. The flag is raised before any update, since an
    // update with the icon off would close the bag again.
    hud.SetBagOpen(true, 3000);
    hud.bagEnabled = true;
    EXPECT_TRUE(hud.bagOpen);
    // The argument picks the outcome: 1 opens, 0 closes, and -1, given a closed bag, opens it.
    hud.ToggleBag(0);
    EXPECT_FALSE(hud.bagOpen);
    hud.ToggleBag(-1);
    EXPECT_TRUE(hud.bagOpen);
}

// ---------------------------------------------------------------- overlays

TEST_F(Hud, OverlaysFadeInTogetherAndAreDroppedOnceFadedOut) {
    hud.ShowOverlay(true, "assets/interface/int_14", 400, 300);
    hud.Update(0.25f);
    hud.ShowOverlay(true, "assets/interface/int_15", 500, 300);
    ASSERT_EQ(hud.overlays.size(), 2u);
    // All overlays share one alpha, which 0.25 s at 2 per second has brought to 0.5. Adding an
    // overlay must not set it back, or the first would flicker.
    EXPECT_FLOAT_EQ(hud.overlayAlpha, 0.5f) << "the second joins the first's fade";
    EXPECT_TRUE(hud.overlays[1].image);
    EXPECT_FALSE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_FALSE(hud.buttons[kHudCameraButton].enabled);
    Frames(5);
    EXPECT_FLOAT_EQ(hud.overlayAlpha, 1.0f);

    // Hiding applies to the whole group. The mode buttons return at once, while the pictures stay
    // until the alpha reaches 0.
    hud.ShowOverlay(false, "", 0, 0);
    EXPECT_TRUE(hud.buttons[kHudPhoneButton].enabled);
    EXPECT_TRUE(hud.buttons[kHudCameraButton].enabled);
    hud.Update(0.25f);
    EXPECT_EQ(hud.overlays.size(), 2u) << "kept while fading out";
    hud.ShowOverlay(true, "assets/interface/int_11_", 600, 300);
    EXPECT_EQ(hud.overlays.size(), 3u) << "shown again during the fade-out: the old ones stay";
    hud.ShowOverlay(false, "", 0, 0);
    Frames(10);
    EXPECT_EQ(hud.overlayAlpha, 0.0f);
    EXPECT_TRUE(hud.overlays.empty());

    hud.ShowOverlay(true, "assets/interface/int_14", 400, 300);
    EXPECT_EQ(hud.overlayAlpha, 0.0f) << "a first overlay fades in from nothing";
}

// ---------------------------------------------------------------- picture

TEST_F(Hud, ThePanelCoversTheWholeSideRightOfTheScene) {
    const TTextureRef picture = Render();
    // The top byte of a pixel is its alpha, so 0xFF means opaque. The samples include the panel's
    // first column, 816, and the last column and row of a 1024 by 768 screen.
    for (int y : {0, 100, 383, 600, 767})
        for (int x : {816, 900, 1023})
            EXPECT_EQ(testsupport::PixelAt(picture, x, y) >> 24, 0xFFu) << x << "," << y;
    EXPECT_EQ(testsupport::PixelAt(picture, 815, 300), 0u) << "nothing in the scene";
}

TEST_F(Hud, TheHintButtonShowsItsStateAndItsCaptionWhenHovered) {
    Frames(4);
    // Each call draws the HUD afresh, so a flag must be set before the call that is to show it.
    auto pixel = [&](int x, int y) { return testsupport::PixelAt(Render(), x, y); };
    const uint32_t ready = pixel(881, 510);
    hud.buttons[kHudHintButton].hovered = true;
    const uint32_t hovered = pixel(881, 510);
    EXPECT_NE(ready, hovered);
    hud.buttons[kHudHintButton].hovered = false;
    hud.buttons[kHudHintButton].enabled = false;
    EXPECT_NE(pixel(881, 510), ready) << "the disabled picture";
}

// ---------------------------------------------------------------- release

// A level's end releases the HUD, and shut-down releases it again: both releases, and a
// new level after them, must be safe (the captions and the task list's text were destroyed
// twice).
TEST_F(Hud, ReleasingTwiceAsALevelEndAndShutDownDoIsSafe) {
    gGameContext.ResetLevel();  // the game window's end of the level
    EXPECT_FALSE(hud.menuCaption);
    EXPECT_FALSE(hud.hintCaption);
    EXPECT_FALSE(hud.caseAnim);
    // Fatal on purpose, because the next line goes through this pointer.
    ASSERT_TRUE(hud.GetTaskState()) << "the states stay until the next load";
    EXPECT_FALSE(hud.GetTaskState()->rowText);
    hud.Release();  // shut-down
    // The task list's text is already gone by now, so its own release must cope with having
    // nothing left to drop.
    hud.GetTaskState()->Release();

    // What may still run after a level's end draws and steps nothing that was dropped.
    hud.Update(0.1f);
    Render();
    Move(kHint);
    Press(kBag);

    // Loading again has to build the dropped captions and row text anew, into states that were
    // kept.
    LoadHud();
    EXPECT_TRUE(hud.menuCaption);
    EXPECT_TRUE(hud.GetTaskState()->rowText);
    Render();
}

}  // namespace
